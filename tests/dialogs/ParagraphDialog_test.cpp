// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/ParagraphDialog.h"

#include "ParagraphDialogFixture.h"
#include "dialogs/ParagraphSpinEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace scrivolt::test {
namespace {

using ParagraphDialogTest = ParaDialogTest;

// One editor paragraph's attributes, as the attribute object reads them.
struct Para {
    int left = 0, right = 0, first = 0;
    ParagraphAlignment alignment = paLeft;
    int before = 0, after = 0, spacing = 0;
    SpacingRule rule = lsSingle;
    NumberingStyle numbering = nmNone;
    // Defaulted equality compares every member, so an EXPECT_EQ on two Paras fails on any single
    // differing attribute, and the operator<< below prints both sides when it does. Members left
    // out of a braced initialiser keep 0, paLeft, lsSingle and nmNone, so Para{7} is a left indent
    // of 7 with everything else at its default.
    bool operator==(const Para&) const = default;
};

// Lets gtest print a Para in failure messages. It is found by argument-dependent lookup because it
// sits in the same namespace as Para.
std::ostream& operator<<(std::ostream& out, const Para& p)
{
    return out << "{left " << p.left << ", right " << p.right << ", first " << p.first
               << ", align " << p.alignment << ", before " << p.before << ", after " << p.after
               << ", spacing " << p.spacing << " rule " << p.rule << ", list " << p.numbering << "}";
}

// Calls one getter per field, in Para's member order, so the braced list fills each member from
// its own attribute.
Para readPara(ParagraphAttributes& a)
{
    return {a.leftIndent(), a.rightIndent(), a.firstIndent(), a.alignment(), a.spaceBefore(),
            a.spaceAfter(), a.lineSpacing(), a.lineSpacingRule(), a.numbering()};
}

// Writes all nine attributes of p: numbering first, and the spacing rule just before the spacing
// amount. With a default Para this resets a paragraph to zero indents, left alignment, single
// spacing and no list.
void writePara(ParagraphAttributes& a, const Para& p)
{
    a.setNumbering(p.numbering);
    a.setFirstIndent(p.first);
    a.setLeftIndent(p.left);
    a.setRightIndent(p.right);
    a.setAlignment(p.alignment);
    a.setSpaceBefore(p.before);
    a.setSpaceAfter(p.after);
    a.setLineSpacingRule(p.rule);
    a.setLineSpacing(p.spacing);
}

// The dialog has no field for the rule or the numbering, so those two are fixed at lsSingle and
// nmNone here. The tests check them only through readPara after applying. Alignment is the list's
// item index cast to ParagraphAlignment.
Para shownBy(const ParagraphDialog& dlg)
{
    return {dlg.leftIndent->value(), dlg.rightIndent->value(), dlg.firstIndent->value(),
            ParagraphAlignment(dlg.alignmentIndex()), dlg.spaceBefore->value(), dlg.spaceAfter->value(),
            dlg.lineSpacing->value(), lsSingle, nmNone};
}

// Replaces a field's text by typing, then moves the focus on, as a user would.
void typeInto(ParagraphDialog& dlg, ParagraphSpinEdit* field, const QString& keys)
{
    field->setFocus();
    // Selecting first makes the typed keys replace the old text instead of adding to it.
    field->selectAll();
    QTest::keyClicks(field, keys);
    // Leaving the field ends its editing, and that is the point at which
    // FieldsTakeOnlyNumbersAndClampOnLeaving expects the text to be corrected.
    dlg.okButton->setFocus();
}

// Opens a fresh dialog on the editor, runs `step` while it shows, and returns whether
// the dialog reported "&Apply".
bool runDialog(RichTextEdit& editor, QWidget& window, const std::function<void(ParagraphDialog&)>& step)
{
    ParagraphDialog dlg(editor, &window);
    // The step is queued before editParagraphFormat, which returns only once the dialog closes.
    // Each step passed in must therefore close the dialog itself, with a button or Enter.
    whenModal([&] { step(dlg); });
    return dlg.editParagraphFormat();
}

TEST_F(ParagraphDialogTest, ApplyWithoutChangesWritesWhatWasShown)
{
    struct Case {
        Para stored;
        Para shown;   // the fields (alignment as the item index)
        Para applied; // the paragraph after "&Apply"
    };
    // In the second case a stored justify is shown and applied as center. The third case's
    // nmArabic list survives, because the dialog writes no numbering. The first case keeps
    // lsAtLeast because its spacing of 15 is not zero.
    const Case cases[] = {
        {{12, 7, 20, paRight, 6, 3, 15, lsAtLeast}, {12, 7, 20, paRight, 6, 3, 15},
         {12, 7, 20, paRight, 6, 3, 15, lsAtLeast}},
        {{-8, 0, 30, paJustify, 0, 0, 0, lsSingle}, {-8, 0, 30, paCenter, 0, 0, 0},
         {-8, 0, 30, paCenter, 0, 0, 0, lsSingle}},
        {{10, 0, 0, paLeft, 0, 12, 0, lsSingle, nmArabic}, {10, 0, 0, paLeft, 0, 12, 0},
         {10, 0, 0, paLeft, 0, 12, 0, lsSingle, nmArabic}},
    };
    for (const Case& c : cases) {
        // Resetting the text each time keeps one case's attributes from carrying into the next;
        // writePara then sets all nine explicitly.
        m_editor->assignText(QStringLiteral("A paragraph"));
        writePara(para(), c.stored);
        // Asserting the written values first means that a later mismatch comes from the dialog and
        // not from the attribute writes.
        ASSERT_EQ(readPara(para()), c.stored);
        const bool applied = runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
            EXPECT_EQ(shownBy(dlg), c.shown);
            dlg.okButton->click();
        });
        EXPECT_TRUE(applied);
        EXPECT_EQ(readPara(para()), c.applied);
    }
}

