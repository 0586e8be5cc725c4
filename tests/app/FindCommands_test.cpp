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
    explicit OrderedSound(const ScriptedPrompts& prompts) : prompts_(prompts) {}
    void beep() override { promptsAtBeep.append(prompts_.records().size()); }
    QList<qsizetype> promptsAtBeep;

private:
    const ScriptedPrompts& prompts_;
};

class FindCommandsTest : public MainWindowFixture {
protected:
    void run(CommandId id) { form->Commands().action(id)->trigger(); }

    FindDialog* openDialog(FindDialog::Kind kind)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<FindDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->kind() == kind)
                return dialog;
        }
        return nullptr;
    }

    OrderedSound sound{doubles.prompts};
    ScopedService<Sound> soundGuard{&Services::sound, &sound};
};

TEST_F(FindCommandsTest, FindNextBeforeAnySearchOnlyBeeps)
{
    createForm();
    editor().assignText(QStringLiteral("some text"));
    run(CommandId::FindNext);
    EXPECT_EQ(sound.promptsAtBeep, QList<qsizetype>{0});
}

TEST_F(FindCommandsTest, FindNextAfterTheTextWentAwayWarnsThenBeeps)
{
    createForm();
    editor().assignText(QStringLiteral("a needle here"));
    editor().SetSelection(2, 8, false);
    run(CommandId::Find);
    FindDialog* dialog = openDialog(FindDialog::Kind::Find);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FindText(), "needle");
    editor().SetSelection(0, 0, false);
    dialog->FindNextButton->click();
    EXPECT_EQ(editor().SelectedText(), "needle");
    dialog->close();

    editor().assignText(QStringLiteral("nothing left"));
    doubles.prompts.expectMessage(MessageResult::Ok);
    run(CommandId::FindNext);
    ASSERT_EQ(doubles.prompts.records().size(), 1);
    EXPECT_EQ(doubles.prompts.records().first().text, "Text \"needle\" not found.");
    EXPECT_EQ(doubles.prompts.records().first().messageKind, MessageKind::Warning);
    EXPECT_EQ(sound.promptsAtBeep, QList<qsizetype>{1});
}

TEST_F(FindCommandsTest, FindNextRepeatsTheSearchWithoutASound)
{
    createForm();
    editor().assignText(QStringLiteral("ab ab ab"));
    editor().SetSelection(0, 2, false);
    run(CommandId::Find);
    FindDialog* dialog = openDialog(FindDialog::Kind::Find);
    ASSERT_NE(dialog, nullptr);
    dialog->FindNextButton->click();
    EXPECT_EQ(editor().SelectionStart(), 3);
    dialog->close();
    run(CommandId::FindNext);
    EXPECT_EQ(editor().SelectionStart(), 6);
    EXPECT_TRUE(sound.promptsAtBeep.isEmpty());
}

TEST_F(FindCommandsTest, ReplaceOpensWithTheSelectionAndNoReplacement)
{
    createForm();
    editor().assignText(QStringLiteral("abc def"));
    editor().SetSelection(0, 3, false);
    run(CommandId::FindAndReplace);
    FindDialog* dialog = openDialog(FindDialog::Kind::Replace);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->FindText(), "abc");
    EXPECT_EQ(dialog->ReplaceText(), "");
    dialog->close();
}

// A selected line searched for something else: Replace All used to put the replacement
// in place of the line and then say the text was not found.
TEST_F(FindCommandsTest, ReplaceAllKeepsASelectionThatIsNoMatch)
{
    createForm();
    editor().assignText(QStringLiteral("Dear John,\nthe report is ready."));
    editor().SetSelection(0, 10, false);
    editor().SetModified(false);
    run(CommandId::FindAndReplace);
    FindDialog* dialog = openDialog(FindDialog::Kind::Replace);
    ASSERT_NE(dialog, nullptr);
    dialog->FindEdit->setText(QStringLiteral("TXT"));
    dialog->ReplaceEdit->setText(QStringLiteral("RTF"));
    doubles.prompts.expectMessage(MessageResult::Ok);
    dialog->ReplaceAllButton->click();
    EXPECT_EQ(editor().Text(), QStringLiteral("Dear John,\r\nthe report is ready."));
    EXPECT_FALSE(editor().Modified());
    EXPECT_EQ(promptTexts(), QStringList{QStringLiteral("Text \"TXT\" not found.")});
    dialog->close();
}

TEST_F(FindCommandsTest, OnlyALeftClickOpensALink)
{
    createForm();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
        form->followLink(QStringLiteral("http://example.com/page"), button);
    EXPECT_TRUE(doubles.shell.calls().isEmpty());

    form->followLink(QStringLiteral("http://example.com/page"), Qt::LeftButton);
    ASSERT_EQ(doubles.shell.calls().size(), 1);
    EXPECT_EQ(doubles.shell.calls().first().request, RecordingShell::Request::OpenUrl);
    EXPECT_EQ(doubles.shell.calls().first().target, "http://example.com/page");
}

TEST_F(FindCommandsTest, AnUnsafeLinkIsRefusedWithAWarning)
{
    createForm();
    doubles.prompts.expectMessage(MessageResult::Ok);
    form->followLink(QStringLiteral("javascript:alert(1)"), Qt::LeftButton);
    EXPECT_TRUE(doubles.shell.calls().isEmpty());
    ASSERT_EQ(doubles.prompts.records().size(), 1);
    EXPECT_EQ(doubles.prompts.records().first().messageKind, MessageKind::Warning);
}

} // namespace
} // namespace scrivolt::test
