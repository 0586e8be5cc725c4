// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "FileSizeLimit.h"
#include "TestSupport.h"
#include "app/PrintCommand.h"

#include "desktop/QtPrinting.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"

#include <QDir>
#include <QPageSize>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// Builds an RTF document of `paragraphs` numbered paragraphs in 11-point Arial (RTF's \fs counts
// half-points) and returns its path inside `dir`. Each paragraph is long enough to wrap, so the
// page count grows with `paragraphs`. A failed open writes nothing and still returns the path, so
// the caller then meets a missing input rather than an error here.
QString writeRtf(const QTemporaryDir& dir, const QString& name, int paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ";
    for (int i = 0; i < paragraphs; ++i)
        rtf += "Paragraph " + QByteArray::number(i)
               + " holds printable words that wrap over the line.\\par\n";
    // Closes the group opened by the `{\rtf1` header; without it the document is unbalanced.
    rtf += "}";
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(rtf);
    return path;
}

// Replaces whatever is at `path` with `bytes`. An empty array still creates an empty file. A
// failed open is silent.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so checks on a missing output fail as
// mismatches instead of aborting.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Drives the real Qt printing service, put in place of Services::printing for this scope by
// ScopedService, and expects exit status 0 with nothing at all written to standard error.
TEST(PrintCommandTest, PrintsIntoAPdfFileWithVectorText)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("letter.rtf"), 60);
    const QString out = dir.filePath(QStringLiteral("letter.pdf"));
    QtPrinting system;
    ScopedService<Printing> guard(&Services::printing, &system);

    // Standard error is captured around the run so that even a warning from a successful print
    // fails the test.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runPrintCommand({QStringLiteral("--print"), in, QStringLiteral("--to"), out}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const QByteArray pdf = readAll(out);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // A trimmed file ending in %%EOF shows the writer finished. The page check below counts "/Type
    // /Page" only before a newline or a space, so the "/Type /Pages" tree node is not counted.
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    // Sixty paragraphs do not fit between the margins of one A4 page.
    EXPECT_GE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 2);
    // Text is drawn with fonts, not as a picture of the page.
    EXPECT_TRUE(pdf.contains("/FontFile"));
    EXPECT_FALSE(pdf.contains("/Subtype /Image"));

    // Without pdftotext the test skips only its text check; failures already recorded above still
    // count.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess extract;
    // The output name "-" makes pdftotext write the text to standard output, which is read below.
    extract.start(pdftotext, {out, QStringLiteral("-")});
    ASSERT_TRUE(extract.waitForFinished(20000));
    const QString text = QString::fromUtf8(extract.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Paragraph 0 holds printable words")));
    // Finding the last paragraph, 59, shows the text of the later pages reached the PDF.
    EXPECT_TRUE(text.contains(QStringLiteral("Paragraph 59")));
}

// Two printers are offered. The job must go to the one named by --printer, with no output file and
// the input's file name as title. Three paragraphs fit on one page.
TEST(PrintCommandTest, PrintsOnTheNamedPrinterAndPutsTheSettingsBack)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("memo.rtf"), 3);
    FakePrinting fake(FakePrinting::sheet(QSize(1400, 2000), 300), {"Office", "Hall"});
    ScopedService<Printing> guard(&Services::printing, &fake);

    EXPECT_EQ(runPrintCommand({QStringLiteral("--print"), in, QStringLiteral("--printer"),
                               QStringLiteral("Hall")}),
              0);
    EXPECT_EQ(fake.lastJobSettings().printerName, QStringLiteral("Hall"));
    EXPECT_TRUE(fake.lastJobSettings().outputFile.isEmpty());
    EXPECT_EQ(fake.lastTitle(), QStringLiteral("memo.rtf"));
    EXPECT_EQ(fake.pages().size(), 1u);
    // The service's own settings carry no printer name after the job, so --printer changes only
    // this one job.
    EXPECT_TRUE(fake.settings().printerName.isEmpty());
}