TEST_F(ParagraphDialogTest, LineSpacingFieldChoosesSingleOrAtLeast)
{
    m_editor->assignText(QStringLiteral("Line\nNext"));
    const QTextDocument* doc = m_editor->document();
    // How far the next paragraph starts below this one: the spacing a reader sees.
    const auto pitch = [doc] {
        const QAbstractTextDocumentLayout* layout = doc->documentLayout();
        return layout->blockBoundingRect(doc->lastBlock()).top()
            - layout->blockBoundingRect(doc->firstBlock()).top();
    };
    // Measured before any dialog runs, so the lsSingle case can be compared with the default pitch
    // exactly.
    const qreal single = pitch();
    struct Case {
        QString typed;
        SpacingRule rule;
        int spacing;
        qreal minimumPitch; // 1 point = 4/3 pixel
    };
    // A typed value other than zero selects lsAtLeast: 15 points is 15 × 4/3 = 20 pixels, and 40
    // points is 53.3, floored to 53. Zero selects lsSingle.
    const Case cases[] = {{"15", lsAtLeast, 15, 20.0}, {"0", lsSingle, 0, 0.0}, {"40", lsAtLeast, 40, 53.0}};
    for (const Case& c : cases) {
        runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
            typeInto(dlg, dlg.lineSpacing, c.typed);
            dlg.okButton->click();
        });
        EXPECT_EQ(para().lineSpacingRule(), c.rule) << c.typed.toStdString();
        EXPECT_EQ(para().lineSpacing(), c.spacing) << c.typed.toStdString();
        // The cases run in order on the same paragraph, so the "0" case also checks that returning
        // to single spacing removes the earlier 20-pixel minimum.
        if (c.rule == lsSingle)
            EXPECT_EQ(pitch(), single);
        else
            EXPECT_GE(pitch(), c.minimumPitch) << c.typed.toStdString();
    }
    // Checks the test itself: a single line under 30 pixels keeps the 53-pixel check of the
    // 40-point case from passing without any spacing applied.
    EXPECT_LT(single, 30.0) << "an 11-point line";
}

