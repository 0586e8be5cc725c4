// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Printer.h"

#include "FileSizeLimit.h"
#include "MarkedPages.h"
#include "TestSupport.h"
#include "desktop/QtPrinting.h"
#include "support/FakePrinting.h"
#include "support/ScopedService.h"
#include "support/ScriptedPrompts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace scrivolt {
namespace {

using test::inkOf;
using test::MarkedPages;
using testing::ElementsAre;
using testing::IsEmpty;

// An A4 printer at 300 dots per inch with the unprintable margins of the fixed sheet.
PrinterMetrics a4Printer()
{
    PrinterMetrics metrics = noPrinterMetrics();
    metrics.noPrinter = false;
    return metrics;
}

class PrinterTest : public testing::Test {
protected:
    FakePrinting m_backEnd{a4Printer(), {"Office", "Hall"}};
    ScopedService<Printing> m_printingGuard{&Services::printing, &m_backEnd};
    ScriptedPrompts m_prompts;
    ScopedService<Prompts> m_promptsGuard{&Services::prompts, &m_prompts};
};

TEST_F(PrinterTest, WithoutPrinterSettingsReadDefaultsIgnoreWritesAndNothingPrints)
{
    FakePrinting none(noPrinterMetrics(), {});
    ScopedService<Printing> guard(&Services::printing, &none);
    PrintJobSettings stored;
    stored.copies = 3;
    stored.collate = true;
    stored.printQuality = -4;
    none.setSettings(stored);

    Printer printer;
    EXPECT_FALSE(printer.collate());
    EXPECT_EQ(printer.duplex(), Duplex::Simplex);
    EXPECT_EQ(printer.printCopies(), 1);
    EXPECT_EQ(printer.printColor(), PrintColor::Color);
    EXPECT_EQ(printer.ditherType(), DitherType::None);
    EXPECT_EQ(printer.printQuality(), PrintQuality::Medium);
    EXPECT_EQ(printer.title(), "<document>");
    EXPECT_EQ(printer.printerIndex(), -1);
    EXPECT_EQ(printer.info().metrics().physical, QSize(2481, 3507));

    printer.setPrintCopies(7);
    printer.setDuplex(Duplex::Vertical);
    printer.setPrintColor(PrintColor::Monochrome);
    EXPECT_EQ(none.settings().copies, 3);
    EXPECT_FALSE(none.settings().duplex.has_value());
    EXPECT_FALSE(none.settings().colorMode.has_value());

    int before = 0;
    QObject::connect(&printer, &Printer::beforePrint, [&] { ++before; });
    m_prompts.expectMessage(MessageResult::Ok);
    MarkedPages pages(3);
    EXPECT_FALSE(printer.print(pages));
    ASSERT_EQ(m_prompts.records().size(), 1);
    EXPECT_EQ(m_prompts.records()[0].text, "Unable to print... No Printer available.");
    EXPECT_EQ(m_prompts.records()[0].buttons, MessageButtons::Ok);
    EXPECT_THAT(m_prompts.problems(), IsEmpty());
    EXPECT_THAT(pages.drawn, IsEmpty());
    EXPECT_THAT(pages.progress, IsEmpty());
    EXPECT_EQ(before, 0);
    EXPECT_EQ(none.jobsBegun(), 0);
}

// Each property written lands in the back end's job settings as `check` describes.
TEST_F(PrinterTest, PropertiesWriteTheMatchingJobSettings)
{
    struct Case {
        const char* name;
        std::function<void(Printer&)> write;
        std::function<bool(const PrintJobSettings&)> check;
    };
    const Case cases[] = {
        {"collate on", [](Printer& p) { p.setCollate(true); },
         [](const PrintJobSettings& s) { return s.collate == true; }},
        {"collate off", [](Printer& p) { p.setCollate(false); },
         [](const PrintJobSettings& s) { return s.collate == false; }},
        {"simplex", [](Printer& p) { p.setDuplex(Duplex::Simplex); },
         [](const PrintJobSettings& s) { return s.duplex == DuplexMode::None; }},
        {"horizontal duplex", [](Printer& p) { p.setDuplex(Duplex::Horizontal); },
         [](const PrintJobSettings& s) { return s.duplex == DuplexMode::ShortSide; }},
        {"vertical duplex", [](Printer& p) { p.setDuplex(Duplex::Vertical); },
         [](const PrintJobSettings& s) { return s.duplex == DuplexMode::LongSide; }},
        {"colour", [](Printer& p) { p.setPrintColor(PrintColor::Color); },
         [](const PrintJobSettings& s) { return s.colorMode == ColorMode::Color; }},
        {"monochrome", [](Printer& p) { p.setPrintColor(PrintColor::Monochrome); },
         [](const PrintJobSettings& s) { return s.colorMode == ColorMode::GrayScale; }},
        {"copies", [](Printer& p) { p.setPrintCopies(12); },
         [](const PrintJobSettings& s) { return s.copies == 12; }},
        {"copies past the 16-bit field", [](Printer& p) { p.setPrintCopies(70000); },
         [](const PrintJobSettings& s) { return s.copies == 32767; }},
        {"no copies", [](Printer& p) { p.setPrintCopies(0); },
         [](const PrintJobSettings& s) { return s.copies == 1; }},
        {"draft", [](Printer& p) { p.setPrintQuality(PrintQuality::Draft); },
         [](const PrintJobSettings& s) { return s.printQuality == -1; }},
        {"low", [](Printer& p) { p.setPrintQuality(PrintQuality::Low); },
         [](const PrintJobSettings& s) { return s.printQuality == -2; }},
        {"medium", [](Printer& p) { p.setPrintQuality(PrintQuality::Medium); },
         [](const PrintJobSettings& s) { return s.printQuality == -3; }},
        {"high", [](Printer& p) { p.setPrintQuality(PrintQuality::High); },
         [](const PrintJobSettings& s) { return s.printQuality == -4; }},
        {"no dithering", [](Printer& p) { p.setDitherType(DitherType::None); },
         [](const PrintJobSettings& s) { return s.ditherType == 1; }},
        {"coarse", [](Printer& p) { p.setDitherType(DitherType::Coarse); },
         [](const PrintJobSettings& s) { return s.ditherType == 2; }},
        {"fine", [](Printer& p) { p.setDitherType(DitherType::Fine); },
         [](const PrintJobSettings& s) { return s.ditherType == 3; }},
        {"line art", [](Printer& p) { p.setDitherType(DitherType::LineArt); },
         [](const PrintJobSettings& s) { return s.ditherType == 4; }},
        {"grey scale", [](Printer& p) { p.setDitherType(DitherType::GrayScale); },
         [](const PrintJobSettings& s) { return s.ditherType == 10; }},
    };
    for (const Case& c : cases) {
        m_backEnd.setSettings({});
        Printer printer;
        c.write(printer);
        EXPECT_TRUE(c.check(m_backEnd.settings())) << c.name;
    }
}

TEST_F(PrinterTest, JobSettingsReadBackByTheirRules)
{
    struct Case {
        const char* name;
        std::function<void(PrintJobSettings&)> set;
        std::function<bool(const Printer&)> check;
    };
    const Case cases[] = {
        {"collate", [](PrintJobSettings& s) { s.collate = true; },
         [](const Printer& p) { return p.collate(); }},
        {"long side", [](PrintJobSettings& s) { s.duplex = DuplexMode::LongSide; },
         [](const Printer& p) { return p.duplex() == Duplex::Vertical; }},
        {"short side", [](PrintJobSettings& s) { s.duplex = DuplexMode::ShortSide; },
         [](const Printer& p) { return p.duplex() == Duplex::Horizontal; }},
        {"grey", [](PrintJobSettings& s) { s.colorMode = ColorMode::GrayScale; },
         [](const Printer& p) { return p.printColor() == PrintColor::Monochrome; }},
        {"copies", [](PrintJobSettings& s) { s.copies = 4; },
         [](const Printer& p) { return p.printCopies() == 4; }},
        {"high", [](PrintJobSettings& s) { s.printQuality = -4; },
         [](const Printer& p) { return p.printQuality() == PrintQuality::High; }},
        {"low", [](PrintJobSettings& s) { s.printQuality = -2; },
         [](const Printer& p) { return p.printQuality() == PrintQuality::Low; }},
        {"draft", [](PrintJobSettings& s) { s.printQuality = -1; },
         [](const Printer& p) { return p.printQuality() == PrintQuality::Draft; }},
        {"a resolution is medium", [](PrintJobSettings& s) { s.printQuality = 600; },
         [](const Printer& p) { return p.printQuality() == PrintQuality::Medium; }},
        {"coarse", [](PrintJobSettings& s) { s.ditherType = 2; },
         [](const Printer& p) { return p.ditherType() == DitherType::Coarse; }},
        {"grey scale", [](PrintJobSettings& s) { s.ditherType = 10; },
         [](const Printer& p) { return p.ditherType() == DitherType::GrayScale; }},
        {"unknown dithering", [](PrintJobSettings& s) { s.ditherType = 7; },
         [](const Printer& p) { return p.ditherType() == DitherType::None; }},
    };
    for (const Case& c : cases) {
        PrintJobSettings settings;
        c.set(settings);
        m_backEnd.setSettings(settings);
        const Printer printer;
        EXPECT_TRUE(c.check(printer)) << c.name;
    }
}

TEST_F(PrinterTest, SettingsTheJobLeavesOpenReadAsTheCurrentPrintersDefaults)
{
    PrintJobSettings defaults;
    defaults.collate = true;
    defaults.duplex = DuplexMode::LongSide;
    defaults.colorMode = ColorMode::GrayScale;
    m_backEnd.setPrinterDefaults(defaults);
    const Printer printer;
    EXPECT_TRUE(printer.collate());
    EXPECT_EQ(printer.duplex(), Duplex::Vertical);
    EXPECT_EQ(printer.printColor(), PrintColor::Monochrome);
}

TEST_F(PrinterTest, SelectingAPrinterResetsItsSettingsRemeasuresAndTellsListeners)
{
    PrintJobSettings defaults;
    defaults.duplex = DuplexMode::ShortSide;
    m_backEnd.setPrinterDefaults(defaults);
    Printer printer;
    printer.setPrintCopies(5);
    int changes = 0;
    QObject::connect(&printer, &Printer::printerChanged, [&] { ++changes; });

    EXPECT_EQ(printer.printers(), QStringList({"Office", "Hall"}));
    EXPECT_EQ(printer.printerIndex(), 0);
    printer.selectPrinter(1);
    EXPECT_EQ(printer.printerIndex(), 1);
    EXPECT_EQ(m_backEnd.settings().printerName, "Hall");
    EXPECT_EQ(printer.printCopies(), 1);
    EXPECT_EQ(printer.duplex(), Duplex::Horizontal);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(printer.selectPrinter(2), std::out_of_range);
}

TEST(PaperCodeTest, PaperSizesAskForThePlatformPaperNumbers)
{
    // Positions in the page model's list: 0 A3 ... 21 Executive.
    const std::pair<int, int> cases[] = {
        {0, 8},   {1, 9},   {2, 11},  {3, 70},  {4, 13},  {5, 28},  {6, -1},  {7, -1},
        {8, 5},   {9, 1},   {10, -1}, {11, 12}, {12, -1}, {13, -1}, {14, 19}, {15, 20},
        {16, 21}, {17, 22}, {18, 23}, {19, 3},  {20, 4},  {21, 7},  {22, -1}, {-1, -1},
    };
    for (const auto& [paper, code] : cases)
        EXPECT_EQ(paperCode(paper), code) << paper;
    // QPageSize knows the numbers as Windows ids.
    EXPECT_EQ(QPageSize::id(paperCode(1)), QPageSize::A4);
    EXPECT_EQ(QPageSize::id(paperCode(9)), QPageSize::Letter);
    EXPECT_EQ(QPageSize::id(paperCode(3)), QPageSize::A6);
}

TEST(SheetPlacementTest, TwoPagesShareAnA4SheetAtSeventyPercentAndFourAtFortyNine)
{
    const QSize landscape(3507, 2481);
    const QSize portrait(2481, 3507);
    struct Case {
        PagesPerSheet perSheet;
        int slot;
        QSize sheet;
        Orientation orientation;
        QRect area;
        int scale;
    };
    const Case cases[] = {
        {PagesPerSheet::One, 3, portrait, Orientation::Portrait, QRect(0, 0, 2481, 3507), 100},
        {PagesPerSheet::Two, 1, landscape, Orientation::Landscape, QRect(0, 0, 1753, 2481), 70},
        {PagesPerSheet::Two, 2, landscape, Orientation::Landscape, QRect(1753, 0, 1754, 2481), 70},
        {PagesPerSheet::Two, 5, landscape, Orientation::Landscape, QRect(0, 0, 1753, 2481), 70},
        {PagesPerSheet::Two, 1, portrait, Orientation::Portrait, QRect(0, 0, 2481, 1753), 70},
        {PagesPerSheet::Two, 2, portrait, Orientation::Portrait, QRect(0, 1753, 2481, 1754), 70},
        {PagesPerSheet::Four, 1, portrait, Orientation::Portrait, QRect(0, 0, 1240, 1753), 49},
        {PagesPerSheet::Four, 2, portrait, Orientation::Portrait, QRect(1240, 0, 1241, 1753), 49},
        {PagesPerSheet::Four, 3, portrait, Orientation::Portrait, QRect(0, 1753, 1240, 1754), 49},
        {PagesPerSheet::Four, 4, portrait, Orientation::Portrait, QRect(1240, 1753, 1241, 1754), 49},
        {PagesPerSheet::Four, 5, portrait, Orientation::Portrait, QRect(0, 0, 1240, 1753), 49},
    };
    for (const Case& c : cases) {
        const SheetPlacement placement = sheetPlacement(c.perSheet, c.slot, c.sheet, c.orientation);
        EXPECT_EQ(placement.area, c.area) << int(c.perSheet) << " slot " << c.slot;
        EXPECT_EQ(placement.scale, c.scale) << int(c.perSheet) << " slot " << c.slot;
    }
}

// Five portrait A4 pages on the fake A4 printer: each page's one-inch mark must land on
// the expected sheet, at the expected place of the printable area, at the slot's scale.
TEST_F(PrinterTest, FivePagesLandOnTheirSheetsAtOneTwoAndFourPerSheet)
{
    struct Mark {
        int page;
        int sheet;
        QRect ink; // in the sheet's printable area
    };
    struct Case {
        PagesPerSheet perSheet;
        int sheets;
        QSize sheetSize;
        std::vector<Mark> marks;
    };
    // One per sheet: the inch at 300 dpi, less the margins 65 (left) and 50 (top). Two per
    // sheet: a landscape sheet, margins left 50 and top 58, 70 %, second half from 1753.
    // Four: 49 %, quarters from 1240 and 1753.
    const Case cases[] = {
        {PagesPerSheet::One, 5, QSize(2358, 3407),
         {{1, 0, QRect(235, 250, 300, 300)}, {3, 2, QRect(235, 250, 300, 300)},
          {5, 4, QRect(235, 250, 300, 300)}}},
        {PagesPerSheet::Two, 3, QSize(3407, 2358),
         {{1, 0, QRect(160, 152, 210, 210)}, {2, 0, QRect(1913, 152, 210, 210)},
          {3, 1, QRect(160, 152, 210, 210)}, {4, 1, QRect(1913, 152, 210, 210)},
          {5, 2, QRect(160, 152, 210, 210)}}},
        {PagesPerSheet::Four, 2, QSize(2358, 3407),
         {{1, 0, QRect(82, 97, 147, 147)}, {2, 0, QRect(1322, 97, 147, 147)},
          {3, 0, QRect(82, 1850, 147, 147)}, {4, 0, QRect(1322, 1850, 147, 147)},
          {5, 1, QRect(82, 97, 147, 147)}}},
    };
    for (const Case& c : cases) {
        const int perSheet = int(c.perSheet);
        MarkedPages pages(5);
        pages.perSheet = c.perSheet;
        Printer printer;
        ASSERT_TRUE(printer.print(pages)) << perSheet;
        ASSERT_EQ(int(m_backEnd.pages().size()), c.sheets) << perSheet;
        EXPECT_EQ(m_backEnd.pages()[0].size(), c.sheetSize) << perSheet;
        for (const Mark& mark : c.marks) {
            const QImage& sheet = m_backEnd.pages()[std::size_t(mark.sheet)];
            EXPECT_EQ(inkOf(sheet, MarkedPages::colorOf(mark.page)), mark.ink)
                << perSheet << " per sheet, page " << mark.page;
        }
        // No page reaches a sheet it does not belong on.
        if (c.perSheet == PagesPerSheet::Two) {
            EXPECT_TRUE(inkOf(m_backEnd.pages()[2], MarkedPages::colorOf(4)).isEmpty());
        }
        EXPECT_THAT(pages.drawn, ElementsAre(1, 2, 3, 4, 5));
        EXPECT_EQ(m_backEnd.jobsEnded(), m_backEnd.jobsBegun());
    }
}

TEST_F(PrinterTest, RangePrintsForwardsOrBackwardsWithProgressAfterEachPage)
{
    MarkedPages pages(4);
    Printer printer;
    ASSERT_TRUE(printer.printRange(pages, 3, 1));
    EXPECT_THAT(pages.drawn, ElementsAre(3, 2, 1));
    EXPECT_THAT(pages.progress, ElementsAre(std::pair(1, 3), std::pair(2, 3), std::pair(3, 3)));
    EXPECT_EQ(m_backEnd.pages().size(), 3u);
    EXPECT_EQ(pages.batchesClosed, 0);

    pages.drawn.clear();
    ASSERT_TRUE(printer.printRange(pages, 2, 4));
    EXPECT_THAT(pages.drawn, ElementsAre(2, 3, 4));

    pages.drawn.clear();
    pages.current = 3;
    ASSERT_TRUE(printer.printCurrentPage(pages));
    EXPECT_THAT(pages.drawn, ElementsAre(3));

    // Everything prints inside one batch of the pages.
    pages.drawn.clear();
    ASSERT_TRUE(printer.print(pages));
    EXPECT_THAT(pages.drawn, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(pages.updates, 0);
    EXPECT_EQ(pages.batchesClosed, 1);
    EXPECT_THAT(pages.resolutions.back(), std::pair(300, 300));

    EXPECT_THROW(printer.printRange(pages, 4, 5), std::out_of_range);
    EXPECT_EQ(m_backEnd.jobsBegun(), 4);
}

TEST_F(PrinterTest, JobTakesTitleOrientationAndPaperFromThePages)
{
    MarkedPages pages(2, QSizeF(11, 8.5));
    pages.paper = 9; // Letter
    Printer printer;
    printer.setTitle(QStringLiteral("Report"));
    ASSERT_TRUE(printer.print(pages));
    EXPECT_EQ(m_backEnd.lastTitle(), "Report");
    EXPECT_EQ(m_backEnd.lastJobSettings().orientation, QPageLayout::Landscape);
    EXPECT_EQ(m_backEnd.lastJobSettings().paperSize.id(), QPageSize::Letter);
    EXPECT_EQ(printer.orientation(), Orientation::Landscape);
    // The paper stays chosen; the turned sheet does not outlast the job.
    EXPECT_EQ(m_backEnd.settings().paperSize.id(), QPageSize::Letter);
    EXPECT_EQ(m_backEnd.settings().orientation, QPageLayout::Portrait);

    // A paper without a number leaves the printer's paper alone.
    MarkedPages custom(1);
    custom.paper = 10;
    ASSERT_TRUE(printer.print(custom));
    EXPECT_EQ(m_backEnd.lastJobSettings().paperSize.id(), QPageSize::Letter);
    EXPECT_EQ(m_backEnd.lastJobSettings().orientation, QPageLayout::Portrait);
}

TEST_F(PrinterTest, ClippedMarginsCutThePageAtItsMarginsEvenWhenScaled)
{
    for (const PagesPerSheet perSheet : {PagesPerSheet::One, PagesPerSheet::Four}) {
        MarkedPages pages(1);
        pages.perSheet = perSheet;
        pages.fillWholePage = true;
        pages.clip = true;
        pages.margins = QMarginsF(1, 0.5, 2, 1.5);
        Printer printer;
        ASSERT_TRUE(printer.print(pages));
        ASSERT_EQ(m_backEnd.pages().size(), 1u);
        // Page dots: 300, 150 to round(300 × 6.27) = 1881, round(300 × 10.19) = 3057.
        const QRect clip = perSheet == PagesPerSheet::One
            ? QRect(QPoint(300, 150), QPoint(1880, 3056)).translated(-65, -50)
            : QRect(QPoint(147, 74), QPoint(921, 1497)).translated(-65, -50);
        const QRect ink = inkOf(m_backEnd.pages()[0], Qt::black) | inkOf(m_backEnd.pages()[0], Qt::red);
        EXPECT_LE(std::abs(ink.left() - clip.left()), 1) << int(perSheet);
        EXPECT_LE(std::abs(ink.top() - clip.top()), 1) << int(perSheet);
        EXPECT_LE(std::abs(ink.right() - clip.right()), 1) << int(perSheet);
        EXPECT_LE(std::abs(ink.bottom() - clip.bottom()), 1) << int(perSheet);
    }

    // Without the clip the page is cut only at the sheet: ink reaches the printable edge.
    MarkedPages unclipped(1);
    unclipped.fillWholePage = true;
    Printer printer;
    ASSERT_TRUE(printer.print(unclipped));
    EXPECT_EQ(inkOf(m_backEnd.pages()[0], Qt::black).topLeft(), QPoint(0, 0));
}

TEST_F(PrinterTest, HandlersSurroundTheJobAndMayChangeThePrinter)
{
    Printer printer;
    QStringList events;
    QObject::connect(&printer, &Printer::beforePrint, [&] {
        events << "before";
        PrintJobSettings settings = m_backEnd.settings();
        settings.printerName = QStringLiteral("Hall");
        m_backEnd.setSettings(settings);
    });
    QObject::connect(&printer, &Printer::afterPrint, [&] { events << "after"; });
    QObject::connect(&printer, &Printer::printerChanged, [&] { events << "changed"; });
    MarkedPages pages(1);
    ASSERT_TRUE(printer.print(pages));
    EXPECT_EQ(events, QStringList({"before", "changed", "after"}));
    EXPECT_EQ(m_backEnd.lastJobSettings().printerName, "Hall");
    EXPECT_FALSE(printer.printing());
}

TEST_F(PrinterTest, PageThatFailsAbandonsTheJobAndReportsTheFailure)
{
    MarkedPages pages(4);
    pages.failOnPage = 2;
    Printer printer;
    int after = 0;
    QObject::connect(&printer, &Printer::afterPrint, [&] { ++after; });
    EXPECT_THROW(printer.print(pages), std::runtime_error);
    EXPECT_THAT(pages.drawn, ElementsAre(1, 2));
    EXPECT_THAT(pages.progress, ElementsAre(std::pair(1, 4)));
    EXPECT_EQ(m_backEnd.jobsAborted(), 1);
    EXPECT_EQ(m_backEnd.jobsEnded(), 0);
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(after, 1);
    EXPECT_EQ(pages.updates, 0);

    // The printer is ready for the next job.
    pages.failOnPage = 0;
    EXPECT_TRUE(printer.printRange(pages, 1, 1));
}

// Pages that write a line of text where the one-inch marks go, so that the PDF's text
// shows which page went where.
class TextPages : public MarkedPages {
public:
    using MarkedPages::MarkedPages;
    void drawPage(int page, QPainter& painter, int ppiX, int ppiY) override
    {
        drawn.push_back(page);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(24);
        painter.setFont(QFont(font, painter.device()));
        painter.drawText(ppiX, ppiY, QStringLiteral("Page%1mark").arg(page));
    }
};

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PrinterPdfTest, PrintsSheetsIntoAPdfFileThroughTheBackEnd)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "poppler-utils are not installed";
    }
    // Each text of the first sheet with where it starts on the physical sheet, in points:
    // one inch into the page, at 70 % in the halves of a landscape sheet (the second half
    // from 1753 dots).
    struct Case {
        PagesPerSheet perSheet;
        int paper;
        QString pages;
        QString size;
        std::vector<std::pair<QString, double>> firstSheet;
    };
    const Case cases[] = {
        {PagesPerSheet::Two, 1, "3", "842 x 595 pts (A4)",
         {{"Page1mark", 210 * 0.24}, {"Page2mark", (1753 + 210) * 0.24}}},
        {PagesPerSheet::One, 9, "5", "612 x 792 pts (letter)", {{"Page1mark", 72}}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
        QtPrinting backEnd;
        PrintJobSettings settings;
        settings.outputFile = path;
        backEnd.setSettings(settings);
        ScopedService<Printing> guard(&Services::printing, &backEnd);

        TextPages pages(5);
        pages.perSheet = c.perSheet;
        pages.paper = c.paper;
        Printer printer;
        ASSERT_TRUE(printer.print(pages));

        const QString info = run(QStringLiteral("pdfinfo"), {path});
        EXPECT_THAT(info.toStdString(), testing::ContainsRegex("Pages: +" + c.pages.toStdString()));
        EXPECT_THAT(info.toStdString(), testing::HasSubstr(c.size.toStdString()));
        const QString first =
            run(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", path, "-"});
        for (const auto& [text, left] : c.firstSheet) {
            const QRegularExpressionMatch word =
                QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>%1<").arg(text)).match(first);
            ASSERT_TRUE(word.hasMatch()) << first.toStdString();
            // Glyphs start a little inside their advance.
            EXPECT_NEAR(word.captured(1).toDouble(), left, 2.5) << text.toStdString();
        }
        EXPECT_FALSE(first.contains(QStringLiteral("Page3mark")));
        const QString all = run(QStringLiteral("pdftotext"), {path, "-"});
        EXPECT_TRUE(all.contains(QStringLiteral("Page5mark")));
    }
}

TEST(PrinterPdfTest, FullDiskFailsTheJobAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    ASSERT_TRUE(test::writeFile(path, "the previous file"));
    QtPrinting backEnd;
    PrintJobSettings settings;
    settings.outputFile = path;
    backEnd.setSettings(settings);
    ScopedService<Printing> guard(&Services::printing, &backEnd);

    TextPages pages(400);
    Printer printer;
    {
        const test::FileSizeLimit limit(20000);
        EXPECT_THROW(printer.print(pages), PrintError);
    }
    // The disk filled up half-way, not at the start.
    EXPECT_GT(pages.drawn.size(), 1u);
    EXPECT_LT(pages.drawn.size(), 400u);
    EXPECT_FALSE(printer.printing());
    EXPECT_FALSE(backEnd.printing());
    EXPECT_EQ(test::readFile(path), "the previous file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"old.pdf"}));
}

} // namespace
} // namespace scrivolt
