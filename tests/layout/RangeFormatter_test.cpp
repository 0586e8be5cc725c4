// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "PageInk.h"
#include "TestSupport.h"
#include "layout/RangeFormatter.h"

#include "document/TextModel.h"
#include "formats/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace scrivolt {
namespace {

using test::inkBounds;

// A small page, 4 by 5 inches with half-inch margins, keeps 600-dpi images small.
const QRect kPage(0, 0, 5760, 7200);
const QRect kArea(720, 720, 5760 - 2 * 720, 7200 - 2 * 720);

QTextCharFormat plainFormat()
{
    QTextCharFormat f = defaultCharFormat();
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(11);
    return f;
}

void appendParagraph(QTextCursor& cursor, const QString& text,
                     const QTextBlockFormat& block = QTextBlockFormat())
{
    if (cursor.document()->characterCount() > 1 || cursor.block().length() > 1)
        cursor.insertBlock(block, plainFormat());
    else
        cursor.setBlockFormat(block);
    cursor.insertText(text, plainFormat());
}

// Paragraphs of several wrapped lines each, so pages break inside paragraphs.
void fillProse(QTextDocument& document, int paragraphs)
{
    QTextCursor cursor(&document);
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    for (int i = 0; i < paragraphs; ++i)
        appendParagraph(cursor, QString::number(i) + QLatin1Char(' ') + words.repeated(3 + i % 7));
}

std::vector<int> chain(RangeFormatter& formatter, int dpi, const QRect& area, int from = 0,
                       int to = -1)
{
    std::vector<int> starts{from};
    const int end = to < 0 ? formatter.textLength() : to;
    for (;;) {
        const int next = formatter.formatRange(nullptr, dpi, area, kPage, starts.back(), to, false);
        if (next >= end)
            break;
        starts.push_back(next);
        if (starts.size() > 10000)
            break;
    }
    return starts;
}

QImage blankPage(QSize size, int dpi)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    return image;
}

QImage renderPage(RangeFormatter& formatter, int measureDpi, int renderDpi, int from,
                  int to = -1, const QRect& area = kArea, int* next = nullptr)
{
    QImage image = blankPage(QSize(kPage.width() * renderDpi / 1440,
                                   kPage.height() * renderDpi / 1440),
                             renderDpi);
    QPainter painter(&image);
    const int n = formatter.formatRange(&painter, measureDpi, area, kPage, from, to, true);
    if (next)
        *next = n;
    return image;
}

// Rows holding any pixel that is not white.
bool hasColor(const QImage& image, const std::function<bool(QColor)>& match)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (match(QColor(line[x])))
                return true;
        }
    }
    return false;
}

TEST(RangeFormatterTest, PagesChainWithoutGapsOrOverlapAtEveryMeasuringResolution)
{
    QTextDocument document;
    fillProse(document, 60);

    for (const int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        RangeFormatter formatter(document);
        const std::vector<int> starts = chain(formatter, dpi, kArea);
        ASSERT_GT(starts.size(), 3u);
        for (std::size_t i = 1; i < starts.size(); ++i)
            EXPECT_GT(starts[i], starts[i - 1]);
        // A second pass over the same session gives the same breaks.
        EXPECT_EQ(chain(formatter, dpi, kArea), starts);
        // The last page reaches the end: nothing is left over.
        EXPECT_GE(formatter.formatRange(nullptr, dpi, kArea, kPage, starts.back(), -1, false),
                  formatter.textLength());
    }
}

