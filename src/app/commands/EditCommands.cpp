// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/EditCommands.h"

#include "app/CommandRegistry.h"
#include "app/CommandHost.h"
#include "editor/RichTextEdit.h"

namespace scrivolt {

// Each command is added with its caption, shortcut, the text before and after the bar, and the
// action. The context-menu entries reuse the same lambdas as the Edit menu, so a change to one
// member function changes both places.
void EditCommands::registerCommands(CommandRegistry& registry)
{
    // The shared actions are built once and copied into both the menu entry and its context-menu
    // twin; they capture this, so the registry must not call them after this object is gone.
    const auto undoAction = [this] { undo(); };
    const auto redoAction = [this] { redo(); };
    const auto cutAction = [this] { cut(); };
    const auto copyAction = [this] { copy(); };
    const auto pasteAction = [this] { paste(); };
    using enum CommandId;
    // Ctrl+X, C and V sit on both the menu and the context entries, while Ctrl+A is given only to
    // the context Select All. Delete and the context Undo and Redo carry no shortcut.
    registry.add({
        {Undo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "Undo|Undo the Previous Action.", undoAction},
        {Redo, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), "Redo|Redo the Previous Action.", redoAction},
        {Cut, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
         "Cut|Cuts the Selection and puts it on the Clipboard.", cutAction},
        {Copy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
         "Copy|Copies the Selection and puts it on the Clipboard.", copyAction},
        {Paste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
         "Paste|Inserts the Contents of the Clipboard.", pasteAction},
        {SelectAll, "Select A&ll", {}, "Select All|Selects the whole Document.",
         [this] { selectAll(); }},
        // The context menu's own items: other captions, same work.
        {ContextCut, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), "Cut|Cut the Selection.", cutAction},
        {ContextCopy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "Copy|Copy the Selection.", copyAction},
        {ContextPaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "Paste|Paste from the Clipboard.",
         pasteAction},
        {ContextSelectAll, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A),
         "Select All|Select the whole Document.", [this] { selectAll(); }},
        {DeleteSelection, "&Delete", {}, "Delete|Delete the Selection.", [this] { deleteSelection(); }},
        {ContextUndo, "&Undo", {}, "Undo|Undo Previous Action", undoAction},
        {ContextRedo, "R&edo", {}, "Redo|Redo Previous Action", redoAction},
    });
}

// Undo can replace text and move the caret, so after the editor undoes, the host is told the
// document changed and the selection display is refreshed, in that order.
void EditCommands::undo()
{
    m_host.editor().undoEdit();
    m_host.documentChanged();
    m_host.showSelectionState();
}

// Same steps as undo: the editor redoes, then the host hears of the change and redraws the
// selection state.
void EditCommands::redo()
{
    m_host.editor().redoEdit();
    m_host.documentChanged();
    m_host.showSelectionState();
}

// Cut and the commands below go to the editor alone; none of them notifies the host here.
void EditCommands::cut()
{
    m_host.editor().cutToClipboard();
}

void EditCommands::copy()
{
    m_host.editor().copyToClipboard();
}

void EditCommands::paste()
{
    m_host.editor().pasteFromClipboard();
}

void EditCommands::selectAll()
{
    m_host.editor().selectAllText();
}

void EditCommands::deleteSelection()
{
    m_host.editor().deleteSelection();
}

} // namespace scrivolt
