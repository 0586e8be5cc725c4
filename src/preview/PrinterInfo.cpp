// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PrinterInfo.h"

namespace scrivolt {

namespace {

bool backEndInLandscape()
{
    return printingService().settings().orientation == QPageLayout::Landscape;
}

QPageLayout::Orientation pageLayoutOrientation(Orientation orientation)
{
    return orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

PrinterInfo::PrinterInfo()
{
    measure();
}

void PrinterInfo::measure()
{
    // The back end measures its printer in portrait and falls back on the fixed sheet
    // when there is none or the chosen one cannot be opened.
    m_metrics = printingService().metrics();
    m_measured = true;
}

bool PrinterInfo::printerAvailable()
{
    return !printingService().metrics().noPrinter;
}

int PrinterInfo::dpiX() const
{
    return backEndInLandscape() ? m_metrics.dpiY : m_metrics.dpiX;
}

int PrinterInfo::dpiY() const
{
    return backEndInLandscape() ? m_metrics.dpiX : m_metrics.dpiY;
}

QSizeF PrinterInfo::paperInches() const
{
    const QSizeF portrait(double(m_metrics.physical.width()) / m_metrics.dpiX,
                          double(m_metrics.physical.height()) / m_metrics.dpiY);
    return backEndInLandscape() ? portrait.transposed() : portrait;
}

QMargins PrinterInfo::margins(Orientation orientation) const
{
    return unprintableMargins(m_metrics, pageLayoutOrientation(orientation));
}

QMarginsF PrinterInfo::marginsInches(Orientation orientation) const
{
    const QMargins dots = margins(orientation);
    return {double(dots.left()) / m_metrics.dpiX, double(dots.top()) / m_metrics.dpiY,
            double(dots.right()) / m_metrics.dpiX, double(dots.bottom()) / m_metrics.dpiY};
}

} // namespace scrivolt