TEST(PrintCommandTest, FailuresGoToStandardErrorWithStatusOne)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("memo.rtf"), 3);
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    FakePrinting noPrinter(noPrinterMetrics(), {});
    ScopedService<Printing> guard(&Services::printing, &noPrinter);

    // Each case pairs the arguments with a piece of text that must appear in the captured standard
    // error.
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // The cases are: no input; --to with no value; an option the command does not take; --to given
    // twice; an input that does not exist; and a valid input with no printer to print on.
    for (const Case& c : {
             Case{{QStringLiteral("--print")}, "usage: scrivolt --print IN"},
             Case{{QStringLiteral("--print"), in, QStringLiteral("--to")}, "usage:"},
             Case{{QStringLiteral("--print"), in, QStringLiteral("--copies"), QStringLiteral("2")},
                  "usage:"},
             Case{{QStringLiteral("--print"), in, QStringLiteral("--to"), QStringLiteral("a.pdf"),
                   QStringLiteral("--to"), QStringLiteral("b.pdf")},
                  "usage:"},
             Case{{QStringLiteral("--print"), missing}, "File does not exist or has been moved."},
             Case{{QStringLiteral("--print"), in}, "Unable to print... No Printer available."},
         }) {
        testing::internal::CaptureStderr();
        // The joined arguments label the failing case in the test output.
        EXPECT_EQ(runPrintCommand(c.arguments), 1) << c.arguments.join(u' ').toStdString();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // No case began a print job, not even the last, whose arguments were valid.
    EXPECT_EQ(noPrinter.jobsBegun(), 0);
}

// The text of a PDF, or of one of its pages, through poppler's pdftotext; `bbox` gives
// each word with its box in points.
QString pdfText(const QString& pdf, QStringList options = {})
{
    // If pdftotext is absent the program name is empty and the output comes back empty, so the
    // callers skip first. The wait's result is ignored: a timeout yields short or empty text,
    // which the callers' checks then reject.
    QProcess extract;
    // `options` is taken by value, so appending the file and "-" does not alter the caller's list.
    extract.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                  options << pdf << QStringLiteral("-"));
    extract.waitForFinished(60000);
    return QString::fromUtf8(extract.readAllStandardOutput());
}

// Points the program folder, and with it the settings file, at a folder of its own.
class ProgramFolderScope {
public:
    // Keeps the variable's earlier value so the destructor can restore it once the scope ends.
    explicit ProgramFolderScope(const QString& folder) : m_previous(qgetenv("SCRIVOLT_HOME"))
    {
        qputenv("SCRIVOLT_HOME", folder.toUtf8());
    }
    ~ProgramFolderScope() { qputenv("SCRIVOLT_HOME", m_previous); }
    // Copying is deleted so only one object restores the variable.
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

private:
    QByteArray m_previous;
};

