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
    registry.add({
        {"EditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), "Undo|Undo the Previous Action.", undo},
        {"EditRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y), "Redo|Redo the Previous Action.", redo},
        {"EditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
         "Cut|Cuts the Selection and puts it on the Clipboard.", cut},
        {"EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
         "Copy|Copies the Selection and puts it on the Clipboard.", copy},
        {"EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
         "Paste|Inserts the Contents of the Clipboard.", paste},
        {"EditSelectAll", "Select A&ll", {}, "Select All|Selects the whole Document.",
         [this] { EditSelectAll(); }},
        // The context menu's own items: other captions, same work.
        {"PopupCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), "Cut|Cut the Selection.", cut},
        {"PopupCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), "Copy|Copy the Selection.", copy},
        {"PopupPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), "Paste|Paste from the Clipboard.",
         paste},
        {"PopupSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A),
         "Select All|Select the whole Document.", [this] { EditSelectAll(); }},
        {"Delete1Click", "&Delete", {}, "Delete|Delete the Selection.", [this] { Delete1Click(); }},
        {"PopupUndo", "&Undo", {}, "Undo|Undo Previous Action", undo},
        {"PopupRedo", "R&edo", {}, "Redo|Redo Previous Action", redo},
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