// Pages are laid out by the range formatter, not by the editor's view: the spacing
// must hold there too, or print would differ from the screen.
TEST_F(ParagraphDialogTest, AtLeastSpacingHoldsOnThePrintedPage)
{
    m_editor->assignText(QStringLiteral("one\ntwo\nthree\nfour\nfive"));
    // 1440 twips to the inch gives a rectangle six inches wide and one inch high.
    const QRect inchHigh(0, 0, 6 * 1440, 1440); // twips: 96 pixels at 96 dpi
    const auto firstNotFitting = [&] {
        // The bare call comes before each measurement. The next call lays out the whole text into
        // the inch-high rectangle and returns the first position that did not fit, or textLength()
        // when everything fits.
        m_editor->formatRange();
        return m_editor->formatRange(nullptr, 96, inchHigh, inchHigh, 0, m_editor->textLength(), false);
    };
    EXPECT_EQ(firstNotFitting(), m_editor->textLength()) << "five single lines fit an inch";
    // Selecting everything makes the dialog apply the spacing to all five paragraphs.
    m_editor->selectAllText();
    runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
        typeInto(dlg, dlg.lineSpacing, QStringLiteral("40"));
        dlg.okButton->click();
    });
    // 40 points is 53 pixels: two lines at most, so "three" starts the next page or earlier.
    EXPECT_LE(firstNotFitting(), 8);
}

TEST_F(ParagraphDialogTest, FieldsTakeOnlyNumbersAndClampOnLeaving)
{
    m_editor->assignText(QStringLiteral("Text"));
    // A non-zero starting value, so the spaceAfter case shows "-" replacing 4 with 0 instead of
    // leaving a 0 in place.
    para().setSpaceAfter(4);
    struct Case {
        // A pointer to member lets one loop drive a different field in each case.
        ParagraphSpinEdit* ParagraphDialog::*field;
        QString keys;
        QString textAfterLeaving;
        int beeps;
    };
    // Traces: "1a2." rejects 'a' and '.' with one beep each and keeps "12". "x" beeps once and
    // leaves an empty field that reads as 0. spaceBefore lifts -5 to its minimum of 0. lineSpacing
    // caps the overflowing input at 2147483647.
    const Case cases[] = {
        {&ParagraphDialog::spaceBefore, "-5", "0", 0},
        {&ParagraphDialog::leftIndent, "-5", "-5", 0},   // indents have no limits
        {&ParagraphDialog::rightIndent, "1a2.", "12", 2},
        {&ParagraphDialog::firstIndent, "x", "0", 1},
        {&ParagraphDialog::spaceAfter, "-", "0", 0}, // not a number: reads as 0
        {&ParagraphDialog::lineSpacing, "99999999999", "2147483647", 0},
    };
    runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
        for (const Case& c : cases) {
            // Beeps are counted as a difference, so the beeps from earlier cases do not count
            // against this one.
            const int beepsBefore = m_doubles.sound.beeps();
            ParagraphSpinEdit* field = dlg.*c.field;
            typeInto(dlg, field, c.keys);
            EXPECT_EQ(field->text(), c.textAfterLeaving) << c.keys.toStdString();
            EXPECT_EQ(m_doubles.sound.beeps() - beepsBefore, c.beeps) << c.keys.toStdString();
        }
        // Applying stores the clamped values. There are 20 twips to the point, so the capped
        // spacing becomes 2147483647 / 20 = 107374182 after integer division, and the rule is
        // at-least because that spacing is not zero.
        dlg.okButton->click();
    });
    // The largest spacing the field allows is stored as the largest the twips can hold.
    EXPECT_EQ(readPara(para()), (Para{-5, 12, 0, paLeft, 0, 0, 2147483647 / 20, lsAtLeast}));
}