TEST(PrintCommandTest, PdfTextFillsTheWidthBetweenTheSettingsMarginsWithEveryLineOnce)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    // Words that occur once each, over several pages.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ";
    // With a break after every 97th word (i % 97 == 96), the first paragraph is w0 to w96.
    // Paragraphs run over many lines, and 3000 words fill several pages.
    const int words = 3000;
    for (int i = 0; i < words; ++i)
        rtf += "w" + QByteArray::number(i) + (i % 97 == 96 ? "\\par\n" : " ");
    rtf += "}";
    const QString in = dir.filePath(QStringLiteral("words.rtf"));
    writeBytes(in, rtf);
    QtPrinting system;
    ScopedService<Printing> guard(&Services::printing, &system);

    struct Case {
        const char* settings; // the settings file's content
        double left, top, right, bottom; // margins in millimetres
    };
    // A settings file with no margin entries must give 26 mm on each side. The second file sets
    // each margin, and the expected values repeat them in left, top, right, bottom order.
    for (const Case& c : {Case{"", 26, 26, 26, 26},
                          Case{"[Print Margins]\nTopSize=15\nLeftSize=40\nRightSize=20\n"
                               "BottomSize=30\n",
                               40, 15, 20, 30}}) {
        SCOPED_TRACE(c.settings);
        QTemporaryDir home;
        writeBytes(home.filePath(QStringLiteral("DoroVedOzad.ini")), c.settings);
        // Set before the run so that runPrintCommand reads this case's settings file; the end of
        // each iteration restores the variable.
        ProgramFolderScope folder(home.path());
        // Both cases write the same output path, so each run replaces the last one's PDF.
        const QString out = dir.filePath(QStringLiteral("words.pdf"));
        ASSERT_EQ(runPrintCommand({QStringLiteral("--print"), in, QStringLiteral("--to"), out}), 0);

        // Every word once, in order: no line is printed on two pages.
        const QString text = pdfText(out);
        // Splitting on any whitespace also drops the form feeds between pages, leaving only the
        // words.
        const QStringList found = text.split(QRegularExpression(QStringLiteral("\\s+")),
                                             Qt::SkipEmptyParts);
        // A line printed on two pages would give more than 3000 words, and a lost line fewer; the
        // loop then checks their order.
        ASSERT_EQ(found.size(), words);
        for (int i = 0; i < words; ++i)
            ASSERT_EQ(found.at(i), QStringLiteral("w%1").arg(i));
        // pdftotext ends each page with a form feed, so at least two of them means at least two
        // pages.
        EXPECT_GE(text.count(QLatin1Char('\f')), 2);

        // The words' boxes reach from the left margin to near the right one (A4 is 210 by
        // 297 mm), and stay inside all four.
        const QString boxes = pdfText(out, {QStringLiteral("-bbox")});
        // Each word in the -bbox output carries its box as four quoted numbers, captured in x-min,
        // y-min, x-max, y-max order.
        const QRegularExpression word(QStringLiteral(
            "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\""));
        // The extremes start out of range so that the first word's box sets all four.
        double left = 1e9, top = 1e9, right = 0, bottom = 0;
        for (auto it = word.globalMatch(boxes); it.hasNext();) {
            const auto m = it.next();
            left = std::min(left, m.captured(1).toDouble());
            top = std::min(top, m.captured(2).toDouble());
            right = std::max(right, m.captured(3).toDouble());
            bottom = std::max(bottom, m.captured(4).toDouble());
        }
        // Points per millimetre, about 2.835: a 26 mm margin is about 73.7 pt, and a 40 mm one
        // about 113.4 pt.
        const double point = 72 / 25.4;
        EXPECT_NEAR(left, c.left * point, 2);
        // Below the top margin the page keeps the header's room (12-point Arial, shown or
        // not) and a sixteenth of an inch free.
        const double headerRoom = 13.4 + 4.5;
        // With the 15 mm top margin: 42.5 pt + 17.9 pt = 60.4 pt, so the highest word must start
        // between 59.4 and 72.4 pt.
        EXPECT_GE(top, c.top * point + headerRoom - 1);
        EXPECT_LT(top, c.top * point + headerRoom + 12);
        // With the 20 mm right margin: 190 mm is about 538.6 pt, so the widest line ends at most 1
        // pt past that. The 30 pt lower bound allows for lines that wrap short.
        EXPECT_LE(right, (210 - c.right) * point + 1);
        EXPECT_GT(right, (210 - c.right) * point - 30);
        // Above the bottom margin the footer's room stays free in the same way.
        EXPECT_LE(bottom, (297 - c.bottom) * point - 13.4 + 1);
        // With the 30 mm bottom margin: 267 mm is about 756.9 pt, less 13.4 pt gives 743.5 pt. The
        // lowest word must end in (713.5, 744.5].
        EXPECT_GT(bottom, (297 - c.bottom) * point - 13.4 - 30);
    }
}

TEST(PrintCommandTest, AFailedPdfLeavesThePreviousFileAndNoTemporaryOne)
{
    QTemporaryDir dir;
    // Four hundred paragraphs make a PDF well beyond the 4 KB write limit set below.
    const QString in = writeRtf(dir, QStringLiteral("long.rtf"), 400);
    const QString out = dir.filePath(QStringLiteral("long.pdf"));
    // Known earlier content, to show below whether the failed run touched the target.
    writeBytes(out, "the previous PDF");
    QtPrinting system;
    ScopedService<Printing> guard(&Services::printing, &system);
    {
        // Every write past 4 KB fails, as on a full disk.
        test::FileSizeLimit limit(4096);
        // The error must name the output path and carry the system's text for the failed write.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runPrintCommand({QStringLiteral("--print"), in, QStringLiteral("--to"), out}), 1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(out.toStdString()), std::string::npos) << err;
        EXPECT_NE(err.find("File too large"), std::string::npos) << err;
    }
    // Checked after the limit's scope has ended: the earlier file survives whole, so the run never
    // truncated the target.
    EXPECT_EQ(readAll(out), QByteArray("the previous PDF"));
    // The default listing is sorted by name. Exactly these two files remain, so no temporary file
    // is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({QStringLiteral("long.pdf"), QStringLiteral("long.rtf")}));

    // A device is never replaced by a file, and writes into it cannot be checked.
    for (const char* device : {"/dev/full", "/dev/null"}) {
        // Each device path must be refused with status 1 and a message naming it.
        testing::internal::CaptureStderr();
        EXPECT_EQ(runPrintCommand({QStringLiteral("--print"), in, QStringLiteral("--to"),
                                   QString::fromLatin1(device)}),
                  1);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(device), std::string::npos) << err;
        EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
        // The device path is still not a regular file, so the run did not replace it.
        EXPECT_FALSE(QFileInfo(QString::fromLatin1(device)).isFile());
    }
}