TEST(RangeFormatterTest, PlacesWholeLinesOnlyAndAtLeastOnePerCall)
{
    // Single-line paragraphs of one font: every page break must be a paragraph start,
    // and every full page holds the same number of lines.
    QTextDocument document;
    QTextCursor cursor(&document);
    std::set<int> lineStarts;
    for (int i = 0; i < 60; ++i) {
        appendParagraph(cursor, QStringLiteral("Line %1").arg(i));
        lineStarts.insert(cursor.block().position());
    }
    RangeFormatter formatter(document);
    // About seven and a half lines of 11-point text.
    const QRect area(720, 720, 4000, 7 * 253 + 120);
    const std::vector<int> starts = chain(formatter, 300, area);
    ASSERT_GT(starts.size(), 2u);
    std::vector<int> linesPerPage;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_TRUE(lineStarts.count(starts[i])) << starts[i];
        if (i + 1 < starts.size()) {
            const auto from = lineStarts.find(starts[i]);
            const auto to = lineStarts.find(starts[i + 1]);
            linesPerPage.push_back(int(std::distance(from, to)));
        }
    }
    for (const int n : linesPerPage)
        EXPECT_EQ(n, linesPerPage.front());
    EXPECT_GE(linesPerPage.front(), 6);

    // An area lower than one line still advances by exactly one line.
    const QRect sliver(720, 720, 4000, 1);
    const int second = *std::next(lineStarts.begin());
    EXPECT_EQ(formatter.formatRange(nullptr, 300, sliver, kPage, 0, -1, false), second);
}

TEST(RangeFormatterTest, ParagraphThatStartsAPageEndsTheRangeBeforeIt)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    appendParagraph(cursor, QStringLiteral("First page"));
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    appendParagraph(cursor, QStringLiteral("Second page"), breakBefore);
    const int secondStart = cursor.block().position();
    QTextBlockFormat breakAfter;
    breakAfter.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    appendParagraph(cursor, QStringLiteral("Still second page"), breakAfter);
    appendParagraph(cursor, QStringLiteral("Third page"));
    const int thirdStart = cursor.block().position();

    RangeFormatter formatter(document);
    EXPECT_EQ(chain(formatter, 300, kArea), (std::vector<int>{0, secondStart, thirdStart}));
}

TEST(RangeFormatterTest, TableRowMovesToTheNextPageWhole)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    appendParagraph(cursor, QStringLiteral("Before the table"));
    QTextTableFormat tableFormat;
    tableFormat.setBorder(1);
    QTextTable* table = cursor.insertTable(12, 2, tableFormat);
    for (int r = 0; r < 12; ++r) {
        // The second cell of each row is three lines high, the first one line.
        table->cellAt(r, 0).firstCursorPosition().insertText(QStringLiteral("Row %1").arg(r),
                                                             plainFormat());
        QTextCursor c = table->cellAt(r, 1).firstCursorPosition();
        c.insertText(QStringLiteral("a"), plainFormat());
        c.insertBlock(QTextBlockFormat(), plainFormat());
        c.insertText(QStringLiteral("b"), plainFormat());
        c.insertBlock(QTextBlockFormat(), plainFormat());
        c.insertText(QStringLiteral("c"), plainFormat());
    }
    std::set<int> rowStarts;
    for (int r = 0; r < 12; ++r)
        rowStarts.insert(table->cellAt(r, 0).firstPosition());

    RangeFormatter formatter(document);
    // Room for a few rows, with a remainder that would cut the next one.
    const QRect area(720, 720, 4000, 2500);
    const std::vector<int> starts = chain(formatter, 300, area);
    ASSERT_GT(starts.size(), 2u);
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_TRUE(rowStarts.count(starts[i]) || starts[i] > table->lastPosition()) << starts[i];
}

