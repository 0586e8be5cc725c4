// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "editor/TextAttributes.h"

#include <QTest>

namespace scrivolt::test {
namespace {

TEST_F(RichTextEditTest, CaretWordAttributesFormatTheWholeWordSelectionAttributesOnlyTheTypingFormat)
{
    editor.assignText(QStringLiteral("one word two"));
    editor.SetSelection(6, 6, false); // inside "word"
    editor.SelectionAttributes().SetStyle(fsBold);
    EXPECT_FALSE(formatAt(5).fontWeight() >= QFont::Bold);
    QTest::keyClicks(&editor, QStringLiteral("X"));
    EXPECT_GE(formatAt(6).fontWeight(), QFont::Bold) << "text typed next takes the format";

    editor.assignText(QStringLiteral("one word two"));
    editor.SetSelection(6, 6, false);
    editor.CaretWordAttributes().SetStyle(fsBold);
    for (int i = 4; i < 8; ++i)
        EXPECT_GE(formatAt(i).fontWeight(), QFont::Bold) << i;
    EXPECT_LT(formatAt(3).fontWeight(), QFont::Bold);
    EXPECT_LT(formatAt(8).fontWeight(), QFont::Bold);

    // At a word's edge there is no word "containing" the caret: typing format only.
    editor.SetSelection(3, 3, false);
    editor.CaretWordAttributes().SetStyle(fsItalic);
    EXPECT_FALSE(formatAt(2).fontItalic());
    EXPECT_FALSE(formatAt(4).fontItalic());
}

TEST_F(RichTextEditTest, StyleWritesAllFourFlags)
{
    editor.assignText(QStringLiteral("text"));
    editor.selectAllText();
    editor.SelectionAttributes().SetStyle(fsBold | fsStrikeOut);
    EXPECT_EQ(editor.SelectionAttributes().Style(), TFontStyles(fsBold | fsStrikeOut));
    editor.SelectionAttributes().SetStyle(fsItalic);
    EXPECT_EQ(editor.SelectionAttributes().Style(), TFontStyles(fsItalic));
}

TEST_F(RichTextEditTest, ColoursReadAutomaticAndWriteRgbSystemAndDefaultValues)
{
    editor.assignText(QStringLiteral("text"));
    editor.selectAllText();
    TextAttributes& a = editor.SelectionAttributes();
    EXPECT_EQ(a.Color(), clWindowText);
    EXPECT_EQ(a.BackColor(), clWindow);
    a.SetColor(0x0000FFu);
    EXPECT_EQ(a.Color(), 0x0000FFu);
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(255, 0, 0)) << "red is the lowest byte";
    a.SetColor(clDefault);
    EXPECT_EQ(a.Color(), clWindowText);
    a.SetBackColor(0x00FF00u);
    EXPECT_EQ(a.BackColor(), 0x00FF00u);
    a.SetBackColor(clDefault);
    EXPECT_EQ(a.BackColor(), clWindow);
    // Another system colour is stored as its current RGB value.
    a.SetColor(clWindow);
    EXPECT_EQ(a.Color(), colorToRgb(clWindow));
    EXPECT_EQ(a.Color() & 0xFF000000u, 0u);
}

TEST_F(RichTextEditTest, SizesAreWholePointsOverTwips)
{
    editor.assignText(QStringLiteral("text"));
    editor.selectAllText();
    editor.SelectionAttributes().SetSize(11);
    EXPECT_DOUBLE_EQ(formatAt(0).fontPointSize(), 11.0); // 220 twips
    for (int twips : {230, 210, 239}) {
        QTextCharFormat f;
        setSizeTwips(f, twips);
        QTextCursor c(editor.document());
        c.select(QTextCursor::Document);
        c.mergeCharFormat(f);
        EXPECT_EQ(editor.SelectionAttributes().Size(), twips / 20) << twips;
    }
}

TEST_F(RichTextEditTest, FaceNamesKeepAtMost31Characters)
{
    editor.assignText(QStringLiteral("text"));
    editor.selectAllText();
    const QString name = QStringLiteral("A Font Name Of Forty Characters Exactly!");
    ASSERT_EQ(name.size(), 40);
    editor.SelectionAttributes().SetName(name);
    EXPECT_EQ(editor.SelectionAttributes().Name(), name.left(31));
}

TEST_F(RichTextEditTest, AssigningAFontWritesItWholeAndReadsBack)
{
    editor.assignText(QStringLiteral("text"));
    editor.selectAllText();
    editor.SelectionAttributes().SetColor(0x123456u);
    FontValue font;
    font.Name = QStringLiteral("Times New Roman");
    font.Size = 14;
    font.Style = fsBold;
    font.Color = clWindowText;
    font.Pitch = fpVariable;
    editor.SelectionAttributes().Assign(font);
    FontValue back;
    editor.SelectionAttributes().AssignTo(back);
    EXPECT_EQ(back.Name, font.Name);
    EXPECT_EQ(back.Size, 14);
    EXPECT_EQ(back.Style, TFontStyles(fsBold));
    EXPECT_EQ(back.Color, clWindowText) << "clWindowText selects the automatic colour";
    EXPECT_EQ(back.Pitch, fpVariable);

    // One target's format copied to another.
    editor.SetSelection(0, 0, false);
    editor.DefaultAttributes().Assign(editor.SelectionAttributes());
    EXPECT_EQ(editor.DefaultAttributes().Name(), font.Name);
    EXPECT_EQ(editor.DefaultAttributes().Size(), 14);
}

TEST_F(RichTextEditTest, DefaultFormatIsArial11AndGovernsNewText)
{
    EXPECT_EQ(editor.DefaultAttributes().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(editor.DefaultAttributes().Size(), 11);
    editor.DefaultAttributes().SetSize(20);
    editor.clearAll();
    QTest::keyClicks(&editor, QStringLiteral("new"));
    editor.selectAllText();
    EXPECT_EQ(editor.SelectionAttributes().Size(), 20);
}

TEST_F(RichTextEditTest, Version2AttributesAreNeutralAtVersion1)
{
    editor.assignText(QStringLiteral("text"));
    editor.selectAllText();
    editor.SelectionAttributes().SetHidden(true);
    editor.SelectionAttributes().SetVerticalPosition(vpSuperscript);
    RichTextEdit::SetRichEditVersionForTesting(1);
    TextAttributes& a = editor.SelectionAttributes();
    EXPECT_FALSE(a.Hidden());
    EXPECT_EQ(a.VerticalPosition(), vpNormal);
    EXPECT_EQ(a.BackColor(), clWindow);
    a.SetDisabled(true);
    EXPECT_FALSE(formatAt(0).boolProperty(CharProp::Disabled)) << "writes are ignored";
    a.SetProtected(true); // available at every version
    EXPECT_TRUE(formatAt(0).boolProperty(CharProp::Protected));
}

TEST(TextAttributesWithoutWindow, ReadTheZeroRecordAndDropWrites)
{
    RichTextEdit editor;
    TextAttributes& a = editor.SelectionAttributes();
    EXPECT_EQ(a.Name(), QString());
    EXPECT_EQ(a.Size(), 0);
    EXPECT_EQ(a.Style(), 0u);
    EXPECT_EQ(a.Color(), clBlack);
    EXPECT_EQ(a.BackColor(), 0u);
    a.SetStyle(fsBold);
    editor.DefaultAttributes().SetSize(30);
    EXPECT_FALSE(editor.HandleAllocated());
    editor.HandleNeeded();
    EXPECT_EQ(editor.DefaultAttributes().Size(), 11);
    EXPECT_EQ(a.Style(), 0u);
}

TEST_F(RichTextEditTest, UnderlineKindsAreKeptExactly)
{
    editor.assignText(QStringLiteral("text"));
    editor.selectAllText();
    for (TUnderlineKind kind : {ulSingle, ulDotted, ulDashDot, ulDashDotDot, ulWave, ulThick, ulDouble}) {
        editor.SetUnderlineKind(kind);
        EXPECT_EQ(editor.SelectionAttributes().UnderlineKind(), kind);
        EXPECT_TRUE(editor.SelectionAttributes().Style() & fsUnderline);
    }
    editor.SetUnderlineKind(ulNone);
    EXPECT_FALSE(editor.SelectionAttributes().Style() & fsUnderline);
}

} // namespace
} // namespace scrivolt::test
