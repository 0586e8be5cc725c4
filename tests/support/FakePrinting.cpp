// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "support/FakePrinting.h"

#include <cmath>

namespace scrivolt {

FakePrinting::FakePrinting(const PrinterMetrics& metrics, QStringList printers)
    : metrics_(metrics), printers_(std::move(printers))
{
}

FakePrinting::~FakePrinting()
{
    if (painter_)
        painter_->end();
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
    return printers_.isEmpty() ? QString() : printers_.first();
}

PrintJobSettings FakePrinting::printerDefaults(const QString& printerName) const
{
    PrintJobSettings defaults = defaults_;
    defaults.printerName = printerName;
    return defaults;
}

QPainter* FakePrinting::beginJob(const QString& title)
{
    if (metrics_.noPrinter)
        throw PrintError(QStringLiteral("Unable to print... No Printer available."));
    if (printing())
        throw PrintError(QStringLiteral("A print job is already running."));
    title_ = title;
    jobSettings_ = settings_;
    ++begun_;
    pages_.clear();
    painter_ = std::make_unique<QPainter>();
    startPage();
    return painter_.get();
}

void FakePrinting::startPage()
{
    QSize printable = metrics_.printable;
    if (jobSettings_.orientation == QPageLayout::Landscape) {
        const QMargins margins = unprintableMargins(metrics_, QPageLayout::Landscape);
        printable = QSize(metrics_.physical.height() - margins.left() - margins.right(),
                          metrics_.physical.width() - margins.top() - margins.bottom());
    }
    QImage page(printable, QImage::Format_RGB32);
    page.setDotsPerMeterX(int(std::lround(metrics_.dpiX / 0.0254)));
    page.setDotsPerMeterY(int(std::lround(metrics_.dpiY / 0.0254)));
    page.fill(Qt::white);
    pages_.push_back(page);
    painter_->begin(&pages_.back());
}

void FakePrinting::newPage()
{
    if (!printing())
        throw PrintError(QStringLiteral("No print job is running."));
    painter_->end();
    startPage();
}

void FakePrinting::endJob()
{
    if (!printing())
        return;
    painter_->end();
    painter_.reset();
    ++ended_;
}

void FakePrinting::abortJob()
{
    if (!printing())
        return;
    painter_->end();
    painter_.reset();
    ++aborted_;
}

} // namespace scrivolt
