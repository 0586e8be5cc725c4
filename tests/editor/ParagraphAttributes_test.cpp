// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "RichTextEditFixture.h"

#include "editor/ParagraphAttributes.h"

#include <QTextBlock>
#include <QTextList>

namespace scrivolt::test {
namespace {

// Numbering raises a left indent below 10 to 10 but keeps the larger 25, and it leaves the first
// indent alone. Removing numbering resets the left indent to 0.
TEST_F(RichTextEditTest, NumberingSetsTheHangingIndentRule)
{
    struct Case {
        int leftBefore;
        NumberingStyle numbering;
        int leftAfter;
    };
    const Case cases[] = {{0, nmBullet, 10}, {25, nmArabic, 25}, {5, nmUpperRoman, 10}};
    for (const Case& c : cases) {
        // Text is reassigned each round, so every case starts from a fresh paragraph.
        m_editor.assignText(QStringLiteral("item"));
        ParagraphAttributes& p = m_editor.paragraphAttributes();
        p.setFirstIndent(20);
        p.setLeftIndent(c.leftBefore);
        p.setNumbering(c.numbering);
        EXPECT_EQ(p.numbering(), c.numbering);
        EXPECT_EQ(p.leftIndent(), c.leftAfter) << c.leftBefore;
        EXPECT_EQ(p.firstIndent(), 20);
        p.setNumbering(nmNone);
        EXPECT_EQ(p.numbering(), nmNone);
        EXPECT_EQ(p.leftIndent(), 0);
        EXPECT_EQ(p.firstIndent(), 20);
    }
}

TEST_F(RichTextEditTest, NumberedParagraphsInARowShareOneList)
{
    m_editor.assignText(QStringLiteral("one\ntwo\nthree"));
    // Collapses the selection at the start of the block, so the numbering applies to that
    // paragraph alone.
    const auto number = [this](int blockNumber, NumberingStyle numbering) {
        const QTextBlock b = m_editor.document()->findBlockByNumber(blockNumber);
        m_editor.setSelection(b.position(), b.position(), false);
        m_editor.paragraphAttributes().setNumbering(numbering);
    };
    number(0, nmArabic);
    number(2, nmArabic);
    // Block 2 is numbered before block 1, leaving a gap. Once block 1 is numbered, all three share
    // one list, and the last block is item 2 counting from zero.
    number(1, nmArabic);
    const QTextDocument* doc = m_editor.document();
    QTextList* list = doc->firstBlock().textList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->itemNumber(doc->lastBlock()), 2);

    // Version 1 knows only bullets.
    RichTextEdit::setRichEditVersionForTesting(1);
    number(1, nmLowerLetter);
    // With version 1, a letter numbering reads back as a bullet.
    EXPECT_EQ(m_editor.paragraphAttributes().numbering(), nmBullet);
}

TEST_F(RichTextEditTest, LineSpacingRuleAndValueAreWrittenTogether)
{
    m_editor.assignText(QStringLiteral("para"));
    ParagraphAttributes& p = m_editor.paragraphAttributes();
    p.setLineSpacingRule(lsAtLeast);
    // At-least spacing maps to MinimumHeight. 18 points are 360 twips at 20 twips per point.
    p.setLineSpacing(18);
    EXPECT_EQ(p.lineSpacingRule(), lsAtLeast);
    EXPECT_EQ(p.lineSpacing(), 18);
    QTextBlockFormat f = m_editor.document()->firstBlock().blockFormat();
    EXPECT_EQ(f.lineHeightType(), int(QTextBlockFormat::MinimumHeight));
    EXPECT_DOUBLE_EQ(f.lineHeight(), twipsToPixels(360));

    p.setLineSpacing(0);
    // The value is written before the rule here, the reverse of the order above.
    p.setLineSpacingRule(lsSingle);
    EXPECT_EQ(p.lineSpacingRule(), lsSingle) << "the value written first is kept";
    EXPECT_EQ(p.lineSpacing(), 0);
    f = m_editor.document()->firstBlock().blockFormat();
    EXPECT_EQ(f.lineHeightType(), int(QTextBlockFormat::SingleHeight));
}

TEST_F(RichTextEditTest, ParagraphWritesReachEveryTouchedParagraphAndOnlyThatAttribute)
{
    m_editor.assignText(QStringLiteral("one\ntwo\nthree"));
    m_editor.setSelection(0, 0, false);
    // The collapsed selection at 0 touches only the first paragraph, so the right indent is set
    // there alone.
    m_editor.paragraphAttributes().setRightIndent(30);
    // Position 3 is the newline ending "one" and "two" starts at 4, so the range 2 to 5 touches
    // blocks 0 and 1 but not block 2.
    m_editor.setSelection(2, 5, false); // "one" into "two"
    ParagraphAttributes& p = m_editor.paragraphAttributes();
    p.setAlignment(paCenter);
    p.setFirstIndent(36);
    p.setLeftIndent(-18);
    p.setSpaceBefore(6);
    p.setSpaceAfter(12);
    for (int i = 0; i < 3; ++i) {
        const ParaAttributes a = readParaAttributes(m_editor.document()->findBlockByNumber(i));
        const bool touched = i < 2;
        EXPECT_EQ(a.alignment, touched ? paCenter : paLeft) << i;
        EXPECT_EQ(a.firstIndent, touched ? 36 : 0) << i;
        EXPECT_EQ(a.leftIndent, touched ? -18 : 0) << i;
        EXPECT_EQ(a.spaceBefore, touched ? 6 : 0) << i;
        EXPECT_EQ(a.spaceAfter, touched ? 12 : 0) << i;
        EXPECT_EQ(a.rightIndent, i == 0 ? 30 : 0) << i;
    }
    // A hanging indent: later lines start 18 points left of the first.
    const QTextBlockFormat f = m_editor.document()->firstBlock().blockFormat();
    // The stored left margin is 36 + (-18) = 18 points and the text indent is 18 points, so the
    // first line begins at 36 as set. 18 points are 18 * 20 twips.
    EXPECT_DOUBLE_EQ(f.leftMargin(), twipsToPixels(18 * 20));
    EXPECT_DOUBLE_EQ(f.textIndent(), twipsToPixels(18 * 20));
}

TEST_F(RichTextEditTest, ParagraphWritesOverProtectedTextAskFirst)
{
    m_editor.assignText(QStringLiteral("locked"));
    markRange(0, 6, CharProp::Protected, true);
    // Without a handler, a write over protected text is refused and the alignment stays left. Once
    // a handler sets allow to true, the same write goes through.
    m_editor.paragraphAttributes().setAlignment(paRight);
    EXPECT_EQ(m_editor.paragraphAttributes().alignment(), paLeft);
    m_editor.setProtectChangeHandler([](int, int, bool& allow) { allow = true; });
    m_editor.paragraphAttributes().setAlignment(paRight);
    EXPECT_EQ(m_editor.paragraphAttributes().alignment(), paRight);
}

TEST(ParagraphAttributesWithoutWindow, ReadTheZeroRecordAndCreateTheWindowOnWrite)
{
    RichTextEdit editor;
    ParagraphAttributes& p = editor.paragraphAttributes();
    // Before a window exists, reads return a zero record, with alignment showing -1. The first
    // write creates the window.
    EXPECT_EQ(int(p.alignment()), -1);
    EXPECT_EQ(p.firstIndent(), 0);
    EXPECT_EQ(p.numbering(), nmNone);
    p.setAlignment(paJustify);
    EXPECT_TRUE(editor.handleAllocated());
    EXPECT_EQ(p.alignment(), paJustify);
}

} // namespace
} // namespace scrivolt::test
