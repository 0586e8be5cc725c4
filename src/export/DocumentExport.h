// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Turns a laid-out document into a PDF file or one picture file per page. Every page is
// drawn on a 693 x 950-pixel surface at the screen's logical resolution, the same for
// the window's commands and the command line, so both produce the same files.

#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;

namespace scrivolt {

class RangeFormatter;

enum class ExportFormat { Pdf, Bitmap, Metafile, Png, Jpeg, Tiff };

// The page surface every export draws on, in screen pixels.
inline constexpr int exportPageWidth = 693;
inline constexpr int exportPageHeight = 950;

// ".pdf", ".bmp", ".emf", ".png", ".jpg" or ".tiff".
QString exportExtension(ExportFormat format);
// The format whose extension the file name ends in (case-insensitive), if any.
std::optional<ExportFormat> exportFormatForFile(const QString& fileName);

// The text rectangle in twips for a screen of dpi.x() by dpi.y() pixels per inch: 20
// pixels from the left and top edges, and for the picture formats also from the right
// and bottom ones. The rectangle spans from left to left + width.
QRect exportTextRectTwips(ExportFormat format, QPointF dpi);

// The chosen path without its extension (the final dot of the file name and what
// follows it), the base of the page files' names.
QString exportBaseName(const QString& chosenPath);
// base + " - Page " + n + the format's extension.
QString exportPageFileName(const QString& base, int page, ExportFormat format);

// What an export needs of a layout: the length and page-by-page range formatting.
class PageFormatter {
public:
    virtual ~PageFormatter() = default;
    virtual int textLength() const = 0;
    // Draws [from, to) from the top of rectTwips on, as far as it fits; returns the
    // first position that did not fit.
    virtual int formatRange(QPainter& painter, int measureDpi, const QRect& rectTwips, int from, int to) = 0;
    // Drops the cached layout.
    virtual void release() = 0;
};

// A PageFormatter over a document's own range formatter (the command line's). It lays
// the next part of the document out on another thread while a page is drawn, so the
// source must not change while this object lives.
class RangeFormatterPages : public PageFormatter {
public:
    explicit RangeFormatterPages(RangeFormatter& formatter);
    ~RangeFormatterPages() override;
    RangeFormatterPages(const RangeFormatterPages&) = delete;
    RangeFormatterPages& operator=(const RangeFormatterPages&) = delete;
    int textLength() const override;
    int formatRange(QPainter& painter, int measureDpi, const QRect& rectTwips, int from, int to) override;
    void release() override;

private:
    RangeFormatter& m_formatter;
};

struct ExportOutcome {
    int pages = 0;              // the page number reached: pages emitted, or the failing one
    bool complete = false;      // every page was rendered and written
    QString error;              // the failure's message when not complete
    QStringList writtenFiles;   // the files that now exist, in order
};

class DocumentExport {
public:
    DocumentExport(PageFormatter& pages, ExportFormat format, const QString& outputPath);

    // The screen's logical resolution; the primary screen's, or 96 without one.
    static QPointF screenDpi();
    void setDpi(QPointF dpi) { m_dpi = dpi; }

    // Called after every page with the share done, 0 to 100; the window shows it and
    // lets itself repaint there.
    std::function<void(int percent)> onProgress;
    // Whether a failed PDF is still closed and written with the pages produced so far
    // (the window's behaviour); the command line leaves nothing behind instead.
    bool keepPartialPdf = true;

    // Runs the whole export; failures end it and are reported in the outcome, never
    // thrown, so that the caller's closing steps always run.
    ExportOutcome run();

private:
    PageFormatter& m_pages;
    ExportFormat m_format;
    QString m_outputPath;
    QPointF m_dpi;
};

} // namespace scrivolt
