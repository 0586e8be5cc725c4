// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MainWindowFixture.h"

#include "app/CommandRegistry.h"
#include "app/widgets/DocumentStatusBar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace scrivolt::test {
namespace {

// Drives a real main window through the fixture and checks that the status bar panels, the enabled
// state of commands and the Undo and Redo captions follow the editor, an opened document and the
// system clipboard. Each test calls createForm itself before touching the window. The helpers read
// actions from the window's command registry and panel text from its status bar. They run a
// command by triggering its action, the same path a menu click takes.
class EditStateTest : public MainWindowFixture {
protected:
    QAction& command(CommandId id) { return *m_form->commands().action(id); }
    QString panel(int index) { return m_form->documentStatusBar().panelText(index); }
    void run(CommandId id) { command(id).trigger(); }
};

TEST_F(EditStateTest, StatusBarFollowsTheCaretAndCountsTheWholeText)
{
    createForm();
    // Panel 0 pads each number to width three, panel 1 holds the modified mark and panels 3 and 4
    // hold the counts; panel 2 is not checked here.
    EXPECT_EQ(panel(0), "Line:   1  Col:   1");
    EXPECT_EQ(panel(1), "");
    EXPECT_EQ(panel(3), "Words: 0");
    EXPECT_EQ(panel(4), "Characters: 0");

    QTest::keyClicks(&editor(), "don't stop");
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), "x+y, 12.5");
    // After the nine characters of "x+y, 12.5" on the second line, the caret sits at column 10.
    EXPECT_EQ(panel(0), "Line:   2  Col:  10");
    EXPECT_EQ(panel(1), "Modified");
    // The five words are don't, stop, x, y and 12.5: the apostrophe and the decimal point stay
    // inside a word while '+' splits one. The 21 characters below are 10 on line one, 2 for the
    // paragraph end and 9 on line two.
    EXPECT_EQ(panel(3), "Words: 5");
    // The paragraph end counts as the two characters Text gives it.
    EXPECT_EQ(panel(4), "Characters: 21");
}

TEST_F(EditStateTest, TheCountsFollowAnOpenedDocument)
{
    createForm();
    // The RTF holds two paragraphs, "one two" and "three", so three words.
    writeHomeFile(QStringLiteral("three.rtf"), "{\\rtf1\\ansi one two\\par three}");
    m_form->openDocument(homeFile(QStringLiteral("three.rtf")));
    EXPECT_EQ(panel(3), "Words: 3");
    // Typing "zero " at the start adds one word, so the count follows edits made after an open,
    // not only the loaded text.
    editor().setSelection(0, 0, false);
    QTest::keyClicks(&editor(), "zero ");
    EXPECT_EQ(panel(3), "Words: 4");
}

TEST_F(EditStateTest, SelectionEnablesCutCopyAndSaveSelected)
{
    createForm();
    QTest::keyClicks(&editor(), "abc");
    const CommandId selectionCommands[] = {CommandId::Cut, CommandId::Copy, CommandId::ContextCut,
                                           CommandId::ContextCopy, CommandId::SaveSelectionAs};
    // Typing leaves only a caret, so all five selection commands, menu and context variants alike,
    // start disabled until SelectAll.
    for (const CommandId id : selectionCommands)
        EXPECT_FALSE(command(id).isEnabled()) << commandName(id).toStdString();
    run(CommandId::SelectAll);
    for (const CommandId id : selectionCommands)
        EXPECT_TRUE(command(id).isEnabled()) << commandName(id).toStdString();
    // Not available yet, so no selection enables it.
    EXPECT_FALSE(command(CommandId::ObjectProperties).isEnabled());
}

TEST_F(EditStateTest, UndoAndRedoCaptionsNameTheStep)
{
    createForm();
    // With nothing to undo, the caption keeps the space after "&Undo" with an empty step name.
    EXPECT_EQ(command(CommandId::Undo).text(), "&Undo ");
    EXPECT_FALSE(command(CommandId::Undo).isEnabled());
    EXPECT_FALSE(command(CommandId::ContextRedo).isEnabled());

    QTest::keyClicks(&editor(), "hello world");
    EXPECT_EQ(command(CommandId::Undo).text(), "&Undo typing");
    EXPECT_TRUE(command(CommandId::Undo).isEnabled());
    EXPECT_TRUE(command(CommandId::ContextUndo).isEnabled());

    editor().setSelection(6, 11, false);
    run(CommandId::Cut);
    EXPECT_EQ(command(CommandId::Undo).text(), "&Undo cut");
    run(CommandId::Paste);
    EXPECT_EQ(command(CommandId::Undo).text(), "&Undo paste");

    // The first Undo removes the paste and the second restores "world", so Redo names the cut, the
    // step it would redo next.
    run(CommandId::Undo);
    run(CommandId::Undo);
    EXPECT_EQ(editor().text(), "hello world");
    EXPECT_EQ(command(CommandId::Redo).text(), "&Redo cut");
    EXPECT_TRUE(command(CommandId::Redo).isEnabled());
    EXPECT_TRUE(command(CommandId::ContextRedo).isEnabled());
}

TEST_F(EditStateTest, PasteFollowsTheClipboardAsItChanges)
{
    // Clearing before createForm makes the window start from an empty clipboard, whatever an
    // earlier test left there.
    QGuiApplication::clipboard()->clear();
    createForm();
    EXPECT_FALSE(command(CommandId::Paste).isEnabled());
    EXPECT_FALSE(command(CommandId::ContextPaste).isEnabled());

    // No events are processed between setText and the checks, so both Paste commands must already
    // follow the clipboard change.
    QGuiApplication::clipboard()->setText(QStringLiteral("from another program"));
    EXPECT_TRUE(command(CommandId::Paste).isEnabled());
    EXPECT_TRUE(command(CommandId::ContextPaste).isEnabled());

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(command(CommandId::Paste).isEnabled());
}

} // namespace
} // namespace scrivolt::test
