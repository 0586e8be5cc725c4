// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/DocumentExport.h"

#include "export/BmpSaver.h"
#include "export/EnhancedMetafile.h"
#include "export/ExportError.h"
#include "export/JpegSaver.h"
#include "export/Maker.h"
#include "export/PdfWriter.h"
#include "export/PngWriter.h"
#include "export/TiffWriter.h"
#include "layout/RangeFormatter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>

namespace scrivolt {
namespace {

// kExtensions is indexed by the ExportFormat value in both directions, so its order must match the
// enum's order.
constexpr std::array<const char*, 6> kExtensions = {".pdf", ".bmp", ".emf", ".png", ".jpg", ".tiff"};

// RGB(247, 247, 247) in the toolkit's 0x00BBGGRR form: the page pictures' transparent colour.
constexpr std::uint32_t kPngTransparentColor = 16250871;

// Worked case: next 250 of length 1000 gives 25, and a next past the end is clamped to 100. The
// qint64 keeps next * 100 from overflowing on long texts.
int percentDone(int next, int length)
{
    // An empty document is done once its one empty page is out.
    if (length <= 0)
        return 100;
    return int(qint64(std::min(next, length)) * 100 / length);
}

QString failureMessage(const std::exception& error)
{
    // ExportError carries its own message. Any other exception falls back to what(), read as local
    // 8-bit text.
    if (const auto* exportError = dynamic_cast<const ExportError*>(&error))
        return exportError->message();
    return QString::fromLocal8Bit(error.what());
}

QImage pageBitmap(ExportFormat format, QPointF dpi)
{
    // JPEG pages use 24-bit RGB and every other format uses 32 bits; both start white.
    QImage image(exportPageWidth, exportPageHeight,
                 format == ExportFormat::Jpeg ? QImage::Format_RGB888 : QImage::Format_RGB32);
    if (image.isNull())
        throw ExportError(QStringLiteral("Not enough memory for the page picture."));
    image.fill(Qt::white);
    // The painter's device resolution is what the formatter scales its twips to.
    image.setDotsPerMeterX(qRound(dpi.x() / 0.0254));
    image.setDotsPerMeterY(qRound(dpi.y() / 0.0254));
    return image;
}

// Draws and writes the pages of one export; the run's state lives here.
class PageLoop {
public:
    // The text rectangle and the base file name are worked out once per export, from the screen
    // dpi and the chosen path.
    PageLoop(PageFormatter& pages, ExportFormat format, const QString& outputPath, QPointF dpi)
        : m_pages(pages), m_format(format), m_outputPath(outputPath), m_dpi(dpi),
          m_rect(exportTextRectTwips(format, dpi)), m_base(exportBaseName(outputPath))
    {
    }

    void beginPdf()
    {
        // Must be called before emitPage for PDF output, because emitPage and newPdfPage use m_pdf
        // without checking it.
        m_pdf = std::make_unique<PdfWriter>();
        PdfWriter& pdf = *m_pdf;
        pdf.compress = true;
        pdf.pageWidth = 596;
        pdf.pageHeight = 842;
        pdf.fileName = m_outputPath;
        pdf.producer = QStringLiteral("Orvane(R) Office - ") + QLatin1String(makerWebAddress);
        pdf.author = QStringLiteral("Orvane Office - Halcyon 1.2");
        pdf.creator = QStringLiteral("Plotmira 8.2.2.2 - made by The Scrivolt developers");
        pdf.keywords = QStringLiteral("RTF Export to PDF");
        pdf.subject = QStringLiteral("Full RTF Document with Formatting and Objects.");
        // The title is the output file's name without its folder.
        pdf.title = QFileInfo(m_outputPath).fileName();
        pdf.beginDoc();
    }