TEST(RangeFormatterTest, RenderingPutsEveryLineAtTheSamePlaceOnTheSameBreaksAtAnyResolution)
{
    QTextDocument document;
    fillProse(document, 60);
    RangeFormatter formatter(document);
    const std::vector<int> starts = chain(formatter, 300, kArea);
    ASSERT_GT(starts.size(), 2u);

    int next96 = 0, next600 = 0;
    const QImage low = renderPage(formatter, 300, 96, starts[1], -1, kArea, &next96);
    const QImage high = renderPage(formatter, 300, 600, starts[1], -1, kArea, &next600);
    EXPECT_EQ(next96, starts[2]);
    EXPECT_EQ(next600, starts[2]);

    const QRect a = inkBounds(low);
    const QRect b = inkBounds(high);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    const double scale = 96.0 / 600.0;
    EXPECT_NEAR(a.top(), b.top() * scale, 1.5);
    EXPECT_NEAR(a.bottom(), b.bottom() * scale, 1.5);
    EXPECT_NEAR(a.left(), b.left() * scale, 1.5);
    // The text starts at the area's corner, half an inch in.
    EXPECT_NEAR(a.left(), 48, 3);
    EXPECT_NEAR(a.top(), 48, 8);
    // Nothing is drawn below the area.
    EXPECT_LE(b.bottom(), (kArea.bottom() + 1) * 600 / 1440);
}

TEST(RangeFormatterTest, IndentsKeepTheirPhysicalSizeAtEveryMeasuringResolution)
{
    // Qt takes left margins and first-line indents as device pixels while the model
    // holds them in 1/96 inch: a one-inch indent must print one inch from the area.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat indented;
    Indents in;
    in.firstTwips = 1440;
    setIndents(indented, in, false);
    appendParagraph(cursor, QStringLiteral("Indented by one inch"), indented);

    for (const int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        RangeFormatter formatter(document);
        const QRect ink = inkBounds(renderPage(formatter, dpi, 96, 0));
        const int areaLeft = kArea.left() * 96 / 1440;
        EXPECT_NEAR(ink.left() - areaLeft, 96, 4);
    }
}

TEST(RangeFormatterTest, WideListMarkersPrintWholeWhenThePageIsTheArea)
{
    // Whole-document printing passes the area as the page. A marker wider than its
    // paragraph's hang reaches left of the area and must not be cut away.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat item;
    Indents in;
    in.leftTwips = 200; // ten points, as turning numbering on sets
    setIndents(item, in, true);
    appendParagraph(cursor, QStringLiteral("first"), item);
    QTextListFormat roman;
    roman.setStyle(QTextListFormat::ListUpperRoman);
    roman.setIndent(0);
    QTextList* list = cursor.createList(roman);
    for (int i = 0; i < 7; ++i) {
        appendParagraph(cursor, QStringLiteral("item"), item);
        list->add(cursor.block());
    }

    RangeFormatter formatter(document);
    QImage image = blankPage(QSize(kPage.width() * 96 / 1440, kPage.height() * 96 / 1440), 96);
    QPainter painter(&image);
    formatter.formatRange(&painter, 96, kArea, kArea, 0, -1, true);
    painter.end();
    const int areaLeft = kArea.left() * 96 / 1440;
    const int textLeft = areaLeft + 200 / 15;
    // "VIII." is far wider than ten points: it must show left of the area's edge.
    EXPECT_LT(inkBounds(image).left(), areaLeft - 4);
    EXPECT_LT(inkBounds(image).left(), textLeft);
}

