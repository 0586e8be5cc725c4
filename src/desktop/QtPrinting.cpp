// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "desktop/QtPrinting.h"

#include "platform/AtomicFile.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace scrivolt {

namespace {

// A PDF file gets the sheet that stands in for a missing printer, so that a document
// breaks into the same pages whether it is printed to a file or measured without one.
QPageLayout pdfPageLayout()
{
    const PrinterMetrics sheet = noPrinterMetrics();
    const double mmPerDot = 25.4 / sheet.dpiX;
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(sheet.marginLeft * mmPerDot, sheet.marginTop * mmPerDot,
                                 sheet.marginRight * mmPerDot, sheet.marginBottom * mmPerDot),
                       QPageLayout::Millimeter);
}

int pdfResolution()
{
    return noPrinterMetrics().dpiX;
}

PrinterMetrics measure(const QRect& paper, const QRect& page, int dpiX, int dpiY)
{
    PrinterMetrics m;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    m.physical = paper.size();
    m.printable = page.size();
    m.marginLeft = page.left() - paper.left();
    m.marginTop = page.top() - paper.top();
    // The right margin is taken equal to the left one, as printers report only offsets.
    m.marginRight = m.marginLeft;
    m.marginBottom = m.physical.height() - m.printable.height() - m.marginTop;
    return m;
}

PrinterMetrics measure(const QPrinter& printer)
{
    return measure(printer.paperRect(QPrinter::DevicePixel).toRect(),
                   printer.pageRect(QPrinter::DevicePixel).toRect(), printer.logicalDpiX(),
                   printer.logicalDpiY());
}

PrinterMetrics pdfMetrics()
{
    const QPageLayout layout = pdfPageLayout();
    const int dpi = pdfResolution();
    return measure(layout.fullRectPixels(dpi), layout.paintRectPixels(dpi), dpi, dpi);
}

PrintError cannotWrite(const QString& fileName, const QString& reason)
{
    return PrintError(
        QStringLiteral("Unable to print... Cannot write \"%1\": %2").arg(fileName, reason));
}

} // namespace

QtPrinting::QtPrinting() = default;

QtPrinting::~QtPrinting()
{
    abortJob();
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
    const QString name = m_settings.printerName.isEmpty() ? defaultPrinter()
                                                         : m_settings.printerName;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (name.isEmpty() || info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setCopyCount(m_settings.copies);
    return printer;
}

PrinterMetrics QtPrinting::metrics() const
{
    if (m_printer)
        return measure(*m_printer);
    if (!m_settings.outputFile.isEmpty())
        return pdfMetrics();
    const std::unique_ptr<QPrinter> printer = makePrinter();
    return printer ? measure(*printer) : noPrinterMetrics();
}

QPainter* QtPrinting::beginJob(const QString& title)
{
    if (printing())
        throw PrintError(QStringLiteral("A print job is already running."));
    if (!m_settings.outputFile.isEmpty())
        return beginPdfJob(title);
    std::unique_ptr<QPrinter> printer = makePrinter();
    if (!printer) {
        if (m_settings.printerName.isEmpty() || printerNames().isEmpty())
            throw PrintError(QStringLiteral("Unable to print... No Printer available."));
        throw PrintError(QStringLiteral("Unable to print... No printer named \"%1\".")
                             .arg(m_settings.printerName));
    }
    printer->setDocName(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        throw PrintError(QStringLiteral("Unable to print... The printer \"%1\" did not start "
                                        "the job.")
                             .arg(printer->printerName()));
    }
    m_printer = std::move(printer);
    m_device = m_printer.get();
    m_painter = std::move(painter);
    return m_painter.get();
}

QPainter* QtPrinting::beginPdfJob(const QString& title)
{
    const QString& fileName = m_settings.outputFile;
    // Refuses devices and pipes, which a rename would replace with a file.
    auto file = std::make_unique<AtomicFile>(fileName);
    if (!file->open(QIODevice::WriteOnly))
        throw cannotWrite(fileName, file->errorString());
    auto writer = std::make_unique<QPdfWriter>(file.get());
    writer->setResolution(pdfResolution());
    writer->setPageLayout(pdfPageLayout());
    writer->setTitle(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get()))
        throw cannotWrite(fileName, file->errorString());
    m_pdfFile = std::move(file);
    m_pdfWriter = std::move(writer);
    m_device = m_pdfWriter.get();
    m_painter = std::move(painter);
    return m_painter.get();
}

void QtPrinting::checkPdfWrites()
{
    if (!m_pdfFile || !m_pdfFile->failed())
        return;
    const QString fileName = m_settings.outputFile;
    const QString reason = m_pdfFile->errorString();
    m_painter->end();
    m_pdfWriter.reset();
    closeJob();
    throw cannotWrite(fileName, reason);
}

void QtPrinting::newPage()
{
    if (!printing())
        throw PrintError(QStringLiteral("Unable to print... The printer refused a new page."));
    // A full disk shows at the first failed write; later pages would be written in vain.
    checkPdfWrites();
    if (!m_device->newPage())
        throw PrintError(QStringLiteral("Unable to print... The printer refused a new page."));
}

void QtPrinting::endJob()
{
    if (!printing())
        return;
    // A PDF's tail is written when the painter ends: only then is every write known.
    const bool ended = m_painter->end();
    const QString fileName = m_settings.outputFile;
    bool delivered = ended;
    QString reason;
    if (m_pdfFile) {
        m_pdfWriter.reset();
        // Without a commit the temporary file is removed.
        delivered = ended && m_pdfFile->commit();
        reason = m_pdfFile->errorString();
    }
    closeJob();
    if (!ended)
        throw PrintError(QStringLiteral("Unable to print... The job could not be finished."));
    if (!delivered)
        throw cannotWrite(fileName, reason);
}

void QtPrinting::abortJob()
{
    if (!printing())
        return;
    if (m_printer)
        m_printer->abort();
    m_painter->end();
    closeJob();
}

void QtPrinting::closeJob()
{
    m_painter.reset();
    m_device = nullptr;
    m_pdfWriter.reset();
    // A file destroyed without a commit removes its temporary file.
    m_pdfFile.reset();
    m_printer.reset();
}

} // namespace scrivolt