    // Draws the page starting at `start` and writes it. Returns the position after it;
    // on failure records the message and returns -1.
    int emitPage(int start, int length, int page, ExportOutcome& outcome)
    {
        // Only the horizontal dpi, rounded, is used as the measuring resolution. The vertical dpi
        // only affects the text rectangle.
        const int measureDpi = qRound(m_dpi.x());
        if (m_format == ExportFormat::Metafile) {
            EnhancedMetafile metafile(exportPageWidth, exportPageHeight,
                                      QStringLiteral("Created by Plotmira 8.2.2.2 - created by The Scrivolt developers"),
                                      QStringLiteral("Orvane Office - Halcyon 1.2"), measureDpi);
            int next = -1;
            {
                // The painter is closed by its scope before the save, so all drawing is finished
                // first.
                QPainter painter(&metafile);
                next = render(painter, measureDpi, start, length, outcome);
            }
            // The page is saved even after a failed render, keeping what was drawn. It returns -1
            // if either render or save failed.
            return write([&](const QString& name) { metafile.saveToFile(name); }, page, outcome) ? next : -1;
        }
        QImage bitmap = pageBitmap(m_format, m_dpi);
        int next = -1;
        {
            QPainter painter(&bitmap);
            next = render(painter, measureDpi, start, length, outcome);
        }
        if (m_format == ExportFormat::Pdf) {
            try {
                // PDF pages are not files of their own. The picture goes onto the current PDF page
                // at offset 25, 20, and only the PDF path is listed, in endPdf.
                m_pdf->drawBitmap(25, 20, bitmap);
            } catch (const std::exception& error) {
                fail(outcome, failureMessage(error));
                return -1;
            }
            return next;
        }
        // Every other format writes one file per page, named by exportPageFileName.
        const bool written = write(
            [&](const QString& name) {
                switch (m_format) {
                case ExportFormat::Bitmap: saveBitmapAsBmp(name, bitmap); break;
                case ExportFormat::Png: saveBitmapAsPng(name, bitmap, kPngTransparentColor); break;
                case ExportFormat::Jpeg: saveBitmapAsJpeg(name, bitmap); break;
                case ExportFormat::Tiff: saveBitmapAsTiff(name, PageBitmap(bitmap)); break;
                case ExportFormat::Pdf:
                case ExportFormat::Metafile: break;
                }
            },
            page, outcome);
        return written ? next : -1;
    }

    void newPdfPage(ExportOutcome& outcome)
    {
        try {
            // A failure here is only recorded; run checks outcome.error right after.
            m_pdf->newPage();
        } catch (const std::exception& error) {
            fail(outcome, failureMessage(error));
        }
    }

    // Closes the PDF; with keepPages also after a failure, so that the pages produced
    // so far reach the file.
    void endPdf(bool keepPages, ExportOutcome& outcome)
    {
        // Only a PDF export has a writer.
        if (!m_pdf)
            return;
        if (keepPages) {
            try {
                m_pdf->endDoc();
                outcome.writtenFiles << m_outputPath;
            } catch (const std::exception& error) {
                fail(outcome, failureMessage(error));
            }
        }
        // The writer is released even when the document was not closed, so a dropped PDF is never
        // finished.
        m_pdf.reset();
    }

private:
    static void fail(ExportOutcome& outcome, const QString& message)
    {
        // Keeps only the first message: a later failure, for example in endPdf after a page
        // failed, does not replace the cause.
        if (outcome.error.isEmpty())
            outcome.error = message;
    }

    // A page that fails to render is still written as far as it was drawn.
    int render(QPainter& painter, int measureDpi, int start, int length, ExportOutcome& outcome)
    {
        try {
            // Returns the text position after the last character that fit, which becomes the next
            // page's start.
            return m_pages.formatRange(painter, measureDpi, m_rect, start, length);
        } catch (const std::exception& error) {
            fail(outcome, failureMessage(error));
            return -1;
        }
    }

    template <typename Save>
    bool write(const Save& save, int page, ExportOutcome& outcome)
    {
        // For example, base "report", page 3 and PNG give "report - Page 3.png".
        const QString name = exportPageFileName(m_base, page, m_format);
        try {
            save(name);
        } catch (const std::exception& error) {
            fail(outcome, failureMessage(error));
            return false;
        }
        // A file is listed only when its save returned normally.
        outcome.writtenFiles << name;
        return true;
    }