TEST(RangeFormatterTest, RenderingDrawsListMarkersPicturesBackgroundsAndTableBorders)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat shaded;
    shaded.setBackground(QColor(0, 200, 0));
    appendParagraph(cursor, QStringLiteral("Shaded paragraph"), shaded);

    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("red")), red);
    QTextImageFormat picture;
    picture.setName(QStringLiteral("red"));
    picture.setWidth(40);
    picture.setHeight(40);
    appendParagraph(cursor, QString());
    cursor.insertImage(picture);

    appendParagraph(cursor, QStringLiteral("Bulleted"));
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    list.setIndent(3);
    cursor.createList(list);
    const int bulletBlock = cursor.block().position();

    appendParagraph(cursor, QString());
    QTextTableFormat tableFormat;
    tableFormat.setBorder(2);
    tableFormat.setBorderBrush(QColor(0, 0, 255));
    tableFormat.setLeftMargin(300);
    QTextTable* table = cursor.insertTable(1, 1, tableFormat);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("cell"), plainFormat());

    RangeFormatter formatter(document);
    for (const int dpi : {96, 600}) {
        SCOPED_TRACE(dpi);
        const QImage page = renderPage(formatter, 300, dpi, 0);
        EXPECT_TRUE(hasColor(page, [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }));
        EXPECT_TRUE(hasColor(page, [](QColor c) { return c.green() > 150 && c.red() < 60 && c.blue() < 60; }));
        EXPECT_TRUE(hasColor(page, [](QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }));
    }

    // The marker sits left of the list text: render the list line alone and find ink
    // left of where its text starts.
    const QTextBlock block = document.findBlock(bulletBlock);
    const int next = block.next().position();
    const QImage listLine = renderPage(formatter, 300, 96, bulletBlock, next);
    const QRect ink = inkBounds(listLine);
    ASSERT_FALSE(ink.isNull());
    const int textLeft = 48 + 3 * 40; // three indent steps of 40 pixels at 96 dpi
    EXPECT_LT(ink.left(), textLeft - 4);
}

// Qt scales tab stops by the measuring device: the leaders must find the same stops.
TEST(RangeFormatterTest, TabLeadersRunToTheirStopsAtEveryMeasuringResolution)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    ASSERT_TRUE(readRtf(QByteArray(test::kLeaderRtf), cursor));
    RangeFormatter formatter(document);
    for (const int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        test::expectLeaders(renderPage(formatter, dpi, 96, 0));
    }
}

// Qt draws one thin line for every underline: pages add the second line of a double one
// and thicken a thick one, as the editor does.
TEST(RangeFormatterTest, DoubleAndThickUnderlinesPrintWithTheirSecondLine)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    ASSERT_TRUE(readRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 {\\ul AAAA}\\par"
                        "{\\uldb AAAA}\\par{\\ulth AAAA}\\par}",
                        cursor));
    RangeFormatter formatter(document);
    const QImage page = renderPage(formatter, 300, 300, 0);
    const std::vector<std::pair<int, int>> lines = test::inkBands(page, 4);
    ASSERT_EQ(lines.size(), 3u);
    auto inkedRows = [&](std::pair<int, int> band) {
        int rows = 0;
        for (int y = band.first; y <= band.second; ++y)
            rows += !test::inkColumns(page, {y, y}).empty();
        return rows;
    };
    const int single = inkedRows(lines[0]);
    EXPECT_GT(inkedRows(lines[1]), single);
    EXPECT_GT(inkedRows(lines[2]), single);
    EXPECT_GT(lines[1].second - lines[1].first, lines[0].second - lines[0].first);
}

// Qt scales absolute letter spacing to the measuring device itself: the page must show
// the same two points a character as the document holds, at any measuring resolution.
TEST(RangeFormatterTest, CharacterSpacingPrintsAtItsSizeAtEveryMeasuringResolution)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    ASSERT_TRUE(readRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 IIIIIIIIII\\par"
                        "{\\expndtw40 IIIIIIIIII}\\par}",
                        cursor));
    RangeFormatter formatter(document);
    for (const int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        const QImage page = renderPage(formatter, dpi, 300, 0);
        const std::vector<std::pair<int, int>> lines = test::inkBands(page);
        ASSERT_EQ(lines.size(), 2u);
        auto width = [&](std::pair<int, int> band) {
            const auto columns = test::inkColumns(page, band);
            return columns.back().second - columns.front().first;
        };
        // Nine gaps between ten letters, 2 points each, at 300 dpi.
        EXPECT_NEAR(width(lines[1]) - width(lines[0]), 9 * 2 * 300 / 72.0, 4);
    }
}