TEST_F(ParagraphDialogTest, ArrowsStepAndEnterAppliesWithinLimits)
{
    m_editor->assignText(QStringLiteral("Text"));
    runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
        dlg.lineSpacing->setFocus();
        QTest::keyClick(dlg.lineSpacing, Qt::Key_Up);
        QTest::keyClick(dlg.lineSpacing, Qt::Key_Up);
        // Two Up presses from 0 reach 10.
        EXPECT_EQ(dlg.lineSpacing->text(), QStringLiteral("10")) << "steps of 5";
        dlg.spaceBefore->setFocus();
        QTest::keyClick(dlg.spaceBefore, Qt::Key_Down);
        EXPECT_EQ(dlg.spaceBefore->text(), QStringLiteral("0")) << "not below its minimum";
        dlg.spaceBefore->selectAll();
        // Typed without leaving the field, so no clamp has run on the text yet.
        QTest::keyClicks(dlg.spaceBefore, QStringLiteral("-7"));
        // Enter reaches "&Apply" without leaving the field: the stored value is clamped all the same.
        QTest::keyClick(dlg.spaceBefore, Qt::Key_Return);
    });
    EXPECT_EQ(para().spaceBefore(), 0);
    EXPECT_EQ(para().lineSpacing(), 10);
    // The rule follows from the non-zero spacing, as in LineSpacingFieldChoosesSingleOrAtLeast.
    EXPECT_EQ(para().lineSpacingRule(), lsAtLeast);
}

// Each value is its own write, in the order left, right, first, alignment, before,
// after, rule, spacing: undoing one step at a time takes them back in reverse.
TEST_F(ParagraphDialogTest, ApplyWritesEachValueSeparatelyInOrder)
{
    m_editor->assignText(QStringLiteral("Text"));
    // Clearing the history makes every undo step counted below one of the dialog's writes.
    m_editor->clearUndoHistory();
    const Para original = readPara(para());
    const Para target{4, 5, 6, paCenter, 7, 8, 9, lsAtLeast};
    runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
        // Values are set directly on the fields, with no typing, so every field differs from the
        // original and each one gets its own write.
        dlg.leftIndent->setValue(target.left);
        dlg.rightIndent->setValue(target.right);
        dlg.firstIndent->setValue(target.first);
        dlg.setAlignmentIndex(target.alignment);
        dlg.spaceBefore->setValue(target.before);
        dlg.spaceAfter->setValue(target.after);
        dlg.lineSpacing->setValue(target.spacing);
        dlg.okButton->click();
    });
    Para expected = target;
    ASSERT_EQ(readPara(para()), expected);
    // The entries follow the reverse of the write order: each one restores a single member to its
    // original value, mirroring one undo step.
    const std::function<void(Para&)> undone[] = {
        [&](Para& p) { p.spacing = original.spacing; },
        [&](Para& p) { p.rule = original.rule; },
        [&](Para& p) { p.after = original.after; },
        [&](Para& p) { p.before = original.before; },
        [&](Para& p) { p.alignment = original.alignment; },
        [&](Para& p) { p.first = original.first; },
        [&](Para& p) { p.right = original.right; },
        [&](Para& p) { p.left = original.left; },
    };
    for (std::size_t i = 0; i < std::size(undone); ++i) {
        ASSERT_TRUE(m_editor->canUndo()) << i;
        m_editor->undoEdit();
        undone[i](expected);
        EXPECT_EQ(readPara(para()), expected) << "undo " << i + 1;
    }
    // Nothing is left after eight undos, so applying made exactly eight undoable writes.
    EXPECT_FALSE(m_editor->canUndo());
}

TEST_F(ParagraphDialogTest, CancelLeavesTheDocumentUnchanged)
{
    m_editor->assignText(QStringLiteral("Text"));
    para().setAlignment(paJustify);
    m_editor->clearUndoHistory();
    // Justify is set before the history is cleared and the modified flag is reset, so that state
    // is the baseline.
    m_editor->setModified(false);
    const bool applied = runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
        typeInto(dlg, dlg.leftIndent, QStringLiteral("40"));
        dlg.cancelButton->click();
    });
    EXPECT_FALSE(applied);
    // Applying would have turned justify into center (see the first test), so a justify that is
    // still here also shows that nothing was written.
    EXPECT_EQ(readPara(para()), (Para{0, 0, 0, paJustify}));
    EXPECT_FALSE(m_editor->canUndo());
    EXPECT_FALSE(m_editor->modified());
}

