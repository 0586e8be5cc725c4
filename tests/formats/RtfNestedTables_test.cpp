// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "ReadDocument.h"
#include "document/DocumentDump.h"
#include "formats/rtf/RtfWriter.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

using test::readDocument;

QTextBlock blockWith(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return b;
    ADD_FAILURE() << "no paragraph " << text.toStdString();
    return {};
}

QTextTable* tableOf(const QTextDocument& doc, const QString& text)
{
    return QTextCursor(blockWith(doc, text)).currentTable();
}

// How many tables hold the paragraph.
int depthOf(const QTextBlock& block)
{
    int depth = 0;
    for (QTextFrame* f = QTextCursor(block).currentFrame(); f; f = f->parentFrame())
        depth += qobject_cast<QTextTable*>(f) ? 1 : 0;
    return depth;
}

int maxDepth(const QTextDocument& doc)
{
    int depth = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        depth = std::max(depth, depthOf(b));
    return depth;
}

QList<double> columnWidths(const QTextTable* table)
{
    QList<double> widths;
    for (const QTextLength& l : table->format().columnWidthConstraints())
        widths.append(l.rawValue());
    return widths;
}

// As Word writes it: the outer row defined first, then the outer cell's paragraph, a
// nested row whose definition comes at its end, and the outer definition again.
const QByteArray wordStyle =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
    "\\pard Before\\par"
    "\\trowd\\trgaph108\\cellx4000\\cellx6000"
    "\\pard\\intbl Outer\\par"
    "\\pard\\intbl\\itap2 A1\\nestcell{\\nonesttables\\par }A2\\nestcell{\\nonesttables OLD\\par }"
    "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\trgaph108\\cellx1000\\cellx2500\\nestrow}{\\nonesttables\\par }"
    "\\pard\\intbl\\itap2 B1\\nestcell{\\nonesttables\\par }B2\\nestcell{\\nonesttables\\par }"
    "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\trgaph108\\cellx1000\\cellx2500\\nestrow}{\\nonesttables\\par }"
    "\\trowd\\trgaph108\\cellx4000\\cellx6000"
    "\\pard\\intbl After nested\\cell Second\\cell\\row"
    "\\pard End\\par}";

// As LibreOffice writes it: the nested table first in its cell, every paragraph with
// \pard\plain and its depth, the cell ended by an empty paragraph.
const QByteArray libreOfficeStyle =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
    "\\pard\\plain\\intbl\\itap2 X\\nestcell\\pard\\plain\\intbl\\itap2 Y\\nestcell"
    "{\\*\\nesttableprops\\trowd\\trql\\trleft0\\clvertalc\\cellx2000\\cellx4000\\nestrow}{\\nonesttables\\par}"
    "\\pard\\plain\\intbl\\cell"
    "\\trowd\\trleft0\\cellx5000\\cellx9000\\pard\\plain\\intbl Z\\cell"
    "\\trowd\\trleft0\\cellx5000\\cellx9000\\row"
    "\\pard\\plain Tail\\par}";

// Three levels, the deepest in the nested table's second cell.
const QByteArray threeLevels =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}"
    "\\trowd\\cellx8000\\pard\\intbl Top\\par"
    "\\pard\\intbl\\itap2 Left\\nestcell\\pard\\intbl\\itap2 Inside\\par"
    "\\pard\\intbl\\itap3 Deep1\\nestcell Deep2\\nestcell"
    "\\pard\\intbl\\itap3{\\*\\nesttableprops\\trowd\\cellx500\\cellx1000\\nestrow}{\\nonesttables\\par}"
    "\\pard\\intbl\\itap2 Below\\nestcell"
    "\\pard\\intbl\\itap2{\\*\\nesttableprops\\trowd\\cellx2000\\cellx6000\\nestrow}{\\nonesttables\\par}"
    "\\pard\\intbl Bottom\\cell\\row\\pard End\\par}";

