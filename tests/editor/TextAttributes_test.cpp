// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "editor/TextAttributes.h"

#include <QTest>

namespace scrivolt::test {
namespace {

// With a collapsed selection, the selection target changes only the format for the next typed
// text, while the caret-word target reformats the whole word around the caret. A caret at a word's
// edge reformats nothing.
TEST_F(RichTextEditTest, CaretWordAttributesFormatTheWholeWordSelectionAttributesOnlyTheTypingFormat)
{
    m_editor.assignText(QStringLiteral("one word two"));
    m_editor.setSelection(6, 6, false); // inside "word"
    m_editor.selectionAttributes().setStyle(fsBold);
    // Index 5 is a letter of "word" and stays non-bold, so writing through the selection target
    // left existing characters alone.
    EXPECT_FALSE(formatAt(5).fontWeight() >= QFont::Bold);
    QTest::keyClicks(&m_editor, QStringLiteral("X"));
    // The typed "X" lands at index 6, so formatAt(6) reads the new character in the pending bold
    // format.
    EXPECT_GE(formatAt(6).fontWeight(), QFont::Bold) << "text typed next takes the format";

    // Reloading the text discards the typed "X" and its format before the caret-word half starts.
    m_editor.assignText(QStringLiteral("one word two"));
    m_editor.setSelection(6, 6, false);
    m_editor.caretWordAttributes().setStyle(fsBold);
    // In "one word two", "word" covers indexes 4 to 7. All four must turn bold while the spaces at
    // 3 and 8 stay untouched.
    for (int i = 4; i < 8; ++i)
        EXPECT_GE(formatAt(i).fontWeight(), QFont::Bold) << i;
    EXPECT_LT(formatAt(3).fontWeight(), QFont::Bold);
    EXPECT_LT(formatAt(8).fontWeight(), QFont::Bold);

    // At a word's edge there is no word "containing" the caret: typing format only.
    m_editor.setSelection(3, 3, false);
    m_editor.caretWordAttributes().setStyle(fsItalic);
    // The caret at 3 lies between "one" and the space, so neither neighbour, index 2 or index 4,
    // may become italic.
    EXPECT_FALSE(formatAt(2).fontItalic());
    EXPECT_FALSE(formatAt(4).fontItalic());
}

// setStyle replaces the whole flag set rather than merging it: writing italic alone after bold
// plus strike-out must clear both earlier flags.
TEST_F(RichTextEditTest, StyleWritesAllFourFlags)
{
    m_editor.assignText(QStringLiteral("text"));
    m_editor.selectAllText();
    m_editor.selectionAttributes().setStyle(fsBold | fsStrikeOut);
    EXPECT_EQ(m_editor.selectionAttributes().style(), FontStyles(fsBold | fsStrikeOut));
    m_editor.selectionAttributes().setStyle(fsItalic);
    EXPECT_EQ(m_editor.selectionAttributes().style(), FontStyles(fsItalic));
}

// On fresh text the colours read back as clWindowText and clWindow. Writing clDefault returns them
// to those values, while explicit RGB values round-trip unchanged.
TEST_F(RichTextEditTest, ColoursReadAutomaticAndWriteRgbSystemAndDefaultValues)
{
    m_editor.assignText(QStringLiteral("text"));
    m_editor.selectAllText();
    TextAttributes& a = m_editor.selectionAttributes();
    EXPECT_EQ(a.color(), clWindowText);
    EXPECT_EQ(a.backColor(), clWindow);
    a.setColor(0x0000FFu);
    EXPECT_EQ(a.color(), 0x0000FFu);
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(255, 0, 0)) << "red is the lowest byte";
    a.setColor(clDefault);
    EXPECT_EQ(a.color(), clWindowText);
    a.setBackColor(0x00FF00u);
    EXPECT_EQ(a.backColor(), 0x00FF00u);
    a.setBackColor(clDefault);
    EXPECT_EQ(a.backColor(), clWindow);
    // Another system colour is stored as its current RGB value.
    a.setColor(clWindow);
    EXPECT_EQ(a.color(), colorToRgb(clWindow));
    // The stored value is plain RGB with its top byte clear, equal to what colorToRgb gives for
    // clWindow when it was written.
    EXPECT_EQ(a.color() & 0xFF000000u, 0u);
}

// Sizes are written in whole points and stored as twips, at 20 per point. Reads divide by 20 and
// truncate, so 230 and 239 both read 11 and 210 reads 10.
TEST_F(RichTextEditTest, SizesAreWholePointsOverTwips)
{
    m_editor.assignText(QStringLiteral("text"));
    m_editor.selectAllText();
    m_editor.selectionAttributes().setSize(11);
    EXPECT_DOUBLE_EQ(formatAt(0).fontPointSize(), 11.0); // 220 twips
    for (int twips : {230, 210, 239}) {
        // setSizeTwips puts a size that is not a whole point straight onto the text through a
        // cursor, bypassing setSize.
        QTextCharFormat f;
        setSizeTwips(f, twips);
        QTextCursor c(m_editor.document());
        c.select(QTextCursor::Document);
        c.mergeCharFormat(f);
        EXPECT_EQ(m_editor.selectionAttributes().size(), twips / 20) << twips;
    }
}

TEST_F(RichTextEditTest, FaceNamesKeepAtMost31Characters)
{
    m_editor.assignText(QStringLiteral("text"));
    m_editor.selectAllText();
    const QString name = QStringLiteral("A Font Name Of Forty Characters Exactly!");
    ASSERT_EQ(name.size(), 40);
    m_editor.selectionAttributes().setName(name);
    EXPECT_EQ(m_editor.selectionAttributes().name(), name.left(31));
}

// assign writes every FontValue field, so the earlier colour 0x123456 must give way to
// clWindowText. assignTo then reads all fields back into a second FontValue.
TEST_F(RichTextEditTest, AssigningAFontWritesItWholeAndReadsBack)
{
    m_editor.assignText(QStringLiteral("text"));
    m_editor.selectAllText();
    m_editor.selectionAttributes().setColor(0x123456u);
    FontValue font;
    font.name = QStringLiteral("Times New Roman");
    font.size = 14;
    font.style = fsBold;
    font.color = clWindowText;
    font.pitch = fpVariable;
    m_editor.selectionAttributes().assign(font);
    FontValue back;
    m_editor.selectionAttributes().assignTo(back);
    EXPECT_EQ(back.name, font.name);
    EXPECT_EQ(back.size, 14);
    EXPECT_EQ(back.style, FontStyles(fsBold));
    EXPECT_EQ(back.color, clWindowText) << "clWindowText selects the automatic colour";
    EXPECT_EQ(back.pitch, fpVariable);

    // One target's format copied to another.
    m_editor.setSelection(0, 0, false);
    // assign also accepts another TextAttributes; the checks show the default target took the name
    // and size that were just written to the text.
    m_editor.defaultAttributes().assign(m_editor.selectionAttributes());
    EXPECT_EQ(m_editor.defaultAttributes().name(), font.name);
    EXPECT_EQ(m_editor.defaultAttributes().size(), 14);
}

// A fresh editor's default format is Arial 11. After the default size is set to 20, clearing the
// text makes newly typed characters take size 20.
TEST_F(RichTextEditTest, DefaultFormatIsArial11AndGovernsNewText)
{
    EXPECT_EQ(m_editor.defaultAttributes().name(), QStringLiteral("Arial"));
    EXPECT_EQ(m_editor.defaultAttributes().size(), 11);
    m_editor.defaultAttributes().setSize(20);
    // clearAll removes all text, so "new" cannot inherit any earlier character format, only the
    // default one.
    m_editor.clearAll();
    QTest::keyClicks(&m_editor, QStringLiteral("new"));
    m_editor.selectAllText();
    EXPECT_EQ(m_editor.selectionAttributes().size(), 20);
}

// After hidden and superscript are written, dropping the reported version to 1 makes those
// attributes read as neutral and makes a version-2 write such as disabled a no-op. Protection
// still works.
TEST_F(RichTextEditTest, Version2AttributesAreNeutralAtVersion1)
{
    m_editor.assignText(QStringLiteral("text"));
    m_editor.selectAllText();
    m_editor.selectionAttributes().setHidden(true);
    m_editor.selectionAttributes().setVerticalPosition(vpSuperscript);
    RichTextEdit::setRichEditVersionForTesting(1);
    TextAttributes& a = m_editor.selectionAttributes();
    EXPECT_FALSE(a.hidden());
    EXPECT_EQ(a.verticalPosition(), vpNormal);
    EXPECT_EQ(a.backColor(), clWindow);
    a.setDisabled(true);
    EXPECT_FALSE(formatAt(0).boolProperty(CharProp::Disabled)) << "writes are ignored";
    a.setProtected(true); // available at every version
    EXPECT_TRUE(formatAt(0).boolProperty(CharProp::Protected));
}

// Before the editor has created its handle, reads return zero values (the colour reads clBlack)
// and writes are dropped. Creating the handle afterwards yields size 11, not the 30 written
// earlier.
TEST(TextAttributesWithoutWindow, ReadTheZeroRecordAndDropWrites)
{
    RichTextEdit editor;
    TextAttributes& a = editor.selectionAttributes();
    EXPECT_EQ(a.name(), QString());
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(a.style(), 0u);
    EXPECT_EQ(a.color(), clBlack);
    EXPECT_EQ(a.backColor(), 0u);
    a.setStyle(fsBold);
    editor.defaultAttributes().setSize(30);
    // The handle is still missing here, so both writes above were made without one.
    EXPECT_FALSE(editor.handleAllocated());
    editor.handleNeeded();
    EXPECT_EQ(editor.defaultAttributes().size(), 11);
    EXPECT_EQ(a.style(), 0u);
}

// Every underline kind set through the editor reads back exactly and also sets fsUnderline in
// style; ulNone clears that flag.
TEST_F(RichTextEditTest, UnderlineKindsAreKeptExactly)
{
    m_editor.assignText(QStringLiteral("text"));
    m_editor.selectAllText();
    for (UnderlineType kind : {ulSingle, ulDotted, ulDashDot, ulDashDotDot, ulWave, ulThick, ulDouble}) {
        m_editor.setUnderlineKind(kind);
        EXPECT_EQ(m_editor.selectionAttributes().underlineKind(), kind);
        EXPECT_TRUE(m_editor.selectionAttributes().style() & fsUnderline);
    }
    m_editor.setUnderlineKind(ulNone);
    EXPECT_FALSE(m_editor.selectionAttributes().style() & fsUnderline);
}

} // namespace
} // namespace scrivolt::test
