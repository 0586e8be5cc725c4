// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "support/FakePrinting.h"

#include <cmath>

namespace scrivolt {

FakePrinting::FakePrinting(const PrinterMetrics& metrics, QStringList printers)
    : m_metrics(metrics), m_printers(std::move(printers))
{
}

FakePrinting::~FakePrinting()
{
    // A job still open when the fake is destroyed has its painter ended first, so the painter is
    // not destroyed while it is still active on the last page image.
    if (m_painter)
        m_painter->end();
}

PrinterMetrics FakePrinting::sheet(QSize printable, int dpi)
{
    PrinterMetrics m;
    m.physical = printable;
    m.printable = printable;
    m.dpiX = dpi;
    m.dpiY = dpi;
    return m;
}

QString FakePrinting::defaultPrinter() const
{
    // With no printers the default is a null string; otherwise it is the first name given to the
    // constructor.
    return m_printers.isEmpty() ? QString() : m_printers.first();
}

PrintJobSettings FakePrinting::printerDefaults(const QString& printerName) const
{
    PrintJobSettings defaults = m_defaults;
    defaults.printerName = printerName;
    return defaults;
}

QPainter* FakePrinting::beginJob(const QString& title)
{
    if (m_metrics.noPrinter)
        throw PrintError(QStringLiteral("Unable to print... No Printer available."));
    if (printing())
        throw PrintError(QStringLiteral("A print job is already running."));
    m_title = title;
    // The settings are copied when the job starts, so calling setSettings during a job changes
    // neither the orientation of its later pages nor lastJobSettings().
    m_jobSettings = m_settings;
    ++m_begun;
    // Pages of an earlier job are dropped here, so pages() holds only the latest job's pages.
    m_pages.clear();
    m_painter = std::make_unique<QPainter>();
    startPage();
    return m_painter.get();
}

void FakePrinting::startPage()
{
    QSize printable = m_metrics.printable;
    // In landscape the physical sheet is turned and the landscape margins are taken off, so a 100
    // × 200 sheet with no margins gives 200 × 100 pages.
    if (m_jobSettings.orientation == QPageLayout::Landscape) {
        const QMargins margins = unprintableMargins(m_metrics, QPageLayout::Landscape);
        printable = QSize(m_metrics.physical.height() - margins.left() - margins.right(),
                          m_metrics.physical.width() - margins.top() - margins.bottom());
    }
    QImage page(printable, QImage::Format_RGB32);
    // Qt stores resolution in dots per metre, so 300 dpi becomes lround(300 / 0.0254) = 11811.
    page.setDotsPerMeterX(int(std::lround(m_metrics.dpiX / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(m_metrics.dpiY / 0.0254)));
    page.fill(Qt::white);
    m_pages.push_back(page);
    // The painter paints into the image held in the vector, and newPage ends it before the next
    // push_back, which may move the stored images.
    m_painter->begin(&m_pages.back());
}

void FakePrinting::newPage()
{
    if (!printing())
        throw PrintError(QStringLiteral("No print job is running."));
    m_painter->end();
    startPage();
}

void FakePrinting::endJob()
{
    if (!printing())
        return;
    m_painter->end();
    m_painter.reset();
    ++m_ended;
}

void FakePrinting::abortJob()
{
    if (!printing())
        return;
    m_painter->end();
    m_painter.reset();
    ++m_aborted;
}

} // namespace scrivolt
