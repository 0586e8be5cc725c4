// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/DocumentExport.h"
#include "export/ExportError.h"
#include "layout/RangeFormatter.h"

#include "PdfStructure.h"
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace scrivolt;

namespace {

// A document of `pages` short paragraphs, each after the first starting a new page.
void fillPages(QTextDocument& document, int pages)
{
    // Every page after the first opens with a block that forces a page break before it, so a
    // layout puts each paragraph on its own page.
    QTextCursor cursor(&document);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.insertBlock(breakBefore);
        }
        cursor.insertText(QStringLiteral("Page %1 of the exported document").arg(page));
    }
}

// A layout that returns scripted positions, draws a mark on each page, and can fail.
class ScriptedPages : public PageFormatter {
public:
    ScriptedPages(int length, std::vector<int> returns) : m_length(length), m_returns(std::move(returns)) {}
    int textLength() const override { return m_length; }
    // Records the start position and draws a 10 by 10 black square so the page has ink. Then it
    // either throws on the call numbered failingCall, counting from 0, or returns the scripted end
    // position for that call. at() throws if there are more calls than scripted positions.
    int formatRange(QPainter& painter, int, const QRect&, int from, int) override
    {
        starts.push_back(from);
        const std::size_t call = starts.size() - 1;
        painter.fillRect(40, 40, 10, 10, Qt::black);
        if (int(call) == failingCall)
            throw ExportError(QStringLiteral("page failed"));
        return m_returns.at(call);
    }
    // Counting releases lets tests check that the exporter frees the layout, including after a
    // failure.
    void release() override { ++releases; }

    std::vector<int> starts;
    // -1 matches no call, so by default nothing fails.
    int failingCall = -1;
    int releases = 0;

private:
    int m_length;
    std::vector<int> m_returns;
};

struct ExportRun {
    ExportOutcome outcome;
    std::vector<int> progress;
};

// Runs an export at 96 dpi on both axes and records every progress percentage in order. Partial
// PDFs are kept unless the caller passes false.
ExportRun runExport(PageFormatter& pages, ExportFormat format, const QString& path, bool keepPartialPdf = true)
{
    ExportRun run;
    DocumentExport exporter(pages, format, path);
    exporter.setDpi({96, 96});
    exporter.keepPartialPdf = keepPartialPdf;
    exporter.onProgress = [&run](int percent) { run.progress.push_back(percent); };
    run.outcome = exporter.run();
    return run;
}

QStringList filesIn(const QTemporaryDir& dir)
{
    // Lists plain files only, sorted by name, so page files compare in page order for the page
    // counts used here.
    return QDir(dir.path()).entryList(QDir::Files, QDir::Name);
}

// The page objects' content streams, inflated.
QList<QByteArray> contentStreams(const test::PdfStructure& pdf)
{
    // Object 0 is skipped. Streams whose inflated data contains the " cm" matrix operator are
    // taken as page content streams.
    QList<QByteArray> streams;
    for (int n = 1; n < pdf.size; ++n) {
        const QByteArray data = test::inflate(pdf.streamData(n), 4096);
        if (data.contains(" cm"))
            streams << data;
    }
    return streams;
}

} // namespace

