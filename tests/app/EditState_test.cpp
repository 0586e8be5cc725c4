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

class EditStateTest : public MainWindowFixture {
protected:
    QAction& command(const char* id) { return *form->Commands().action(QLatin1String(id)); }
    QString panel(int index) { return form->documentStatusBar().PanelText(index); }
    void run(const char* id) { command(id).trigger(); }
};

TEST_F(EditStateTest, StatusBarFollowsTheCaretAndCountsTheWholeText)
{
    createForm();
    EXPECT_EQ(panel(0), "Line:   1  Col:   1");
    EXPECT_EQ(panel(1), "");
    EXPECT_EQ(panel(3), "Words: 0");
    EXPECT_EQ(panel(4), "Characters: 0");

    QTest::keyClicks(&editor(), "don't stop");
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), "x+y, 12.5");
    EXPECT_EQ(panel(0), "Line:   2  Col:  10");
    EXPECT_EQ(panel(1), "Modified");
    EXPECT_EQ(panel(3), "Words: 5");
    // The paragraph end counts as the two characters Text gives it.
    EXPECT_EQ(panel(4), "Characters: 21");
}

TEST_F(EditStateTest, SelectionEnablesCutCopyAndSaveSelected)
{
    createForm();
    QTest::keyClicks(&editor(), "abc");
    const char* const selectionCommands[] = {"EditCut", "EditCopy", "PopupCut", "PopupCopy", "FileSaveSelected"};
    for (const char* id : selectionCommands)
        EXPECT_FALSE(command(id).isEnabled()) << id;
    run("EditSelectAll");
    for (const char* id : selectionCommands)
        EXPECT_TRUE(command(id).isEnabled()) << id;
    // Not available yet, so no selection enables it.
    EXPECT_FALSE(command("EditObjPropsItemClick").isEnabled());
}

TEST_F(EditStateTest, UndoAndRedoCaptionsNameTheStep)
{
    createForm();
    EXPECT_EQ(command("EditUndo").text(), "&Undo ");
    EXPECT_FALSE(command("EditUndo").isEnabled());
    EXPECT_FALSE(command("PopupRedo").isEnabled());

    QTest::keyClicks(&editor(), "hello world");
    EXPECT_EQ(command("EditUndo").text(), "&Undo typing");
    EXPECT_TRUE(command("EditUndo").isEnabled());
    EXPECT_TRUE(command("PopupUndo").isEnabled());

    editor().SetSelection(6, 11, false);
    run("EditCut");
    EXPECT_EQ(command("EditUndo").text(), "&Undo cut");
    run("EditPaste");
    EXPECT_EQ(command("EditUndo").text(), "&Undo paste");

    run("EditUndo");
    run("EditUndo");
    EXPECT_EQ(editor().Text(), "hello world");
    EXPECT_EQ(command("EditRedo").text(), "&Redo cut");
    EXPECT_TRUE(command("EditRedo").isEnabled());
    EXPECT_TRUE(command("PopupRedo").isEnabled());
}

TEST_F(EditStateTest, PasteFollowsTheClipboardAsItChanges)
{
    QGuiApplication::clipboard()->clear();
    createForm();
    EXPECT_FALSE(command("EditPaste").isEnabled());
    EXPECT_FALSE(command("PopupPaste").isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("from another program"));
    EXPECT_TRUE(command("EditPaste").isEnabled());
    EXPECT_TRUE(command("PopupPaste").isEnabled());

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(command("EditPaste").isEnabled());
}

} // namespace
} // namespace scrivolt::test
