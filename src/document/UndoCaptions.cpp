// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/UndoCaptions.h"

namespace scrivolt {

// Gives the name shown after Undo or Redo in the menu. udUnknown leaves the switch and returns an
// empty string, so its captions are just "&Undo " and "&Redo ".
QString undoKindName(UndoKind kind)
{
    switch (kind) {
    case udTyping:
        return QStringLiteral("typing");
    case udDelete:
        return QStringLiteral("delete");
    case udDragDrop:
        return QStringLiteral("drag and drop");
    case udCut:
        return QStringLiteral("cut");
    case udPaste:
        return QStringLiteral("paste");
    case udUnknown:
        break;
    }
    return {};
}

QString undoCaption(UndoKind kind)
{
    // The ampersand makes the next letter the menu item's keyboard accelerator, as Qt menus read
    // it.
    return QStringLiteral("&Undo ") + undoKindName(kind);
}

QString redoCaption(UndoKind kind)
{
    return QStringLiteral("&Redo ") + undoKindName(kind);
}

} // namespace scrivolt