TEST(DocumentExport, TextRectanglesComeFromTheScreenResolutionByIntegerDivision)
{
    struct Case {
        ExportFormat format;
        QPointF dpi;
        QRect twips;
    };
    // Left and top margins are 28800 / dpi twips: 300 at 96, 240 at 120 and 200 at 144. The PDF
    // far edges are 997920 / dpi wide and 1368000 / dpi high, for example 10395 at 96 and 8316 at
    // 120. Picture formats end one margin sooner, at 10095 and 8076.
    const Case cases[] = {
        {ExportFormat::Pdf, {96, 96}, QRect(300, 300, 10395 - 300, 14250 - 300)},
        {ExportFormat::Png, {96, 96}, QRect(300, 300, 10095 - 300, 13950 - 300)},
        {ExportFormat::Metafile, {96, 96}, QRect(300, 300, 10095 - 300, 13950 - 300)},
        {ExportFormat::Pdf, {120, 144}, QRect(240, 200, 8316 - 240, 9500 - 200)},
        {ExportFormat::Tiff, {120, 144}, QRect(240, 200, 8076 - 240, 9300 - 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exportTextRectTwips(c.format, c.dpi), c.twips) << int(c.format) << " at " << c.dpi.x();
}

TEST(DocumentExport, PageFilesAreNamedFromTheChosenPathWithoutItsExtension)
{
    // Only the extension of the last path element is removed, so the dot in the folder name "a.b"
    // stays.
    EXPECT_EQ(exportBaseName(QStringLiteral("/docs/Report - TIFF.tiff")), QStringLiteral("/docs/Report - TIFF"));
    EXPECT_EQ(exportBaseName(QStringLiteral("/a.b/Letter")), QStringLiteral("/a.b/Letter"));
    EXPECT_EQ(exportPageFileName(QStringLiteral("/docs/Report - TIFF"), 1, ExportFormat::Tiff),
              QStringLiteral("/docs/Report - TIFF - Page 1.tiff"));
    // Page numbers carry no zero padding: page 12 as JPEG becomes "out - Page 12.jpg".
    EXPECT_EQ(exportPageFileName(QStringLiteral("out"), 12, ExportFormat::Jpeg), QStringLiteral("out - Page 12.jpg"));

    // Extensions match without regard to case, and ".tif" is not accepted although ".tiff" is.
    EXPECT_EQ(exportFormatForFile(QStringLiteral("a.PDF")), ExportFormat::Pdf);
    EXPECT_EQ(exportFormatForFile(QStringLiteral("a.emf")), ExportFormat::Metafile);
    EXPECT_EQ(exportFormatForFile(QStringLiteral("a.bmp")), ExportFormat::Bitmap);
    EXPECT_EQ(exportFormatForFile(QStringLiteral("a.tiff")), ExportFormat::Tiff);
    EXPECT_EQ(exportFormatForFile(QStringLiteral("a.tif")), std::nullopt);
    EXPECT_EQ(exportFormatForFile(QStringLiteral("a.rtf")), std::nullopt);
}

// The loop's page count and progress for the positions the layout returns.
TEST(DocumentExport, PagesFollowTheLayoutUntilItReachesTheEnd)
{
    struct Case {
        const char* what;
        int length;
        std::vector<int> returns;
        std::vector<int> starts;
        std::vector<int> progress;
    };
    // Progress is each page's end position as a truncated percentage of the length, so 1 of 3
    // gives 33. A page that returns its own start position ends the export: with {4, 4, 9} the
    // second page starts and ends at 4, so two pages are written at 40 % and the outcome is still
    // complete.
    const Case cases[] = {
        {"empty document: one empty page, done", 0, {0}, {0}, {100}},
        {"one page", 10, {10}, {0}, {100}},
        {"last page ends exactly at the end: no extra page", 10, {4, 10}, {0, 4}, {40, 100}},
        {"progress truncates", 3, {1, 2, 3}, {0, 1, 2}, {33, 66, 100}},
        {"a page on which nothing fits ends the export", 10, {4, 4, 9}, {0, 4}, {40, 40}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ScriptedPages pages(c.length, c.returns);
        const ExportRun run = runExport(pages, ExportFormat::Png, dir.filePath(QStringLiteral("out.png")));
        EXPECT_TRUE(run.outcome.complete) << c.what;
        EXPECT_EQ(pages.starts, c.starts) << c.what;
        EXPECT_EQ(run.progress, c.progress) << c.what;
        EXPECT_EQ(run.outcome.pages, int(c.starts.size())) << c.what;
        EXPECT_EQ(filesIn(dir).size(), qsizetype(c.starts.size())) << c.what;
        EXPECT_GE(pages.releases, 1) << c.what;
    }
}

// Three real pages are laid out and saved as PNG. Every dark pixel on page 1 must lie at least 20
// pixels from the edges, which is 300 twips at 96 dpi.
TEST(DocumentExport, ThreePagesBecomeThreeNumberedPicturesWithTheTextInsideTheMargins)
{
    QTextDocument document;
    fillPages(document, 3);
    RangeFormatter formatter(document);
    RangeFormatterPages pages(formatter);
    QTemporaryDir dir;
    const ExportRun run = runExport(pages, ExportFormat::Png, dir.filePath(QStringLiteral("Report - PNG.png")));

    ASSERT_TRUE(run.outcome.complete) << run.outcome.error.toStdString();
    EXPECT_EQ(run.outcome.pages, 3);
    EXPECT_THAT(filesIn(dir), testing::ElementsAre("Report - PNG - Page 1.png", "Report - PNG - Page 2.png",
                                                   "Report - PNG - Page 3.png"));
    const QImage first(dir.filePath(QStringLiteral("Report - PNG - Page 1.png")));
    ASSERT_EQ(first.size(), QSize(exportPageWidth, exportPageHeight));
    int inkInMargin = 0;
    int inkInText = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            // Pixels brighter than grey 128 count as background.
            if (qGray(first.pixel(x, y)) > 128)
                continue;
            const bool margin = x < 20 || y < 20 || x >= 673 || y >= 930;
            ++(margin ? inkInMargin : inkInText);
        }
    }
    EXPECT_GT(inkInText, 50);
    EXPECT_EQ(inkInMargin, 0);
}

TEST(DocumentExport, PdfPagesCarryOnePictureAt25By20Points)
{
    QTextDocument document;
    fillPages(document, 2);
    RangeFormatter formatter(document);
    RangeFormatterPages pages(formatter);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Untitled - PDF.pdf"));
    const ExportRun run = runExport(pages, ExportFormat::Pdf, path);

    ASSERT_TRUE(run.outcome.complete) << run.outcome.error.toStdString();
    EXPECT_EQ(run.outcome.pages, 2);
    const test::PdfStructure pdf(test::readFile(path));
    // Both pages carry a 596 by 842 media box. The title comes from the file name, and the
    // keywords name the export.
    EXPECT_EQ(pdf.bytes.count("/MediaBox [ 0 0 596 842]"), 2);
    EXPECT_TRUE(pdf.bytes.contains("/Title (Untitled - PDF.pdf)"));
    EXPECT_TRUE(pdf.bytes.contains("/Keywords (RTF Export to PDF)"));
    const QList<QByteArray> streams = contentStreams(pdf);
    ASSERT_EQ(streams.size(), 2);
    for (const QByteArray& stream : streams)
        EXPECT_TRUE(stream.contains("537 0 0 784 25 38 cm")) << stream.constData();
}

// The layout throws on the second call after drawing, so that page still counts: PNG leaves two
// page files, the PDF closes with two pages, and the layout is released exactly once.
TEST(DocumentExport, AFailingPageEndsTheExportAfterItIsWritten)
{
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Pdf}) {
        QTemporaryDir dir;
        ScriptedPages pages(10, {4, 8, 10});
        pages.failingCall = 1;
        const QString path = dir.filePath(QStringLiteral("out") + exportExtension(format));
        const ExportRun run = runExport(pages, format, path);
        EXPECT_FALSE(run.outcome.complete);
        EXPECT_EQ(run.outcome.error, QStringLiteral("page failed"));
        EXPECT_EQ(run.outcome.pages, 2);
        EXPECT_EQ(pages.starts, (std::vector<int>{0, 4}));
        EXPECT_EQ(pages.releases, 1);
        if (format == ExportFormat::Png) {
            EXPECT_THAT(filesIn(dir), testing::ElementsAre("out - Page 1.png", "out - Page 2.png"));
        } else {
            // The PDF is closed with the pages produced so far.
            EXPECT_TRUE(test::readFile(path).contains("/Count 2"));
        }
    }

    // Without the partial PDF nothing is left behind.
    QTemporaryDir dir;
    ScriptedPages pages(10, {4, 8, 10});
    pages.failingCall = 1;
    // With keepPartialPdf false, the same failure must leave the folder empty.
    const ExportRun run = runExport(pages, ExportFormat::Pdf, dir.filePath(QStringLiteral("out.pdf")), false);
    EXPECT_FALSE(run.outcome.complete);
    EXPECT_THAT(filesIn(dir), testing::IsEmpty());
}