TEST(RangeFormatterTest, RangeThatStartsOrEndsInsideALineDrawsOnlyItsOwnText)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    appendParagraph(cursor, QStringLiteral("Hello world and more words"));
    appendParagraph(cursor, QStringLiteral("Next paragraph"));
    RangeFormatter formatter(document);

    const QRect whole = inkBounds(renderPage(formatter, 300, 96, 0, 26));
    const QRect head = inkBounds(renderPage(formatter, 300, 96, 0, 5));
    int next = 0;
    const QRect tail = inkBounds(renderPage(formatter, 300, 96, 6, 26, kArea, &next));
    EXPECT_EQ(next, 26);
    ASSERT_FALSE(head.isNull());
    ASSERT_FALSE(tail.isNull());
    EXPECT_LT(head.right(), whole.right() - 50);
    EXPECT_GT(tail.left(), whole.left() + 20);
    // The range's end leaves the second paragraph off the page.
    EXPECT_LT(whole.bottom(), whole.top() + 20);
}

TEST(RangeFormatterTest, CachedLayoutIsDroppedOnReleaseAndWhenTheDocumentChanges)
{
    QTextDocument document;
    fillProse(document, 30);
    RangeFormatter formatter(document);
    formatter.formatRange(nullptr, 300, kArea, kPage, 0, -1, false);
    EXPECT_TRUE(formatter.hasSession());
    formatter.release();
    EXPECT_FALSE(formatter.hasSession());

    const std::vector<int> before = chain(formatter, 300, kArea);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" and a few more words at the very end"));
    EXPECT_FALSE(formatter.hasSession());
    // A new layout sees the added text: the last page now reaches the new end.
    EXPECT_EQ(formatter.formatRange(nullptr, 300, kArea, kPage, before.back(), -1, false),
              formatter.textLength());
}

QTextCharFormat hiddenFormat()
{
    QTextCharFormat f = plainFormat();
    f.setProperty(CharProp::Hidden, true);
    return f;
}

TEST(RangeFormatterTest, HiddenTextTakesNoPlaceOnThePageAndPositionsStayTheSources)
{
    // The same visible text, once with hidden runs and a wholly hidden paragraph among
    // it and once without: the pages must look alike.
    QTextDocument withHidden;
    QTextDocument plain;
    QTextCursor a(&withHidden);
    QTextCursor b(&plain);
    for (int i = 0; i < 40; ++i) {
        const QString words = QStringLiteral("visible words of paragraph %1 ").arg(i).repeated(4);
        appendParagraph(a, words);
        a.insertText(QStringLiteral("a hidden remark that would take a line of its own "),
                     hiddenFormat());
        a.insertText(QStringLiteral("end."), plainFormat());
        appendParagraph(b, words + QStringLiteral("end."));
        if (i % 5 == 0) {
            a.insertBlock(QTextBlockFormat(), hiddenFormat());
            a.insertText(QStringLiteral("A paragraph that is hidden whole."), hiddenFormat());
        }
    }
    RangeFormatter hidden(withHidden);
    RangeFormatter visible(plain);
    const std::vector<int> hiddenStarts = chain(hidden, 300, kArea);
    const std::vector<int> visibleStarts = chain(visible, 300, kArea);
    ASSERT_GT(visibleStarts.size(), 2u);
    ASSERT_EQ(hiddenStarts.size(), visibleStarts.size());
    for (std::size_t page = 0; page < hiddenStarts.size(); ++page) {
        SCOPED_TRACE(page);
        // Each page starts at the same visible text, named by the source's positions.
        const QTextBlock block = withHidden.findBlock(hiddenStarts[page]);
        const QTextBlock other = plain.findBlock(visibleStarts[page]);
        EXPECT_EQ(block.text().left(30), other.text().left(30));
        int next = 0;
        EXPECT_EQ(renderPage(hidden, 300, 96, hiddenStarts[page], -1, kArea, &next),
                  renderPage(visible, 300, 96, visibleStarts[page]));
        if (page + 1 < hiddenStarts.size())
            EXPECT_EQ(next, hiddenStarts[page + 1]);
        else
            EXPECT_EQ(next, hidden.textLength());
    }
}

