// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/NumberingDialog.h"

#include "ParagraphDialogFixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace scrivolt::test {
namespace {

using NumberingDialogTest = ParaDialogTest;

bool noneChecked(const NumberingDialog& form)
{
    for (const QRadioButton* button : form.numberingButtons())
        if (button->isChecked())
            return false;
    return true;
}

TEST_F(NumberingDialogTest, EachButtonWritesItsKindAtOnceWithTheIndentRule)
{
    m_editor->assignText(QStringLiteral("one\ntwo\nthree"));
    selectParagraphs(0, 1);
    para().setFirstIndent(5);
    NumberingDialog form(*m_editor, &m_window);
    const int selStart = m_editor->selectionStart();
    const int selLength = m_editor->selectionLength();

    // Turning a list on raises a left indent below 10 to 10 and keeps a larger one;
    // turning it off puts it back to 0. Kinds are tried in turn within one opening.
    struct Step {
        int leftBefore;
        int button; // index into numberingButtons(), which is also the list kind
        int leftAfter;
    };
    const Step steps[] = {{0, 1, 10}, {25, 2, 25}, {4, 3, 10}, {10, 4, 10},
                          {30, 5, 30}, {0, 6, 10},  {25, 0, 0}};
    for (const Step& s : steps) {
        para().setLeftIndent(s.leftBefore);
        form.numberingButtons()[s.button]->click();
        for (int block : {0, 1}) {
            selectParagraphs(block, block);
            EXPECT_EQ(para().numbering(), NumberingStyle(s.button)) << s.button << " block " << block;
            EXPECT_EQ(para().leftIndent(), s.leftAfter) << s.button << " block " << block;
            EXPECT_EQ(para().firstIndent(), 5) << s.button;
        }
        selectParagraphs(2, 2);
        EXPECT_EQ(para().numbering(), nmNone) << "outside the selection";
        m_editor->setSelection(selStart, selStart + selLength, false);
    }
    EXPECT_EQ(m_editor->selectionStart(), selStart);
    EXPECT_EQ(m_editor->selectionLength(), selLength);
}

TEST_F(NumberingDialogTest, VersionOneKnowsOnlyBullets)
{
    RichTextEdit::setRichEditVersionForTesting(1);
    m_editor->assignText(QStringLiteral("item"));
    NumberingDialog form(*m_editor, &m_window);
    form.lowerRomanButton->click();
    EXPECT_EQ(para().numbering(), nmBullet);
    EXPECT_EQ(para().leftIndent(), 10);
    RichTextEdit::setRichEditVersionForTesting(3);
    EXPECT_EQ(para().numbering(), nmBullet) << "stored as a bullet, not read as one";
}

// However the window is closed, it comes back with nothing checked and the editor has
// the keyboard again; a bulleted paragraph is not shown as such.
TEST_F(NumberingDialogTest, EveryCloseUnchecksAllAndFocusesTheEditor)
{
    m_editor->assignText(QStringLiteral("item"));
    para().setNumbering(nmBullet);
    NumberingDialog form(*m_editor, &m_window);

    const std::function<void()> closers[] = {
        [&] { form.closeButton->click(); },
        [&] { form.close(); },
        [&] { QTest::keyClick(&form, Qt::Key_Escape); },
    };
    for (std::size_t i = 0; i < std::size(closers); ++i) {
        m_window.setFocus();
        whenModal([&, i] {
            EXPECT_TRUE(noneChecked(form)) << "opening " << i;
            EXPECT_EQ(form.parentWidget(), &m_window);
            form.arabicButton->click();
            EXPECT_TRUE(form.arabicButton->isChecked());
            form.upperLetterButton->click();
            EXPECT_FALSE(form.arabicButton->isChecked()) << "one parent, one choice";
            closers[i]();
        });
        form.showModal();
        EXPECT_FALSE(form.isVisible()) << i;
        EXPECT_TRUE(noneChecked(form)) << i;
        // The offscreen platform does not hand activation back to the window by itself.
        QApplication::setActiveWindow(&m_window);
        EXPECT_EQ(QApplication::focusWidget(), m_editor) << i;
        EXPECT_EQ(para().numbering(), nmUpperLetter) << i;
    }
}

TEST_F(NumberingDialogTest, ClosingWithoutAChoiceChangesNothing)
{
    m_editor->assignText(QStringLiteral("item"));
    para().setLeftIndent(3);
    m_editor->setModified(false);
    NumberingDialog form(*m_editor, &m_window);
    whenModal([&] { form.closeButton->click(); });
    form.showModal();
    EXPECT_FALSE(m_editor->modified());
    EXPECT_EQ(para().numbering(), nmNone);
    EXPECT_EQ(para().leftIndent(), 3);
}

// Every kind keeps its list through an RTF save and load.
TEST_F(NumberingDialogTest, ListKindsSurviveRtf)
{
    m_editor->assignText(QStringLiteral("none\nbullet\narabic\nlower\nupper\nlow roman\nup roman"));
    NumberingDialog form(*m_editor, &m_window);
    for (int kind = 1; kind < 7; ++kind) {
        selectParagraphs(kind, kind);
        form.numberingButtons()[kind]->click();
    }
    const auto copy = reloaded();
    const QTextDocument* doc = copy->document();
    ASSERT_EQ(doc->blockCount(), 7);
    for (int kind = 0; kind < 7; ++kind) {
        const QTextBlock b = doc->findBlockByNumber(kind);
        copy->setSelection(b.position(), b.position(), false);
        EXPECT_EQ(copy->paragraphAttributes().numbering(), NumberingStyle(kind)) << b.text().toStdString();
        EXPECT_EQ(copy->paragraphAttributes().leftIndent(), kind == 0 ? 0 : 10) << kind;
        EXPECT_EQ(b.text(), m_editor->document()->findBlockByNumber(kind).text());
    }
}

} // namespace
} // namespace scrivolt::test
