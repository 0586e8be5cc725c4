// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "editor/ParagraphAttributes.h"

#include <QTextBlock>
#include <QTextList>

namespace scrivolt::test {
namespace {

TEST_F(RichTextEditTest, NumberingSetsTheHangingIndentRule)
{
    struct Case {
        int leftBefore;
        TNumbering numbering;
        int leftAfter;
    };
    const Case cases[] = {{0, nmBullet, 10}, {25, nmArabic, 25}, {5, nmUpperRoman, 10}};
    for (const Case& c : cases) {
        editor.assignText(QStringLiteral("item"));
        ParagraphAttributes& p = editor.paragraphAttributes();
        p.SetFirstIndent(20);
        p.SetLeftIndent(c.leftBefore);
        p.SetNumbering(c.numbering);
        EXPECT_EQ(p.Numbering(), c.numbering);
        EXPECT_EQ(p.LeftIndent(), c.leftAfter) << c.leftBefore;
        EXPECT_EQ(p.FirstIndent(), 20);
        p.SetNumbering(nmNone);
        EXPECT_EQ(p.Numbering(), nmNone);
        EXPECT_EQ(p.LeftIndent(), 0);
        EXPECT_EQ(p.FirstIndent(), 20);
    }
}

TEST_F(RichTextEditTest, NumberedParagraphsInARowShareOneList)
{
    editor.assignText(QStringLiteral("one\ntwo\nthree"));
    const auto number = [this](int blockNumber, TNumbering numbering) {
        const QTextBlock b = editor.document()->findBlockByNumber(blockNumber);
        editor.SetSelection(b.position(), b.position(), false);
        editor.paragraphAttributes().SetNumbering(numbering);
    };
    number(0, nmArabic);
    number(2, nmArabic);
    number(1, nmArabic);
    const QTextDocument* doc = editor.document();
    QTextList* list = doc->firstBlock().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemNumber(doc->lastBlock()), 2);

    // Version 1 knows only bullets.
    RichTextEdit::SetRichEditVersionForTesting(1);
    number(1, nmLowerLetter);
    EXPECT_EQ(editor.paragraphAttributes().Numbering(), nmBullet);
}

TEST_F(RichTextEditTest, LineSpacingRuleAndValueAreWrittenTogether)
{
    editor.assignText(QStringLiteral("para"));
    ParagraphAttributes& p = editor.paragraphAttributes();
    p.SetLineSpacingRule(lsAtLeast);
    p.SetLineSpacing(18);
    EXPECT_EQ(p.LineSpacingRule(), lsAtLeast);
    EXPECT_EQ(p.LineSpacing(), 18);
    QTextBlockFormat f = editor.document()->firstBlock().blockFormat();
    EXPECT_EQ(f.lineHeightType(), int(QTextBlockFormat::MinimumHeight));
    EXPECT_DOUBLE_EQ(f.lineHeight(), twipsToPixels(360));

    p.SetLineSpacing(0);
    p.SetLineSpacingRule(lsSingle);
    EXPECT_EQ(p.LineSpacingRule(), lsSingle) << "the value written first is kept";
    EXPECT_EQ(p.LineSpacing(), 0);
    f = editor.document()->firstBlock().blockFormat();
    EXPECT_EQ(f.lineHeightType(), int(QTextBlockFormat::SingleHeight));
}

TEST_F(RichTextEditTest, ParagraphWritesReachEveryTouchedParagraphAndOnlyThatAttribute)
{
    editor.assignText(QStringLiteral("one\ntwo\nthree"));
    editor.SetSelection(0, 0, false);
    editor.paragraphAttributes().SetRightIndent(30);
    editor.SetSelection(2, 5, false); // "one" into "two"
    ParagraphAttributes& p = editor.paragraphAttributes();
    p.SetAlignment(paCenter);
    p.SetFirstIndent(36);
    p.SetLeftIndent(-18);
    p.SetSpaceBefore(6);
    p.SetSpaceAfter(12);
    for (int i = 0; i < 3; ++i) {
        const ParaAttributes a = readParaAttributes(editor.document()->findBlockByNumber(i));
        const bool touched = i < 2;
        EXPECT_EQ(a.Alignment, touched ? paCenter : paLeft) << i;
        EXPECT_EQ(a.FirstIndent, touched ? 36 : 0) << i;
        EXPECT_EQ(a.LeftIndent, touched ? -18 : 0) << i;
        EXPECT_EQ(a.SpaceBefore, touched ? 6 : 0) << i;
        EXPECT_EQ(a.SpaceAfter, touched ? 12 : 0) << i;
        EXPECT_EQ(a.RightIndent, i == 0 ? 30 : 0) << i;
    }
    // A hanging indent: later lines start 18 points left of the first.
    const QTextBlockFormat f = editor.document()->firstBlock().blockFormat();
    EXPECT_DOUBLE_EQ(f.leftMargin(), twipsToPixels(18 * 20));
    EXPECT_DOUBLE_EQ(f.textIndent(), twipsToPixels(18 * 20));
}

TEST_F(RichTextEditTest, ParagraphWritesOverProtectedTextAskFirst)
{
    editor.assignText(QStringLiteral("locked"));
    markRange(0, 6, CharProp::Protected, true);
    editor.paragraphAttributes().SetAlignment(paRight);
    EXPECT_EQ(editor.paragraphAttributes().Alignment(), paLeft);
    editor.setProtectChangeHandler([](int, int, bool& allow) { allow = true; });
    editor.paragraphAttributes().SetAlignment(paRight);
    EXPECT_EQ(editor.paragraphAttributes().Alignment(), paRight);
}

TEST(ParagraphAttributesWithoutWindow, ReadTheZeroRecordAndCreateTheWindowOnWrite)
{
    RichTextEdit editor;
    ParagraphAttributes& p = editor.paragraphAttributes();
    EXPECT_EQ(int(p.Alignment()), -1);
    EXPECT_EQ(p.FirstIndent(), 0);
    EXPECT_EQ(p.Numbering(), nmNone);
    p.SetAlignment(paJustify);
    EXPECT_TRUE(editor.HandleAllocated());
    EXPECT_EQ(p.Alignment(), paJustify);
}

} // namespace
} // namespace scrivolt::test