TEST(RtfNestedTables, WordStyleTableIsReadInsideItsCell)
{
    const auto doc = readDocument(wordStyle);
    QTextTable* outer = tableOf(*doc, "Outer");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->rows(), 1);
    EXPECT_EQ(outer->columns(), 2);
    // The nested row's definition does not replace the outer row's.
    EXPECT_EQ(columnWidths(outer), (QList<double>{4000 / 15.0, 2000 / 15.0}));

    QTextTable* inner = tableOf(*doc, "A1");
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, outer);
    EXPECT_EQ(inner->parentFrame(), outer);
    EXPECT_EQ(outer->cellAt(inner->firstPosition()).column(), 0);
    EXPECT_EQ(inner->rows(), 2);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(columnWidths(inner), (QList<double>{1000 / 15.0, 1500 / 15.0}));
    const struct {
        const char* text;
        int row;
        int column;
    } cells[] = {{"A1", 0, 0}, {"A2", 0, 1}, {"B1", 1, 0}, {"B2", 1, 1}};
    for (const auto& c : cells) {
        const QTextBlock block = blockWith(*doc, QString::fromLatin1(c.text));
        EXPECT_EQ(QTextCursor(block).currentTable(), inner) << c.text;
        const QTextTableCell cell = inner->cellAt(block.position());
        EXPECT_EQ(cell.row(), c.row) << c.text;
        EXPECT_EQ(cell.column(), c.column) << c.text;
    }

    // The outer cell holds its paragraph, the nested table and the paragraph after it.
    EXPECT_EQ(outer->cellAt(blockWith(*doc, "After nested").position()).column(), 0);
    EXPECT_EQ(tableOf(*doc, "After nested"), outer);
    EXPECT_EQ(outer->cellAt(blockWith(*doc, "Second").position()).column(), 1);
    EXPECT_EQ(tableOf(*doc, "End"), nullptr);
    EXPECT_EQ(tableOf(*doc, "Before"), nullptr);
    // Text for readers without nested tables is not shown twice.
    EXPECT_FALSE(doc->toPlainText().contains(u"OLD"));
}

TEST(RtfNestedTables, LibreOfficeStyleTableStartsItsCell)
{
    const auto doc = readDocument(libreOfficeStyle);
    QTextTable* inner = tableOf(*doc, "X");
    ASSERT_NE(inner, nullptr);
    QTextTable* outer = qobject_cast<QTextTable*>(inner->parentFrame());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->columns(), 2);
    EXPECT_EQ(inner->rows(), 1);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(inner->cellAt(blockWith(*doc, "Y").position()).column(), 1);
    EXPECT_EQ(outer->cellAt(blockWith(*doc, "Z").position()).column(), 1);
    EXPECT_EQ(inner->cellAt(blockWith(*doc, "X").position()).format().toTableCellFormat().verticalAlignment(),
              QTextCharFormat::AlignMiddle);

    // Qt's empty block before the nested table is no paragraph of the cell: the dump
    // shows the first cell as the nested table and the empty paragraph after it.
    int firstCellParagraphs = 0;
    for (const QByteArray& line : dumpDocument(*doc).split('\n'))
        firstCellParagraphs += line.contains("\"Table\":{\"Row\":0,\"Cell\":0}") ? 1 : 0;
    EXPECT_EQ(firstCellParagraphs, 1);
}

TEST(RtfNestedTables, DumpNamesTheCellsAroundANestedParagraph)
{
    const auto doc = readDocument(threeLevels);
    const QByteArray dump = dumpDocument(*doc);
    EXPECT_TRUE(dump.contains(R"("Table":{"Row":0,"Cell":1,"Outer":[{"Row":0,"Cell":0},{"Row":0,"Cell":1}]},)"
                              R"("Runs":[{"Text":"Deep2")"))
        << dump.constData();
    EXPECT_TRUE(dump.contains(R"("Table":{"Row":0,"Cell":0,"Outer":[{"Row":0,"Cell":0}]},"Runs":[{"Text":"Left")"));
    EXPECT_TRUE(dump.contains(R"("Table":{"Row":0,"Cell":0},"Runs":[{"Text":"Bottom")"));
    EXPECT_EQ(depthOf(blockWith(*doc, "Deep1")), 3);
    EXPECT_EQ(depthOf(blockWith(*doc, "Below")), 2);
}

