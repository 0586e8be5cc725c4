// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// Conventions of the programs our files go to and come from: how their readers take
// what we write, and what our reader must take from what they write.

#include "document/TextModel.h"
#include "formats/rtf/RtfWriter.h"

#include "ReadDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace scrivolt {
namespace {

std::unique_ptr<QTextDocument> read(const QByteArray& rtf)
{
    return test::readDocument(rtf);
}

const QTextTable* firstTable(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (const QTextTable* table = QTextCursor(block).currentTable())
            return table;
    return nullptr;
}

// A one-row, one-cell table: the cell's words, then the words before its text.
std::unique_ptr<QTextDocument> oneCell(const QByteArray& cellWords, const QByteArray& paragraphWords = {})
{
    return read("{\\rtf1\\ansi\\trowd" + cellWords + "\\cellx2000\\pard\\intbl" + paragraphWords
                + " x\\cell\\row\\pard\\par}");
}

QTextTableCell firstCell(const QTextDocument& document)
{
    const QTextTable* table = firstTable(document);
    return table ? table->cellAt(0, 0) : QTextTableCell();
}

TEST(RtfPeerConventions, DirectIndentsReplaceTheStylesPair)
{
    const QByteArray head = "{\\rtf1\\ansi{\\stylesheet{\\s18\\fi851\\li720 Body;}}";
    struct Case {
        const char* paragraph;
        double first;
        double left;
    };
    const Case cases[] = {
        {"\\pard\\s18\\li0 x\\par}", 0, 0},         // Word's own paragraphs repeat the pair
        {"\\pard\\s18\\fi-200 x\\par}", -200, 0},
        {"\\pard\\s18 x\\par}", 851, 720},           // nothing direct: the style's
        {"\\pard\\li300\\s18 x\\par}", 0, 300},     // set before the style word
        {"\\pard\\s18\\fi100\\li400 x\\par}", 100, 400},
    };
    for (const Case& c : cases) {
        const auto document = read(head + c.paragraph);
        const QTextBlockFormat f = document->begin().blockFormat();
        EXPECT_DOUBLE_EQ(f.textIndent(), twipsToPixels(c.first)) << c.paragraph;
        EXPECT_DOUBLE_EQ(f.leftMargin(), twipsToPixels(c.left)) << c.paragraph;
    }
}

TEST(RtfPeerConventions, NumbersAfterKindWordsAreIgnored)
{
    // Found by fuzzing: the number after a border, tab or cell-alignment kind was taken
    // for the kind itself, an enum value Qt does not have.
    const auto document = oneCell("\\clvertalc7\\clbrdrt\\brdrs10217\\brdrw20", "\\tqc9\\tx500");
    const QTextTableCell cell = firstCell(*document);
    ASSERT_TRUE(cell.isValid());
    const QTextTableCellFormat format = cell.format().toTableCellFormat();
    EXPECT_EQ(format.topBorderStyle(), QTextFrameFormat::BorderStyle_Solid);
    EXPECT_EQ(format.verticalAlignment(), QTextCharFormat::AlignMiddle);
    const QList<TabStop> tabs = readTabStops(cell.firstCursorPosition().blockFormat());
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.front().type, QTextOption::CenterTab);
}

TEST(RtfPeerConventions, CellPaddingWordsFollowWord)
{
    // Word and LibreOffice take \clpadl for the top padding and \clpadt for the left.
    const auto document = oneCell("\\clpadl40\\clpadfl3\\clpadt200\\clpadft3\\clpadr60\\clpadfr3");
    ASSERT_TRUE(firstCell(*document).isValid());
    const QTextTableCellFormat cell = firstCell(*document).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(cell.topPadding(), twipsToPixels(40));
    EXPECT_DOUBLE_EQ(cell.leftPadding(), twipsToPixels(200));
    EXPECT_DOUBLE_EQ(cell.rightPadding(), twipsToPixels(60));

    const QByteArray written = writeRtf(*document);
    EXPECT_TRUE(written.contains("\\clpadl40\\clpadfl3")) << written.constData();
    EXPECT_TRUE(written.contains("\\clpadt200\\clpadft3")) << written.constData();
}

TEST(RtfPeerConventions, TableLeftEdgeAndRowHeightsSurvive)
{
    const auto document = read("{\\rtf1\\ansi"
                               "\\trowd\\trgaph108\\trleft-108\\trrh400\\cellx2000\\cellx4000"
                               "\\pard\\intbl a\\cell b\\cell\\row"
                               "\\trowd\\trgaph108\\trleft-108\\trrh-300\\cellx2000\\cellx4000"
                               "\\pard\\intbl c\\cell d\\cell\\row"
                               "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000"
                               "\\pard\\intbl e\\cell f\\cell\\row\\pard after\\par}");
    const QTextTable* table = firstTable(*document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->format().intProperty(TableProp::TableLeftTwips), -108);

    const QByteArray written = writeRtf(*document);
    // Same left edge, same cell edges, each row its own height (none where it had none).
    EXPECT_EQ(written.count("\\trleft-108"), 3) << written.constData();
    EXPECT_EQ(written.count("\\cellx2000"), 3);
    EXPECT_EQ(written.count("\\cellx4000"), 3);
    EXPECT_EQ(written.count("\\trrh400"), 1);
    EXPECT_EQ(written.count("\\trrh-300"), 1);
    EXPECT_EQ(written.count("\\trrh"), 2);

    const auto again = read(written);
    const QTextTable* copy = firstTable(*again);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->format().intProperty(TableProp::TableLeftTwips), -108);
    EXPECT_EQ(copy->cellAt(1, 1).format().intProperty(TableProp::RowHeightTwips), -300);
    EXPECT_EQ(copy->cellAt(2, 0).format().intProperty(TableProp::RowHeightTwips), 0);
}

} // namespace
} // namespace scrivolt
