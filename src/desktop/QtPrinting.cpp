// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/QtPrinting.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace scrivolt {

namespace {

// A PDF file gets the sheet that stands in for a missing printer, so that a document
// breaks into the same pages whether it is printed to a file or measured without one.
void configurePdf(QPrinter& printer, const QString& fileName)
{
    const PrinterMetrics sheet = noPrinterMetrics();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setResolution(sheet.dpiX);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    const double mmPerDot = 25.4 / sheet.dpiX;
    printer.setPageMargins(QMarginsF(sheet.marginLeft * mmPerDot, sheet.marginTop * mmPerDot,
                                     sheet.marginRight * mmPerDot,
                                     sheet.marginBottom * mmPerDot),
                           QPageLayout::Millimeter);
}

PrinterMetrics measure(const QPrinter& printer)
{
    PrinterMetrics m;
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    m.dpiX = printer.logicalDpiX();
    m.dpiY = printer.logicalDpiY();
    m.physical = paper.size();
    m.printable = page.size();
    m.marginLeft = page.left() - paper.left();
    m.marginTop = page.top() - paper.top();
    // The right margin is taken equal to the left one, as printers report only offsets.
    m.marginRight = m.marginLeft;
    m.marginBottom = m.physical.height() - m.printable.height() - m.marginTop;
    return m;
}

} // namespace

QtPrinting::QtPrinting() = default;

QtPrinting::~QtPrinting()
{
    if (painter_)
        painter_->end();
}

QStringList QtPrinting::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinting::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<QPrinter> QtPrinting::makePrinter() const
{
    if (!settings_.outputFile.isEmpty()) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        configurePdf(*printer, settings_.outputFile);
        printer->setCopyCount(settings_.copies);
        return printer;
    }
    const QString name = settings_.printerName.isEmpty() ? defaultPrinter()
                                                         : settings_.printerName;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (name.isEmpty() || info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setCopyCount(settings_.copies);
    return printer;
}

PrinterMetrics QtPrinting::metrics() const
{
    if (printer_)
        return measure(*printer_);
    const std::unique_ptr<QPrinter> printer = makePrinter();
    return printer ? measure(*printer) : noPrinterMetrics();
}

QPainter* QtPrinting::beginJob(const QString& title)
{
    if (printing())
        throw PrintError(QStringLiteral("A print job is already running."));
    std::unique_ptr<QPrinter> printer = makePrinter();
    if (!printer) {
        if (settings_.printerName.isEmpty() || printerNames().isEmpty())
            throw PrintError(QStringLiteral("Unable to print... No Printer available."));
        throw PrintError(QStringLiteral("Unable to print... No printer named \"%1\".")
                             .arg(settings_.printerName));
    }
    printer->setDocName(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        throw PrintError(settings_.outputFile.isEmpty()
                             ? QStringLiteral("Unable to print... The printer \"%1\" "
                                              "did not start the job.")
                                   .arg(printer->printerName())
                             : QStringLiteral("Unable to print... Cannot write \"%1\".")
                                   .arg(settings_.outputFile));
    }
    printer_ = std::move(printer);
    painter_ = std::move(painter);
    return painter_.get();
}

void QtPrinting::newPage()
{
    if (!printing() || !printer_->newPage())
        throw PrintError(QStringLiteral("Unable to print... The printer refused a new page."));
}

void QtPrinting::endJob()
{
    if (!printing())
        return;
    const bool ended = painter_->end();
    painter_.reset();
    printer_.reset();
    if (!ended)
        throw PrintError(QStringLiteral("Unable to print... The job could not be finished."));
}

} // namespace scrivolt