TEST(RtfNestedTables, WrittenTablesReadBackAsTheyWere)
{
    for (const QByteArray& fixture : {wordStyle, libreOfficeStyle, threeLevels}) {
        const auto doc = readDocument(fixture);
        const QByteArray written = writeRtf(*doc);
        const auto again = readDocument(written);
        EXPECT_EQ(dumpDocument(*again).toStdString(), dumpDocument(*doc).toStdString()) << written.constData();
        EXPECT_EQ(maxDepth(*again), maxDepth(*doc));
    }
}

TEST(RtfNestedTables, WriterUsesWordsNestingWords)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTable* outer = cursor.insertTable(1, 2);
    cursor = outer->cellAt(0, 0).firstCursorPosition();
    cursor.insertText(QStringLiteral("Head"));
    QTextTable* inner = cursor.insertTable(1, 2);
    inner->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("In"));
    const QByteArray rtf = writeRtf(doc);
    // Each nested paragraph says its depth and ends its cell with \nestcell, old readers
    // get a paragraph break instead; the nested row ends with its own definition.
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\itap2")) << rtf.constData();
    EXPECT_TRUE(rtf.contains(" In\\nestcell{\\nonesttables\\par }")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\*\\nesttableprops\\trowd")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\nestrow}{\\nonesttables\\par }")) << rtf.constData();
    EXPECT_EQ(rtf.count("\\nestcell"), 2);
    EXPECT_EQ(rtf.count("\\nestrow"), 1);
    EXPECT_EQ(rtf.count("\\row"), 1);
    // The outer row's definition follows the nested table again, for readers that
    // take a row's cells from the last definition they saw.
    const qsizetype nestedEnd = rtf.indexOf("\\nestrow");
    EXPECT_GT(rtf.indexOf("\\trowd", nestedEnd), nestedEnd);
    EXPECT_EQ(readDocument(rtf)->toPlainText(), doc.toPlainText());
}

TEST(RtfNestedTables, HostileNestingStaysBounded)
{
    const struct {
        const char* name;
        QByteArray rtf;
        int depth; // of the deepest paragraph
    } cases[] = {
        {"huge itap", "{\\rtf1\\pard\\intbl\\itap2147483647 deep\\nestcell\\pard after\\par}", 8},
        {"negative itap", "{\\rtf1\\pard\\intbl\\itap-5 deep\\cell\\row\\pard after\\par}", 1},
        {"nestcell without a table", "{\\rtf1 deep\\nestcell\\nestrow after\\par}", 2},
        {"nestrow in the body", "{\\rtf1\\pard\\intbl\\itap3 deep\\nestrow\\pard after\\par}", 3},
        {"unfinished", "{\\rtf1\\pard\\intbl\\itap4 deep\\nestcell{\\*\\nesttableprops\\trowd\\cellx9", 4},
        {"row at depth three", "{\\rtf1\\pard\\intbl\\itap3 deep\\row\\pard after\\par}", 1},
    };
    for (const auto& c : cases) {
        const auto doc = readDocument(c.rtf);
        EXPECT_TRUE(doc->toPlainText().contains(u"deep")) << c.name;
        EXPECT_EQ(maxDepth(*doc), c.depth) << c.name;
    }

    // Every depth from 1 to far beyond the limit, up and down again.
    QByteArray rtf = "{\\rtf1";
    for (int depth = 1; depth <= 40; ++depth)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(depth) + " d" + QByteArray::number(depth) + "\\nestcell";
    for (int depth = 40; depth >= 1; --depth)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(depth) + "{\\*\\nesttableprops\\trowd\\cellx1000\\nestrow}";
    rtf += "\\pard after\\par}";
    const auto doc = readDocument(rtf);
    EXPECT_EQ(maxDepth(*doc), 8);
    EXPECT_EQ(depthOf(blockWith(*doc, "d40")), 8);
    EXPECT_EQ(depthOf(blockWith(*doc, "d3")), 3);
    EXPECT_EQ(tableOf(*doc, "after"), nullptr);
    EXPECT_EQ(dumpDocument(*readDocument(writeRtf(*doc))).toStdString(), dumpDocument(*doc).toStdString());
}

} // namespace
} // namespace scrivolt