QTextDocument* readFixture(QTextDocument& document, const QString& name)
{
    QTextCursor cursor(&document);
    readRtf(test::readFile(test::dataPath(QStringLiteral("print/") + name)), cursor);
    return &document;
}

TEST(RangeFormatterTest, OversizedLinesSpacingAndFontsPrintEveryLineOnPagesThatAdvance)
{
    struct Case {
        const char* file;
        std::size_t minimumPages;
    };
    // Nine lines each far taller than a page, twelve paragraphs with spacing of thousands
    // of pages, forty words at the largest font size: each line gets a page of its own,
    // drawn as far as the page reaches.
    for (const Case& c : {Case{"tall-lines.rtf", 10}, Case{"huge-spacing.rtf", 12},
                          Case{"huge-font.rtf", 20}}) {
        SCOPED_TRACE(c.file);
        QTextDocument document;
        readFixture(document, QString::fromLatin1(c.file));
        ASSERT_GT(document.characterCount(), 10);
        for (const int dpi : {96, 1200}) {
            RangeFormatter formatter(document);
            const std::vector<int> starts = chain(formatter, dpi, kArea);
            EXPECT_GE(starts.size(), c.minimumPages) << dpi;
            EXPECT_LT(starts.size(), 2000u) << dpi;
            for (std::size_t i = 1; i < starts.size(); ++i)
                ASSERT_GT(starts[i], starts[i - 1]);
        }
        const QTextBlockFormat stored = document.begin().blockFormat();
        const QTextCharFormat storedText = document.begin().begin().fragment().charFormat();
        RangeFormatter formatter(document);
        EXPECT_FALSE(inkBounds(renderPage(formatter, 300, 96, 0)).isNull());
        const std::vector<int> starts = chain(formatter, 300, kArea);
        EXPECT_FALSE(inkBounds(renderPage(formatter, 300, 96, starts.back())).isNull());
        // Only the layout's copy is held to the page: the document keeps what it said.
        EXPECT_EQ(document.begin().blockFormat(), stored);
        EXPECT_EQ(document.begin().begin().fragment().charFormat(), storedText);
    }
}

TEST(RangeFormatterTest, LongDocumentsChainAcrossPartsWithEveryLineOnce)
{
    // A page of spacing after each of many paragraphs, and one paragraph of thousands of
    // words: far more height than Qt's fixed-point layout can hold at 1200 dpi, so the
    // copy is laid out in parts, and the long paragraph is cut into pieces.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat spaced;
    spaced.setBottomMargin(kArea.height() / 15.0);
    for (int i = 0; i < 8000; ++i)
        appendParagraph(cursor, QStringLiteral("Spaced paragraph %1").arg(i), spaced);
    QString words;
    for (int i = 0; i < 20000; ++i)
        words += QStringLiteral("w%1 ").arg(i);
    appendParagraph(cursor, words);
    appendParagraph(cursor, QStringLiteral("The last paragraph"));

    RangeFormatter formatter(document);
    const std::vector<int> starts = chain(formatter, 1200, kArea);
    // A spaced paragraph per page, then the long one over many pages.
    EXPECT_GE(starts.size(), 8000u + 100u);
    EXPECT_LT(starts.size(), 9000u);
    // Every page starts at a line of the source: a word's start, never inside one.
    const QString text = document.toRawText();
    for (std::size_t i = 1; i < starts.size(); ++i) {
        ASSERT_GT(starts[i], starts[i - 1]);
        const QChar before = text.at(starts[i] - 1);
        EXPECT_TRUE(before.isSpace() || before == QChar::ParagraphSeparator)
            << starts[i] << " " << text.mid(starts[i] - 5, 10).toStdString();
    }
    const int lastParagraph = document.lastBlock().position();
    EXPECT_LE(starts.back(), lastParagraph);
}

