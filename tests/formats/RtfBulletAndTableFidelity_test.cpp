// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

// What peers draw differently when our copy of a file loses it: a bullet's own font,
// the height of a row merged whole from above, and the row padding peers offset a
// row by.

#include "document/TextModel.h"
#include "formats/rtf/RtfWriter.h"

#include "ReadDocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace scrivolt {
namespace {

using test::readDocument;

const QByteArray kFonts = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}"
                          "{\\f2\\fnil\\fcharset2 Symbol;}{\\f3\\fmodern Courier New;}}";

// The name of the font table entry that the first list level's \f points at; a null
// string when the level names no font or the table lacks it.
QString levelFontName(const QByteArray& rtf)
{
    const QString text = QString::fromLatin1(rtf);
    const QRegularExpressionMatch level = QRegularExpression(QStringLiteral(R"(\{\\levelnumbers;\}\\f(\d+))")).match(text);
    if (!level.hasMatch())
        return {};
    const QRegularExpressionMatch entry =
        QRegularExpression(QStringLiteral(R"(\{\\f%1\\[^ ]* ([^;]*);\})").arg(level.captured(1))).match(text);
    return entry.hasMatch() ? entry.captured(1) : QString();
}

const QTextList* firstList(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.textList())
            return block.textList();
    return nullptr;
}

TEST(RtfBulletFidelity, BulletKeepsItsLevelsFont)
{
    const struct {
        const char* level; // the bullet level's text and \f
        const char* face;  // the bullet's own face kept; null: the items' text font
        const char* written; // the face the written level names ("" for an unnamed one)
    } cases[] = {
        // A font number the table lacks: peers draw the bullet in their fallback face.
        {"{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\f7", "", ""},
        {"{\\leveltext\\'01o;}{\\levelnumbers;}\\f3", "Courier New", "Courier New"},
        // A symbol font's glyph becomes a Unicode shape, drawn in the text's font.
        {"{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f2", nullptr, "Arial"},
        {"{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\f1", nullptr, "Arial"},
        {"{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}", nullptr, "Arial"},
    };
    for (const auto& c : cases) {
        const QByteArray rtf = kFonts + "{\\*\\listtable{\\list{\\listlevel\\levelnfc23" + c.level
                               + "\\fi-360\\li720}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                                 "\\pard\\ls1\\f1 one\\par\\pard\\ls1\\f1 two\\par}";
        const auto document = readDocument(rtf);
        const QTextList* list = firstList(*document);
        ASSERT_NE(list, nullptr) << c.level;
        const QTextListFormat format = list->format();
        EXPECT_EQ(format.hasProperty(ListProp::BulletFace), c.face != nullptr) << c.level;
        if (c.face) {
            EXPECT_EQ(format.stringProperty(ListProp::BulletFace).toStdString(), c.face) << c.level;
        }

        const QByteArray written = writeRtf(*document);
        EXPECT_EQ(levelFontName(written).toStdString(), c.written) << written.constData();
        // Our own file read again writes the same level font.
        EXPECT_EQ(levelFontName(writeRtf(*readDocument(written))).toStdString(), c.written) << c.level;
    }
}

const QTextTable* firstTable(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (const QTextTable* table = QTextCursor(block).currentTable())
            return table;
    return nullptr;
}

TEST(RtfTableFidelity, RowMergedWholeFromAboveKeepsItsHeight)
{
    const auto document = readDocument("{\\rtf1\\ansi"
                                       "\\trowd\\trrh-1200\\clvmgf\\cellx2000\\clvmgf\\cellx4000"
                                       "\\pard\\intbl a\\cell b\\cell\\row"
                                       "\\trowd\\trrh-1500\\clvmrg\\cellx2000\\clvmrg\\cellx4000"
                                       "\\pard\\intbl\\cell\\cell\\row"
                                       "\\trowd\\trrh400\\cellx2000\\cellx4000"
                                       "\\pard\\intbl c\\cell d\\cell\\row\\pard after\\par}");
    const QTextTable* table = firstTable(*document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 3);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 2);

    const QByteArray written = writeRtf(*document);
    EXPECT_EQ(written.count("\\trrh-1200"), 1) << written.constData();
    EXPECT_EQ(written.count("\\trrh-1500"), 1) << written.constData();
    EXPECT_EQ(written.count("\\trrh400"), 1) << written.constData();
    EXPECT_EQ(writeRtf(*readDocument(written)), written);
}

TEST(RtfTableFidelity, RowPaddingIsTheGapPeersOffsetTheRowBy)
{
    const struct {
        const char* row;
        const char* gap;    // the \trgaph written
        int leftPadding;    // the first cell's, twips
    } cases[] = {
        {"\\trgaph108\\trleft-108\\trpaddl300\\trpaddfl3", "\\trgaph300", 300},
        {"\\trgaph108\\trleft-108\\trpaddl108\\trpaddfl3", "\\trgaph108", 108}, // Word
        {"\\trgaph108\\trleft-108", "\\trgaph108", 108},
        {"\\trpaddfl3\\trpaddl0\\clpadft3\\clpadt115", "\\trgaph0", 115}, // LibreOffice
    };
    for (const auto& c : cases) {
        const auto document = readDocument(QByteArray("{\\rtf1\\ansi\\trowd") + c.row
                                           + "\\cellx2000\\pard\\intbl x\\cell\\row\\pard\\par}");
        const QTextTable* table = firstTable(*document);
        ASSERT_NE(table, nullptr) << c.row;
        EXPECT_DOUBLE_EQ(table->cellAt(0, 0).format().toTableCellFormat().leftPadding(), twipsToPixels(c.leftPadding))
            << c.row;
        const QByteArray written = writeRtf(*document);
        EXPECT_TRUE(written.contains(c.gap)) << c.row << "\n" << written.constData();
        EXPECT_TRUE(written.contains("\\clpadt" + QByteArray::number(c.leftPadding) + "\\clpadft3")) << written.constData();
    }
}

TEST(RtfTableFidelity, CellBordersKeepTheirKindWidthAndSpacing)
{
    const char* borders[] = {
        "\\clbrdrb\\brdrdb\\brdrw7",          // LibreOffice's thin double line
        "\\clbrdrb\\brdrdb\\brdrw45\\brsp80",
        "\\clbrdrt\\brdrs\\brdrw10\\brsp20\\clbrdrl\\brdrdot\\brdrw15",
    };
    for (const char* words : borders) {
        const auto document =
            readDocument(QByteArray("{\\rtf1\\ansi\\trowd") + words + "\\cellx2000\\pard\\intbl x\\cell\\row\\pard\\par}");
        const QByteArray written = writeRtf(*document);
        EXPECT_TRUE(written.contains(words)) << words << "\n" << written.constData();
        EXPECT_EQ(written.count("\\brsp"), QByteArray(words).count("\\brsp")) << written.constData();
        EXPECT_EQ(writeRtf(*readDocument(written)), written);
    }
}

} // namespace
} // namespace scrivolt