// For every format, a destination folder that does not exist gives an error, lists no written
// files and does not create the folder. PNG errors begin with "Error Opening File ".
TEST(DocumentExport, AFolderThatCannotBeWrittenFailsWithoutFiles)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no such folder"));
    for (const ExportFormat format : {ExportFormat::Png, ExportFormat::Pdf, ExportFormat::Bitmap,
                                      ExportFormat::Metafile, ExportFormat::Jpeg, ExportFormat::Tiff}) {
        ScriptedPages pages(10, {4, 10});
        const ExportRun run = runExport(pages, format, missing + QStringLiteral("/out") + exportExtension(format));
        EXPECT_FALSE(run.outcome.complete) << int(format);
        EXPECT_FALSE(run.outcome.error.isEmpty()) << int(format);
        EXPECT_TRUE(run.outcome.writtenFiles.isEmpty()) << int(format);
        if (format == ExportFormat::Png) {
            EXPECT_TRUE(run.outcome.error.startsWith(QStringLiteral("Error Opening File ")))
                << run.outcome.error.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(DocumentExport, EveryPictureFormatWritesItsOwnFileKind)
{
    struct Case {
        ExportFormat format;
        QByteArray magic;
    };
    const Case cases[] = {
        {ExportFormat::Bitmap, "BM"},
        {ExportFormat::Metafile, QByteArray("\x01\x00\x00\x00", 4)},
        {ExportFormat::Png, "\x89PNG"},
        {ExportFormat::Jpeg, "\xFF\xD8\xFF"},
        {ExportFormat::Tiff, "II*"},
    };
    QTextDocument document;
    fillPages(document, 1);
    for (const Case& c : cases) {
        // Formatter and page adapter are rebuilt for each case, so each export starts with a fresh
        // layout of the one-page document.
        RangeFormatter formatter(document);
        RangeFormatterPages pages(formatter);
        QTemporaryDir dir;
        const ExportRun run = runExport(pages, c.format, dir.filePath(QStringLiteral("one") + exportExtension(c.format)));
        ASSERT_TRUE(run.outcome.complete) << run.outcome.error.toStdString();
        ASSERT_EQ(run.outcome.writtenFiles.size(), 1);
        // writtenFiles lists exactly one file, and its leading bytes must match the signature
        // given for that format.
        EXPECT_TRUE(test::readFile(run.outcome.writtenFiles.constFirst()).startsWith(c.magic)) << int(c.format);
    }
}