TEST(RangeFormatterTest, ANumberedListTallerThanTheLayoutCanHoldStillPaginates)
{
    // Numbers count within one layout, so a list keeps to one part as long as it can;
    // a page of spacing after each of thousands of items is more than it can.
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat spaced;
    spaced.setBottomMargin(kArea.height() / 15.0);
    appendParagraph(cursor, QStringLiteral("Item 1"), spaced);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.createList(numbers);
    for (int i = 2; i <= 6000; ++i) {
        cursor.insertBlock(spaced, plainFormat());
        cursor.insertText(QStringLiteral("Item %1").arg(i), plainFormat());
    }
    RangeFormatter formatter(document);
    const std::vector<int> starts = chain(formatter, 1200, kArea);
    EXPECT_EQ(starts.size(), 6000u);
    EXPECT_FALSE(inkBounds(renderPage(formatter, 1200, 96, starts.back())).isNull());
}

TEST(RangeFormatterTest, DocumentsFoundByFuzzingPaginateAndRender)
{
    const QDir folder(test::dataPath(QStringLiteral("print-crashers")));
    const QStringList files = folder.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QTextDocument document;
        QTextCursor cursor(&document);
        readRtf(test::readFile(folder.filePath(name)), cursor);
        RangeFormatter formatter(document);
        const std::vector<int> starts = chain(formatter, 300, kArea);
        for (std::size_t i = 0; i < std::min<std::size_t>(starts.size(), 20); ++i)
            renderPage(formatter, 300, 96, starts[i]);
        EXPECT_LE(starts.back(), formatter.textLength());
    }
}

TEST(RangeFormatterTest, EmptyDocumentAndEmptyRangesReturnTheirStart)
{
    QTextDocument document;
    RangeFormatter formatter(document);
    EXPECT_EQ(formatter.textLength(), 0);
    const QImage page = renderPage(formatter, 300, 96, 0);
    EXPECT_TRUE(inkBounds(page).isNull());
    EXPECT_EQ(formatter.formatRange(nullptr, 300, kArea, kPage, 0, -1, false), 0);

    fillProse(document, 2);
    EXPECT_EQ(formatter.formatRange(nullptr, 300, kArea, kPage, 10, 10, false), 10);
    EXPECT_EQ(formatter.formatRange(nullptr, 300, kArea, kPage, formatter.textLength(), -1,
                                    false),
              formatter.textLength());
}

} // namespace
} // namespace scrivolt

namespace scrivolt {
namespace {

// Parts laid out on the layout thread while earlier pages are drawn must give the pages of
// a formatter that lays every part out itself: the same breaks and the same pixels, with
// text shaped on one thread and drawn on another. A release while a part is being laid
// ahead starts over cleanly.
TEST(RangeFormatterTest, LayingAheadPrintsTheSamePagesAsLayingOutInTurn)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), picture);
    QTextCharFormat large = plainFormat();
    large.setFontPointSize(20);
    large.setFontWeight(QFont::Bold);
    const QString words = QStringLiteral("the quick brown fox jumps over the lazy dog ");
    // At 1200 dpi a part holds a few dozen of these paragraphs: several parts.
    for (int i = 0; i < 300; ++i) {
        appendParagraph(cursor, QString::number(i) + QLatin1Char(' ') + words.repeated(3 + i % 7));
        cursor.insertText(QStringLiteral(" emphasis"), large);
        if (i % 40 == 7) {
            QTextImageFormat image;
            image.setName(QStringLiteral("pic"));
            image.setWidth(30);
            image.setHeight(20);
            cursor.insertImage(image);
        }
        if (i % 50 == 20) {
            QTextTableFormat format;
            format.setBorder(1);
            QTextTable* table = cursor.insertTable(2, 3, format);
            for (int c = 0; c < 6; ++c)
                table->cellAt(c / 3, c % 3).firstCursorPosition().insertText(
                    QStringLiteral("cell %1").arg(c), plainFormat());
            cursor.movePosition(QTextCursor::End);
        }
    }

    RangeFormatter inTurn(document);
    RangeFormatter ahead(document);
    ahead.setLayingAhead(true);
    int position = 0;
    int pages = 0;
    while (position < document.characterCount() - 1) {
        SCOPED_TRACE(pages);
        if (pages == 9)
            ahead.release();
        int expectedNext = 0;
        int next = 0;
        const QImage expected = renderPage(inTurn, 1200, 96, position, -1, kArea, &expectedNext);
        const QImage page = renderPage(ahead, 1200, 96, position, -1, kArea, &next);
        ASSERT_EQ(next, expectedNext);
        ASSERT_FALSE(inkBounds(page).isNull());
        ASSERT_TRUE(page == expected);
        ASSERT_GT(next, position);
        position = next;
        ++pages;
    }
    EXPECT_GT(pages, 40);
    ahead.setLayingAhead(false);
}

} // namespace
} // namespace scrivolt