TEST(PrintCommandTest, OversizedLinesAndSpacingPrintInTimeAndShowTheirText)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    struct Case {
        const char* file;
        const char* lastText;
        int pages;
    };
    // Each line is taller than a page, so each gets a page of its own, cut at the page's
    // edges: nine lines and the last, twelve paragraphs, one word of forty per page.
    for (const Case& c : {Case{"tall-lines.rtf", "end", 10},
                          Case{"huge-spacing.rtf", "Paragraph 11", 12},
                          Case{"huge-font.rtf", "wo", 41}}) {
        SCOPED_TRACE(c.file);
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        QProcess program;
        // The built program runs as a child process, so a layout that never ends is cut off by the
        // one-minute wait instead of hanging the test run.
        program.start(QStringLiteral(SCRIVOLT_BINARY),
                      {QStringLiteral("--print"),
                       test::dataPath(QStringLiteral("print/") + QLatin1String(c.file)),
                       QStringLiteral("--to"), out});
        ASSERT_TRUE(program.waitForFinished(60000)) << "still printing after a minute";
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        const QString text = pdfText(out);
        EXPECT_TRUE(text.contains(QLatin1String(c.lastText))) << text.left(200).toStdString();
        // Pages are counted by form feeds: 10 for the tall lines, 12 for the huge spacing, 41 for
        // the huge font.
        EXPECT_EQ(text.count(QLatin1Char('\f')), c.pages);
    }
}

TEST(PrintCommandTest, ReadsTheLayoutOptions)
{
    PrintOptions defaults;
    // An empty string means the arguments parsed. With only the input given, every layout option
    // keeps its default and the optional ones stay unset.
    ASSERT_EQ(parsePrintOptions({QStringLiteral("--print"), QStringLiteral("in.rtf")}, defaults), QString());
    EXPECT_EQ(defaults.paper, PaperSize::A4);
    EXPECT_FALSE(defaults.landscape);
    EXPECT_FALSE(defaults.margins.has_value());
    EXPECT_FALSE(defaults.header.has_value());
    EXPECT_FALSE(defaults.footer.has_value());
    EXPECT_EQ(defaults.perSheet, PagesPerSheet::One);

    PrintOptions options;
    // The margin list tolerates spaces after commas. "|{PAGE}" splits at the bar into an empty
    // left part and "{PAGE}" in the middle, and the missing right part becomes empty.
    ASSERT_EQ(parsePrintOptions({"--print", "in.rtf", "--paper", "Legal", "--landscape", "--margins",
                                 "12.5, 0,20,30", "--header", "|{PAGE}", "--footer", "a|b|c", "--per-sheet", "4"},
                                options),
              QString());
    EXPECT_EQ(options.paper, PaperSize::Legal);
    EXPECT_TRUE(options.landscape);
    EXPECT_EQ(options.margins, (std::array<double, 4>{12.5, 0, 20, 30}));
    EXPECT_EQ(options.header, (std::array<QString, 3>{"", "{PAGE}", ""}));
    EXPECT_EQ(options.footer, (std::array<QString, 3>{"a", "b", "c"}));
    EXPECT_EQ(options.perSheet, PagesPerSheet::Four);
}

