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

#include <zlib.h>

#include <atomic>

namespace {

// Print jobs running; while there are any, the compression Qt's PDF engine asks for is
// made the fastest.
std::atomic<int> runningJobs{0};

} // namespace

// Qt's PDF engine (behind both PDF files and printers) compresses each page at zlib's
// default level, which took a quarter of printing a long document, and it offers no
// setting. This definition of zlib's entry point takes the place of the library's for the
// whole program: during a print job the default level becomes the fastest one, for files
// about half as large again. Everything else, and every explicit level, is left alone.
extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize)
{
    if (level == Z_DEFAULT_COMPRESSION && runningJobs.load() > 0)
        level = Z_BEST_SPEED;
    // What zlib's own deflateInit_ does with the level.
    constexpr int defaultMemoryLevel = 8;
    return deflateInit2_(stream, level, Z_DEFLATED, MAX_WBITS, defaultMemoryLevel,
                         Z_DEFAULT_STRATEGY, version, streamSize);
}

namespace scrivolt {

namespace {

// A PDF file gets the sheet that stands in for a missing printer, so that a document
// breaks into the same pages whether it is printed to a file or measured without one. Other
// paper keeps that sheet's unprintable margins.
QPageLayout pdfPageLayout(const PrintJobSettings& settings, QPageLayout::Orientation orientation)
{
    const PrinterMetrics sheet = noPrinterMetrics();
    const double mmPerDot = 25.4 / sheet.dpiX;
    const QMargins margins = unprintableMargins(sheet, orientation);
    const QPageSize paper =
        settings.paperSize.isValid() ? settings.paperSize : QPageSize(QPageSize::A4);
    return QPageLayout(paper, orientation,
                       QMarginsF(margins.left() * mmPerDot, margins.top() * mmPerDot,
                                 margins.right() * mmPerDot, margins.bottom() * mmPerDot),
                       QPageLayout::Millimeter);
}

int pdfResolution()
{
    return noPrinterMetrics().dpiX;
}

QPrinter::DuplexMode qtDuplex(DuplexMode duplex)
{
    switch (duplex) {
    case DuplexMode::LongSide:
        return QPrinter::DuplexLongSide;
    case DuplexMode::ShortSide:
        return QPrinter::DuplexShortSide;
    case DuplexMode::None:
        break;
    }
    return QPrinter::DuplexNone;
}

// A printer that leaves the choice to itself reports that as no duplex.
DuplexMode duplexFromQt(QPrinter::DuplexMode duplex)
{
    switch (duplex) {
    case QPrinter::DuplexLongSide:
        return DuplexMode::LongSide;
    case QPrinter::DuplexShortSide:
        return DuplexMode::ShortSide;
    case QPrinter::DuplexNone:
    case QPrinter::DuplexAuto:
        break;
    }
    return DuplexMode::None;
}

// Turns a portrait printer to landscape with the margins the job's mapping assumes. A
// printer that wants wider margins keeps its own, which it then reports.
void turnToLandscape(QPrinter& printer, const PrinterMetrics& portrait)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    const QMargins dots = unprintableMargins(portrait, QPageLayout::Landscape);
    const double pointsPerDot = 72.0 / portrait.dpiX;
    printer.setPageMargins(QMarginsF(dots.left() * pointsPerDot, dots.top() * pointsPerDot,
                                     dots.right() * pointsPerDot, dots.bottom() * pointsPerDot),
                           QPageLayout::Point);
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

PrinterMetrics pdfMetrics(const PrintJobSettings& settings)
{
    const QPageLayout layout = pdfPageLayout(settings, QPageLayout::Portrait);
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
    if (m_settings.collate)
        printer->setCollateCopies(*m_settings.collate);
    if (m_settings.duplex)
        printer->setDuplex(qtDuplex(*m_settings.duplex));
    if (m_settings.colorMode) {
        printer->setColorMode(*m_settings.colorMode == ColorMode::GrayScale ? QPrinter::GrayScale
                                                                           : QPrinter::Color);
    }
    if (m_settings.paperSize.isValid())
        printer->setPageSize(m_settings.paperSize);
    return printer;
}

PrintJobSettings QtPrinting::printerDefaults(const QString& printerName) const
{
    PrintJobSettings defaults;
    defaults.printerName = printerName;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return defaults;
    defaults.duplex = duplexFromQt(info.defaultDuplexMode());
    defaults.colorMode =
        info.defaultColorMode() == QPrinter::GrayScale ? ColorMode::GrayScale : ColorMode::Color;
    defaults.paperSize = info.defaultPageSize();
    defaults.collate = QPrinter(info).collateCopies();
    return defaults;
}

PrinterMetrics QtPrinting::metrics() const
{
    // A running job was measured in portrait when it began; its device is turned now.
    if (printing())
        return m_jobMetrics;
    if (!m_settings.outputFile.isEmpty())
        return pdfMetrics(m_settings);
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
    const PrinterMetrics portrait = measure(*printer);
    if (m_settings.orientation == QPageLayout::Landscape)
        turnToLandscape(*printer, portrait);
    printer->setDocName(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        throw PrintError(QStringLiteral("Unable to print... The printer \"%1\" did not start "
                                        "the job.")
                             .arg(printer->printerName()));
    }
    m_jobMetrics = portrait;
    m_printer = std::move(printer);
    m_device = m_printer.get();
    m_painter = std::move(painter);
    ++runningJobs;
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
    writer->setPageLayout(pdfPageLayout(m_settings, m_settings.orientation));
    writer->setTitle(title);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(writer.get()))
        throw cannotWrite(fileName, file->errorString());
    m_jobMetrics = pdfMetrics(m_settings);
    m_pdfFile = std::move(file);
    m_pdfWriter = std::move(writer);
    m_device = m_pdfWriter.get();
    m_painter = std::move(painter);
    ++runningJobs;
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
    if (m_painter)
        --runningJobs;
    m_painter.reset();
    m_device = nullptr;
    m_pdfWriter.reset();
    // A file destroyed without a commit removes its temporary file.
    m_pdfFile.reset();
    m_printer.reset();
}

} // namespace scrivolt
