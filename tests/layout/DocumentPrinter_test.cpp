// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "PageInk.h"
#include "layout/DocumentPrinter.h"

#include "layout/RangeFormatter.h"
#include "platform/Printing.h"
#include "support/FakePrinting.h"

#include <QImage>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using test::inkBounds;

// Large enough for the default printing rectangle, small enough to keep pages cheap.
const QSize kPrintable(1400, 2000);

// Each paragraph is a numbered label and a phrase repeated four times, about 140 characters;
// blocks go between paragraphs, not after the last one.
void fillProse(QTextDocument& document, int paragraphs)
{
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Paragraph %1: ").arg(i)
                          + QStringLiteral("words that wrap across the line ").repeated(4));
    }
}

TEST(DocumentPrinterTest, EmptyDocumentPrintsOneEmptyPage)
{
    QTextDocument document;
    // The fake printer keeps each page as an image, with the job's title and counts checked below.
    FakePrinting printer(FakePrinting::sheet(kPrintable, 300));
    printDocument(document, QStringLiteral("empty.rtf"), kDefaultPrintPageRect, printer);
    ASSERT_EQ(printer.pages().size(), 1u);
    // A null ink rectangle means every pixel of the page is white.
    EXPECT_TRUE(inkBounds(printer.pages()[0]).isNull());
    EXPECT_EQ(printer.lastTitle(), QStringLiteral("empty.rtf"));
    EXPECT_EQ(printer.jobsBegun(), 1);
    EXPECT_EQ(printer.jobsEnded(), 1);
}

TEST(DocumentPrinterTest, PrintsOnePagePerRangeInsideThePrintingRectangle)
{
    QTextDocument document;
    fillProse(document, 12);
    // At 600 dpi the default rectangle is under two by three inches: several pages.
    const int dpi = 600;
    FakePrinting printer(FakePrinting::sheet(kPrintable, dpi));
    printDocument(document, QStringLiteral("doc"), kDefaultPrintPageRect, printer);

    // The same pages as a measuring chain over the same area.
    RangeFormatter formatter(document);
    const QRect area = printAreaTwips(kDefaultPrintPageRect, printer);
    std::size_t pages = 1;
    for (int p = 0;; ++pages) {
        // Each call lays out from p into the area and returns where the next page starts; pages
        // counts the calls, because a range reaching the text's length ends the loop before the
        // increment.
        p = formatter.formatRange(nullptr, dpi, area, area, p, -1, false);
        if (p >= formatter.textLength())
            break;
    }
    ASSERT_GT(pages, 1u);
    ASSERT_EQ(printer.pages().size(), pages);
    for (const QImage& page : printer.pages()) {
        const QRect ink = inkBounds(page);
        ASSERT_FALSE(ink.isNull());
        // Ink is measured in the page's dots, the same units as the default printing rectangle.
        EXPECT_TRUE(kDefaultPrintPageRect.contains(ink))
            << ink.left() << "," << ink.top() << " " << ink.right() << "," << ink.bottom();
    }
    EXPECT_EQ(printer.jobsEnded(), 1);
}

TEST(DocumentPrinterTest, EmptyPrintingRectangleUsesTheWholePrintableArea)
{
    QTextDocument document;
    fillProse(document, 3);
    FakePrinting printer(FakePrinting::sheet(kPrintable, 300));
    // An empty rectangle yields the whole printable area in twips: 1400 x 1440 / 300 = 6720 wide
    // and 2000 x 1440 / 300 = 9600 tall.
    EXPECT_EQ(printAreaTwips(QRect(), printer), QRect(0, 0, 1400 * 1440 / 300, 2000 * 1440 / 300));
    printDocument(document, QStringLiteral("doc"), QRect(), printer);
    ASSERT_EQ(printer.pages().size(), 1u);
    const QRect ink = inkBounds(printer.pages()[0]);
    // Text then starts near the top-left corner and runs across most of the 1400-dot width.
    EXPECT_LT(ink.left(), 20);
    EXPECT_LT(ink.top(), 40);
    EXPECT_GT(ink.right(), 1200);
}

TEST(DocumentPrinterTest, AreaEdgesConvertAtThePrintersResolution)
{
    struct Case {
        int dpi;
        QRect expected;
    };
    // Each edge is dots x 1440 / dpi, dropping the remainder: 1308 x 1440 / 600 = 3139.
    for (const Case& c : {Case{600, QRect(432, 432, 3139 - 432, 4617 - 432)},
                          Case{300, QRect(864, 864, 6278 - 864, 9235 - 864)},
                          Case{96, QRect(2700, 2700, 19620 - 2700, 28860 - 2700)}}) {
        // The default rectangle holds the same dots at every resolution, 180 to 1308 across and
        // 180 to 1924 down; only the conversion changes, e.g. 180 x 1440 / 96 = 2700 and 1924 x
        // 1440 / 300 = 9235.2, kept as 9235.
        FakePrinting printer(FakePrinting::sheet(kPrintable, c.dpi));
        EXPECT_EQ(printAreaTwips(kDefaultPrintPageRect, printer), c.expected) << c.dpi;
    }
}