TEST(PrintCommandTest, PrintsThePagesOnTheChosenPaperTurnedAndSharedOnSheets)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("long.rtf"), 300);
    // The fake service is given only a sheet here; the job settings and pages it records are read
    // after each run.
    FakePrinting fake(FakePrinting::sheet(QSize(800, 1100), 100));
    ScopedService<Printing> guard(&Services::printing, &fake);

    struct Case {
        QStringList options;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    };
    // The page count of the plain one-per-sheet job, kept to compare with the four-up run.
    std::size_t onePerSheet = 0;
    for (const Case& c : {Case{{}, QPageSize::A4, QPageLayout::Portrait},
                          Case{{"--paper", "Letter", "--landscape"}, QPageSize::Letter, QPageLayout::Landscape},
                          Case{{"--per-sheet", "4"}, QPageSize::A4, QPageLayout::Portrait}}) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        ASSERT_EQ(runPrintCommand(QStringList{"--print", in} + c.options), 0);
        EXPECT_EQ(fake.lastJobSettings().paperSize.id(), c.paper);
        EXPECT_EQ(fake.lastJobSettings().orientation, c.orientation);
        // Only the case without options records its page count.
        if (c.options.isEmpty())
            onePerSheet = fake.pages().size();
    }
    // The four-up job needs a quarter of the sheets, rounded up.
    EXPECT_GE(onePerSheet, 4u);
    // By now fake.pages() holds the last job, the four-up one. For example, 9 pages give (9 + 3) /
    // 4 = 3 sheets.
    EXPECT_EQ(fake.pages().size(), (onePerSheet + 3) / 4);
}

TEST(PrintCommandTest, TheDocumentsOwnPageIsTheDefaultAndOptionsOverrideIt)
{
    QTemporaryDir dir;
    // A5 turned to landscape, as LibreOffice writes it.
    const QString in = dir.filePath(QStringLiteral("a5.rtf"));
    // Paper sizes in RTF are in twips: 11909 by 8391 is about 210 by 148 mm. The \landscape flag
    // turns the page.
    writeBytes(in, "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\paperw11909\\paperh8391\\margl864\\margr864"
                   "\\margt720\\margb720\\landscape\\f0\\fs22 Text on A5.\\par}");
    FakePrinting fake(FakePrinting::sheet(QSize(800, 1100), 100));
    ScopedService<Printing> guard(&Services::printing, &fake);

    struct Case {
        QStringList options;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    };
    // With no options, both size and orientation come from the document. --paper Letter replaces
    // only the size, so the page stays landscape.
    for (const Case& c : {Case{{}, QPageSize::A5, QPageLayout::Landscape},
                          Case{{"--paper", "Letter"}, QPageSize::Letter, QPageLayout::Landscape}}) {
        SCOPED_TRACE(c.options.join(u' ').toStdString());
        ASSERT_EQ(runPrintCommand(QStringList{"--print", in} + c.options), 0);
        EXPECT_EQ(fake.lastJobSettings().paperSize.id(), c.paper);
        EXPECT_EQ(fake.lastJobSettings().orientation, c.orientation);
    }
}

TEST(PrintCommandTest, HeaderAndFooterShowOnEveryPrintedPage)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("report.rtf"), 120);
    const QString out = dir.filePath(QStringLiteral("report.pdf"));
    QtPrinting system;
    ScopedService<Printing> guard(&Services::printing, &system);

    // The header's three bar-separated parts fill the left, middle and right slots. The footer's
    // middle part expands {PAGE} and {NUMPAGES} per page.
    ASSERT_EQ(runPrintCommand({"--print", in, "--to", out, "--header", "Quarterly|report.rtf|",
                               "--footer", "|Page {PAGE} of {NUMPAGES}|"}),
              0);

    // SkipEmptyParts drops the empty piece after the final form feed, so the list size equals the
    // page count.
    const QStringList pages = pdfText(out).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString& page = pages.at(i);
        EXPECT_TRUE(page.contains(QStringLiteral("Quarterly"))) << page.left(300).toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("report.rtf")));
        // For example, the second of four pages must read "Page 2 of 4".
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())));
    }
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Paragraph 0 holds")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Paragraph 119 holds")));
}

TEST(PrintCommandTest, TheProgramPrintsIntoAPdfWithoutADisplay)
{
    QTemporaryDir dir;
    const QString in = writeRtf(dir, QStringLiteral("report.rtf"), 5);
    const QString out = dir.filePath(QStringLiteral("report.pdf"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY and a forced QT_QPA_PLATFORM, the child gets no window system from the
    // environment, yet printing to a PDF must still succeed.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SCRIVOLT_BINARY),
                  {QStringLiteral("--print"), in, QStringLiteral("--to"), out});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(readAll(out).startsWith("%PDF-"));
}

} // namespace
} // namespace scrivolt