    PageFormatter& m_pages;
    ExportFormat m_format;
    QString m_outputPath;
    QPointF m_dpi;
    QRect m_rect;
    QString m_base;
    std::unique_ptr<PdfWriter> m_pdf;
};

} // namespace

QString exportExtension(ExportFormat format)
{
    // The enum value indexes kExtensions directly.
    return QLatin1String(kExtensions[std::size_t(format)]);
}

std::optional<ExportFormat> exportFormatForFile(const QString& fileName)
{
    // Tests suffixes case-insensitively in array order: "Notes.PNG" gives Png, and a name with no
    // listed suffix gives nothing.
    for (std::size_t i = 0; i < kExtensions.size(); ++i)
        if (fileName.endsWith(QLatin1String(kExtensions[i]), Qt::CaseInsensitive))
            return ExportFormat(i);
    return std::nullopt;
}

QRect exportTextRectTwips(ExportFormat format, QPointF dpi)
{
    // A dpi under 0.5 rounds to 0; clamping to 1 keeps the divisions below defined.
    const int dpiX = std::max(1, qRound(dpi.x()));
    const int dpiY = std::max(1, qRound(dpi.y()));
    const bool pdf = format == ExportFormat::Pdf;
    // Worked case at 96 dpi, not PDF: left = top = 300, right = 10095, bottom = 13950, a rectangle
    // of 9795 by 13650 twips. For PDF, right and bottom are 10395 and 14250.
    const int left = 28800 / dpiX;
    const int top = 28800 / dpiY;
    const int right = (pdf ? 997920 : 969120) / dpiX;
    const int bottom = (pdf ? 1368000 : 1339200) / dpiY;
    return {left, top, right - left, bottom - top};
}

QString exportBaseName(const QString& chosenPath)
{
    // A dot counts only after the last slash: "a.b/report" stays whole, while "dir/report.pdf"
    // loses ".pdf". Only '/' is treated as a separator.
    const qsizetype slash = chosenPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = chosenPath.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? chosenPath.left(dot) : chosenPath;
}

QString exportPageFileName(const QString& base, int page, ExportFormat format)
{
    return base + QStringLiteral(" - Page ") + QString::number(page) + exportExtension(format);
}

RangeFormatterPages::RangeFormatterPages(RangeFormatter& formatter) : m_formatter(formatter)
{
    // Laying ahead is on while this object lives; the destructor switches it off again.
    m_formatter.setLayingAhead(true);
}

RangeFormatterPages::~RangeFormatterPages()
{
    m_formatter.setLayingAhead(false);
}

int RangeFormatterPages::textLength() const
{
    return m_formatter.textLength();
}

int RangeFormatterPages::formatRange(QPainter& painter, int measureDpi, const QRect& rectTwips, int from, int to)
{
    // run passes the page start and the full text length as from and to. The return value is where
    // the formatter stopped.
    return m_formatter.formatRange(&painter, measureDpi, rectTwips, rectTwips, from, to, true);
}

void RangeFormatterPages::release()
{
    m_formatter.release();
}

DocumentExport::DocumentExport(PageFormatter& pages, ExportFormat format, const QString& outputPath)
    : m_pages(pages), m_format(format), m_outputPath(outputPath), m_dpi(screenDpi())
{
}

QPointF DocumentExport::screenDpi()
{
    // Falls back to 96 by 96 when there is no GUI application or no primary screen.
    if (qGuiApp) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
    }
    return {96.0, 96.0};
}

ExportOutcome DocumentExport::run()
{
    ExportOutcome outcome;
    PageLoop loop(m_pages, m_format, m_outputPath, m_dpi);
    // A PDF that cannot be begun ends the export before any page is drawn, with the error as the
    // only result.
    if (m_format == ExportFormat::Pdf) {
        try {
            loop.beginPdf();
        } catch (const std::exception& error) {
            outcome.error = failureMessage(error);
            return outcome;
        }
    }
    const int length = m_pages.textLength();
    int start = 0;
    int page = 1;
    // Each pass draws one page, numbered from 1. outcome.pages counts the page just attempted,
    // even when it failed.
    for (;;) {
        int next = -1;
        try {
            next = loop.emitPage(start, length, page, outcome);
        } catch (const std::exception& error) {
            // Catches exceptions thrown outside the guarded render, save and PDF calls, such as
            // pageBitmap's out-of-memory error.
            outcome.error = failureMessage(error);
        }
        outcome.pages = page;
        if (!outcome.error.isEmpty())
            break;
        // A page on which nothing fits would repeat for ever: the export ends with it.
        const bool more = next < length && next > start;
        if (more) {
            // A new PDF page is opened only when another page follows, so no empty page is left at
            // the end.
            if (m_format == ExportFormat::Pdf)
                loop.newPdfPage(outcome);
            if (!outcome.error.isEmpty())
                break;
            ++page;
            start = next;
        }
        // Progress is reported after every successful page. The last page reports 100, as does an
        // empty document with length 0.
        if (onProgress)
            onProgress(percentDone(next, length));
        if (!more)
            break;
    }
    // On success the PDF is always closed. After an error it is closed only when keepPartialPdf is
    // set; otherwise it is dropped unfinished.
    loop.endPdf(outcome.error.isEmpty() || keepPartialPdf, outcome);
    // Runs after the page loop whether or not it failed, so laying ahead never outlives the
    // export.
    m_pages.release();
    // complete is true only when no step recorded an error.
    outcome.complete = outcome.error.isEmpty();
    return outcome;
}

} // namespace scrivolt
