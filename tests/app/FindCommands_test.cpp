// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"

#include "app/CommandRegistry.h"
#include "editor/FindDialog.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace scrivolt::test {
namespace {

// Notes how many prompts had been shown when each beep sounded.
class OrderedSound : public Sound {
public:
    explicit OrderedSound(const ScriptedPrompts& prompts) : m_prompts(prompts) {}
    // The prompts double is held by reference, so each beep stores how many prompt records existed
    // at that moment. An entry of 0 means the beep came before any message, and 1 means it came
    // after the first one.
    void beep() override { promptsAtBeep.append(m_prompts.records().size()); }
    QList<qsizetype> promptsAtBeep;

private:
    // Bound to the fixture's prompts double, which the base class constructs before any member of
    // this class, so the reference is valid for the whole test.
    const ScriptedPrompts& m_prompts;
};

class FindCommandsTest : public MainWindowFixture {
protected:
    // Fires the command through the QAction the form's registry holds for that id, not by calling
    // a handler directly.
    void run(CommandId id) { m_form->commands().action(id)->trigger(); }

    FindDialog* openDialog(FindDialog::Kind kind)
    {
        // The dialog is looked up among the top-level widgets instead of being returned by the
        // command. Only a visible dialog of the requested kind counts, so a closed dialog or one
        // of the other kind gives nullptr, which each test guards with ASSERT_NE.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<FindDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->kind() == kind)
                return dialog;
        }
        return nullptr;
    }

    OrderedSound m_sound{m_doubles.prompts};
    // Declared after m_sound, so the guard that points Services::sound at it is destroyed first,
    // before m_sound itself goes away.
    ScopedService<Sound> m_soundGuard{&Services::sound, &m_sound};
};

TEST_F(FindCommandsTest, FindNextBeforeAnySearchOnlyBeeps)
{
    createForm();
    editor().assignText(QStringLiteral("some text"));
    // No search text has been entered yet, so FindNext has nothing to look for and only beeps,
    // with zero prompts shown.
    run(CommandId::FindNext);
    EXPECT_EQ(m_sound.promptsAtBeep, QList<qsizetype>{0});
}

TEST_F(FindCommandsTest, FindNextAfterTheTextWentAwayWarnsThenBeeps)
{
    createForm();
    editor().assignText(QStringLiteral("a needle here"));
    // Positions 2 to 8 cover "needle" in "a needle here", which Find takes as its search text.
    editor().setSelection(2, 8, false);
    run(CommandId::Find);
    FindDialog* dialog = openDialog(FindDialog::Kind::Find);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findText(), "needle");
    // The caret goes back to 0 so the click has to search forward and select the match again,
    // rather than leaving the old selection in place.
    editor().setSelection(0, 0, false);
    dialog->findNextButton->click();
    EXPECT_EQ(editor().selectedText(), "needle");
    dialog->close();

    // The remembered "needle" no longer occurs, so FindNext must warn. The expected Ok answer is
    // queued before the command runs.
    editor().assignText(QStringLiteral("nothing left"));
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    run(CommandId::FindNext);
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records().first().text, "Text \"needle\" not found.");
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Warning);
    EXPECT_EQ(m_sound.promptsAtBeep, QList<qsizetype>{1});
}

TEST_F(FindCommandsTest, FindNextRepeatsTheSearchWithoutASound)
{
    createForm();
    editor().assignText(QStringLiteral("ab ab ab"));
    // "ab" matches at 0, 3 and 6. The click moves from the selected match to 3, and FindNext after
    // closing the dialog continues to 6, so the search text outlives the dialog.
    editor().setSelection(0, 2, false);
    run(CommandId::Find);
    FindDialog* dialog = openDialog(FindDialog::Kind::Find);
    ASSERT_NE(dialog, nullptr);
    dialog->findNextButton->click();
    EXPECT_EQ(editor().selectionStart(), 3);
    dialog->close();
    run(CommandId::FindNext);
    EXPECT_EQ(editor().selectionStart(), 6);
    EXPECT_TRUE(m_sound.promptsAtBeep.isEmpty());
}

TEST_F(FindCommandsTest, ReplaceOpensWithTheSelectionAndNoReplacement)
{
    createForm();
    editor().assignText(QStringLiteral("abc def"));
    editor().setSelection(0, 3, false);
    run(CommandId::FindAndReplace);
    FindDialog* dialog = openDialog(FindDialog::Kind::Replace);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findText(), "abc");
    EXPECT_EQ(dialog->replaceText(), "");
    dialog->close();
}

// A selected line searched for something else: Replace All used to put the replacement
// in place of the line and then say the text was not found.
TEST_F(FindCommandsTest, ReplaceAllKeepsASelectionThatIsNoMatch)
{
    createForm();
    editor().assignText(QStringLiteral("Dear John,\nthe report is ready."));
    // Positions 0 to 10 select "Dear John,". Clearing the modified flag lets a wrongful
    // replacement show up as a modified document.
    editor().setSelection(0, 10, false);
    editor().setModified(false);
    run(CommandId::FindAndReplace);
    FindDialog* dialog = openDialog(FindDialog::Kind::Replace);
    ASSERT_NE(dialog, nullptr);
    dialog->findEdit->setText(QStringLiteral("TXT"));
    dialog->replaceEdit->setText(QStringLiteral("RTF"));
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    dialog->replaceAllButton->click();
    // The line break entered as \n is expected back from text() as \r\n.
    EXPECT_EQ(editor().text(), QStringLiteral("Dear John,\r\nthe report is ready."));
    EXPECT_FALSE(editor().modified());
    EXPECT_EQ(promptTexts(), QStringList{QStringLiteral("Text \"TXT\" not found.")});
    dialog->close();
}

TEST_F(FindCommandsTest, OnlyALeftClickOpensALink)
{
    createForm();
    // Neither the right nor the middle button may reach the shell double.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        m_form->followLink(QStringLiteral("http://example.com/page"), button);
    EXPECT_TRUE(m_doubles.shell.calls().isEmpty());

    m_form->followLink(QStringLiteral("http://example.com/page"), Qt::LeftButton);
    ASSERT_EQ(m_doubles.shell.calls().size(), 1);
    EXPECT_EQ(m_doubles.shell.calls().first().request, RecordingShell::Request::OpenUrl);
    EXPECT_EQ(m_doubles.shell.calls().first().target, "http://example.com/page");
}

TEST_F(FindCommandsTest, AnUnsafeLinkIsRefusedWithAWarning)
{
    createForm();
    m_doubles.prompts.expectMessage(MessageResult::Ok);
    // A link with a script scheme is expected to give no shell call and exactly one Warning
    // prompt.
    m_form->followLink(QStringLiteral("javascript:alert(1)"), Qt::LeftButton);
    EXPECT_TRUE(m_doubles.shell.calls().isEmpty());
    ASSERT_EQ(m_doubles.prompts.records().size(), 1);
    EXPECT_EQ(m_doubles.prompts.records().first().messageKind, MessageKind::Warning);
}

} // namespace
} // namespace scrivolt::test