namespace scrivolt {
namespace {

// The layout copy lays a table without borders out without collapsing borders, which is
// much cheaper: it must look exactly as Qt lays out and draws the table as read.
TEST(RangeFormatterTest, BorderlessTablesPrintAsQtDrawsThem)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    readRtf(QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Before\\par"
                              "\\trowd\\trgaph108\\cellx1500\\cellx3000\\cellx4320"
                              "\\intbl one\\cell two words\\cell three\\cell\\row"
                              "\\trowd\\trgaph108\\cellx1500\\cellx3000\\cellx4320"
                              "\\intbl a longer cell that wraps\\cell x\\cell y\\cell\\row"
                              "\\pard After\\par}"),
            cursor);
    const QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        table = qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->format().borderCollapse());
    ASSERT_EQ(table->format().border(), 0);

    const int dpi = 96;
    RangeFormatter formatter(document);
    const QImage page = renderPage(formatter, dpi, dpi, 0);

    // Qt's own layout of the document at the same resolution and width, drawn where the
    // area starts.
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setDocumentMargin(0);
    QImage expected = blankPage(page.size(), dpi);
    copy->documentLayout()->setPaintDevice(&expected);
    copy->setTextWidth(kArea.width() * dpi / 1440);
    QPainter painter(&expected);
    painter.translate(kArea.left() * dpi / 1440, kArea.top() * dpi / 1440);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    copy->documentLayout()->draw(&painter, context);
    painter.end();
    ASSERT_FALSE(inkBounds(page).isNull());
    EXPECT_TRUE(page == expected);
}

// Qt tucks an empty paragraph after a table into the table's last line; a page that
// ends before it must still show the whole table, nested tables included.
TEST(RangeFormatterTest, TableBeforeAnEmptyLastParagraphPrintsWhole)
{
    const QByteArray table = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Before\\par"
                             "\\trowd\\cellx3000\\cellx5000"
                             "\\pard\\intbl\\itap2 A\\nestcell B\\nestcell\\pard\\intbl\\itap2"
                             "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                             "\\pard\\intbl\\itap2 Last\\nestcell row\\nestcell\\pard\\intbl\\itap2"
                             "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                             "\\pard\\intbl\\cell Z\\cell\\row\\pard ";
    QImage pages[2];
    for (int i = 0; i < 2; ++i) {
        // A space draws nothing, but puts the paragraph below the table.
        QTextDocument document;
        QTextCursor cursor(&document);
        readRtf(table + (i == 0 ? "\\par}" : "\\~\\par}"), cursor);
        RangeFormatter formatter(document);
        pages[i] = renderPage(formatter, 300, 96, 0);
    }
    EXPECT_EQ(inkBounds(pages[0]), inkBounds(pages[1]));
    EXPECT_TRUE(pages[0] == pages[1]);
}

} // namespace
} // namespace scrivolt
