// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/EditCommands.h"

#include "app/CommandRegistry.h"
#include "app/MainWindow.h"
#include "editor/RichTextEdit.h"

namespace scrivolt {

void EditCommands::registerCommands(CommandRegistry& registry)
{
    const auto undo = [this] { EditUndo(); };
    const auto redo = [this] { EditRedo(); };
    const auto cut = [this] { EditCut(); };
    const auto copy = [this] { EditCopy(); };
    const auto paste = [this] { EditPaste(); };
    using enum CommandId;
    registry.add({
        {Undo, "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "Undo|Undo the Previous Action.", undo},
        {Redo, "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), "Redo|Redo the Previous Action.", redo},
        {Cut, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
         "Cut|Cuts the Selection and puts it on the Clipboard.", cut},
        {Copy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
         "Copy|Copies the Selection and puts it on the Clipboard.", copy},
        {Paste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
         "Paste|Inserts the Contents of the Clipboard.", paste},
        {SelectAll, "Select A&ll", {}, "Select All|Selects the whole Document.",
         [this] { EditSelectAll(); }},
        // The context menu's own items: other captions, same work.
        {ContextCut, "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), "Cut|Cut the Selection.", cut},
        {ContextCopy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "Copy|Copy the Selection.", copy},
        {ContextPaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "Paste|Paste from the Clipboard.",
         paste},
        {ContextSelectAll, "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A),
         "Select All|Select the whole Document.", [this] { EditSelectAll(); }},
        {DeleteSelection, "&Delete", {}, "Delete|Delete the Selection.", [this] { Delete1Click(); }},
        {ContextUndo, "&Undo", {}, "Undo|Undo Previous Action", undo},
        {ContextRedo, "R&edo", {}, "Redo|Redo Previous Action", redo},
    });
}

void EditCommands::EditUndo()
{
    form_.Editor.Undo();
    form_.RichEditChange();
    form_.SelectionChange();
}

void EditCommands::EditRedo()
{
    form_.Editor.Redo();
    form_.RichEditChange();
    form_.SelectionChange();
}

void EditCommands::EditCut()
{
    form_.Editor.CutToClipboard();
}

void EditCommands::EditCopy()
{
    form_.Editor.CopyToClipboard();
}

void EditCommands::EditPaste()
{
    form_.Editor.PasteFromClipboard();
}

void EditCommands::EditSelectAll()
{
    form_.Editor.SelectAll();
}

void EditCommands::Delete1Click()
{
    form_.Editor.DeleteSelection();
}

} // namespace scrivolt