TEST_F(ParagraphDialogTest, SelectionOfSeveralParagraphsGetsTheFirstOnesValues)
{
    m_editor->assignText(QStringLiteral("one\ntwo\nthree"));
    selectParagraphs(1, 1);
    writePara(para(), {0, 9, 40, paRight, 2});
    selectParagraphs(0, 0);
    // Paragraph 1 is given values unlike paragraph 0's; paragraph 2 keeps the defaults.
    writePara(para(), {5, 3, 20, paCenter, 6});
    selectParagraphs(0, 2);
    // No field is touched: the dialog applies whatever it read from the selection.
    runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) { dlg.okButton->click(); });
    for (int block : {0, 1, 2}) {
        selectParagraphs(block, block);
        // All three paragraphs, including paragraph 2 with its defaults, end up with paragraph 0's
        // values.
        EXPECT_EQ(readPara(para()), (Para{5, 3, 20, paCenter, 6})) << block;
    }
}

TEST_F(ParagraphDialogTest, SpacingGroupOnlyFromVersionTwo)
{
    m_editor->assignText(QStringLiteral("Text"));
    for (int version : {1, 2, 3}) {
        // The version is set through a static call and holds for each dialog built afterwards.
        RichTextEdit::setRichEditVersionForTesting(version);
        ParagraphDialog dlg(*m_editor, &m_window);
        // The spacing group is enabled only at versions 2 and 3; the indent group is enabled at
        // every version.
        EXPECT_EQ(dlg.spacingBox->isEnabled(), version >= 2) << version;
        EXPECT_TRUE(dlg.indentBox->isEnabled());
    }
    // At version 1 the spacing writes have no effect.
    RichTextEdit::setRichEditVersionForTesting(1);
    runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
        dlg.spaceBefore->setValue(12);
        dlg.lineSpacing->setValue(20);
        dlg.leftIndent->setValue(7);
        dlg.okButton->click();
    });
    // The version is set back to 3 before the read.
    RichTextEdit::setRichEditVersionForTesting(3);
    // Only the left indent of 7 took effect. Space before 12 and spacing 20 were dropped, so the
    // rule stays single.
    EXPECT_EQ(readPara(para()), (Para{7}));
}

// Every paragraph attribute written through the dialog comes back from an RTF save and
// load (justify and lists, which the dialog cannot choose, through the attributes).
TEST_F(ParagraphDialogTest, AttributesSurviveRtf)
{
    const Para paras[] = {
        {12, 7, 20, paRight, 6, 3, 15, lsAtLeast},
        {-8, 30, 36, paCenter, 0, 18, 0, lsSingle},
        {0, 0, 0, paLeft, 24, 0, 40, lsAtLeast},
        {15, 4, 10, paJustify, 2, 2, 12, lsAtLeast, nmLowerRoman},
    };
    m_editor->assignText(QStringLiteral("first\nsecond\nthird\nfourth"));
    for (int i = 0; i < 4; ++i) {
        const Para& p = paras[i];
        selectParagraphs(i, i);
        // Justify and numbering are written through the attributes, because the dialog cannot
        // choose them.
        if (p.numbering != nmNone || p.alignment == paJustify) {
            writePara(para(), p);
            continue;
        }
        runDialog(*m_editor, m_window, [&](ParagraphDialog& dlg) {
            // Values are typed rather than set, so they pass through the same field editing that a
            // user's input does.
            typeInto(dlg, dlg.leftIndent, QString::number(p.left));
            typeInto(dlg, dlg.rightIndent, QString::number(p.right));
            typeInto(dlg, dlg.firstIndent, QString::number(p.first));
            dlg.setAlignmentIndex(p.alignment);
            typeInto(dlg, dlg.spaceBefore, QString::number(p.before));
            typeInto(dlg, dlg.spaceAfter, QString::number(p.after));
            typeInto(dlg, dlg.lineSpacing, QString::number(p.spacing));
            dlg.okButton->click();
        });
    }
    const auto copy = reloaded();
    ASSERT_EQ(copy->document()->blockCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const QTextBlock b = copy->document()->findBlockByNumber(i);
        // A collapsed selection at the block's start makes paragraphAttributes read just that
        // paragraph.
        copy->setSelection(b.position(), b.position(), false);
        EXPECT_EQ(readPara(copy->paragraphAttributes()), paras[i]) << b.text().toStdString();
    }
}

} // namespace
} // namespace scrivolt::test