TEST(DocumentPrinterTest, MarginsKeepTheirDistanceFromTheSheetsEdgesOnThePrintableArea)
{
    // The sheet that stands in for a missing printer: A4 at 300 dpi with unprintable
    // margins of 65, 50, 58 and 50 dots; 26 mm are 307 dots.
    const PrinterMetrics a4 = noPrinterMetrics();
    struct Case {
        PrintMargins margins;
        QRect expected;
    };
    for (const Case& c : {
             // 26 mm on each side, moved into printable-area coordinates by the unprintable
             // margins of 65 and 50 dots: left 242, top 257, right 2108 and bottom 3149, inclusive
             // after the final -1.
             Case{{}, QRect(QPoint(307 - 65, 307 - 50), QPoint(2481 - 307 - 65 - 1, 3507 - 307 - 50 - 1))},
             // Inside the unprintable margins the printable area's edge holds.
             Case{{0, 2, 0, 1}, QRect(QPoint(0, 0), a4.printable)},
             // Margins that leave no room give the whole printable area, not a sliver.
             Case{{150, 26, 26, 150}, QRect(QPoint(0, 0), a4.printable)},
             Case{{26, 110, 110, 26}, QRect(QPoint(0, 0), a4.printable)},
         }) {
        EXPECT_EQ(marginPrintPageRect(a4, c.margins), c.expected)
            << c.margins.top << " " << c.margins.left;
    }
}

TEST(DocumentPrinterTest, PrintingStaysInsideTheGivenPage)
{
    // One line taller than a printing rectangle 300 dots high.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat huge;
    huge.setFontPointSize(200);
    cursor.insertText(QStringLiteral("Tall"), huge);
    // At 200 points the single line is taller than this 300-dot-high rectangle, so it must be cut.
    const QRect rect(100, 100, 1200, 300);
    // characterCount includes the final paragraph separator, so one less is the text's length.
    const int length = document.characterCount() - 1;
    RangeFormatter formatter(document);

    FakePrinting onArea(FakePrinting::sheet(kPrintable, 300));
    printRange(formatter, QStringLiteral("doc"), rect, 0, length, onArea);
    ASSERT_EQ(onArea.pages().size(), 1u);
    const QRect inArea = inkBounds(onArea.pages()[0]);
    ASSERT_FALSE(inArea.isNull());
    // Nothing is drawn below the rectangle even though the line overflows it.
    EXPECT_LE(inArea.bottom(), rect.bottom());

    // A page that ends above the rectangle's bottom cuts the line at its own edge.
    const int pageBottom = 250;
    // The page edge must cut into the ink, or the second print would prove nothing.
    ASSERT_GT(inArea.bottom(), pageBottom);
    FakePrinting onPage(FakePrinting::sheet(kPrintable, 300));
    printRange(formatter, QStringLiteral("doc"), rect, QRect(0, 0, kPrintable.width(), pageBottom), 0,
               length, onPage);
    ASSERT_EQ(onPage.pages().size(), 1u);
    const QRect inPage = inkBounds(onPage.pages()[0]);
    // The line sits where it did before; only what lies below the page's bottom is lost.
    EXPECT_EQ(inPage.top(), inArea.top());
    EXPECT_LE(inPage.bottom(), pageBottom);
    // Printing a range leaves no formatting session open behind it.
    EXPECT_FALSE(formatter.hasSession());
}

TEST(DocumentPrinterTest, NoPrinterFailsWithoutStartingAJob)
{
    QTextDocument document;
    fillProse(document, 2);
    // Without printer metrics, printing must throw PrintError before any job begins.
    FakePrinting printer(noPrinterMetrics(), {});
    try {
        printDocument(document, QStringLiteral("doc"), kDefaultPrintPageRect, printer);
        FAIL() << "printing without a printer succeeded";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to print... No Printer available."));
    }
    EXPECT_EQ(printer.jobsBegun(), 0);
    EXPECT_TRUE(printer.pages().empty());
}

// A printer that refuses every further page and then cannot finish the job either.
class RefusingPrinter : public FakePrinting {
public:
    using FakePrinting::FakePrinting;
    // Every call throws, so the job fails when a second page is asked for; one page is drawn
    // first, as the count below shows.
    void newPage() override { throw PrintError(QStringLiteral("The printer refused a new page.")); }
    void endJob() override
    {
        FakePrinting::endJob();
        throw PrintError(QStringLiteral("The job could not be finished."));
    }
};

TEST(DocumentPrinterTest, AFailedPageAbortsTheJobAndReportsThatFailure)
{
    QTextDocument document;
    // 200 paragraphs need more than one page, so newPage is reached.
    fillProse(document, 200);
    RefusingPrinter printer(FakePrinting::sheet(kPrintable, 300));
    try {
        printDocument(document, QStringLiteral("doc"), kDefaultPrintPageRect, printer);
        FAIL() << "a refused page went unreported";
    } catch (const PrintError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The printer refused a new page."));
    }
    EXPECT_EQ(printer.jobsBegun(), 1);
    EXPECT_EQ(printer.jobsEnded(), 0);
    // The job is aborted, not ended, so the reported error is the refused page's and not the one
    // this printer's endJob would throw.
    EXPECT_EQ(printer.jobsAborted(), 1);
    EXPECT_FALSE(printer.printing());
    EXPECT_EQ(printer.pages().size(), 1u);
}

} // namespace
} // namespace scrivolt
