// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The captions of the Undo and Redo menu items, which name the kind of the step.

#include "document/EditorTypes.h"

#include <QString>

namespace scrivolt {

QString undoKindName(UndoKind kind); // empty for udUnknown
QString undoCaption(UndoKind kind);  // "&Undo " followed by the kind's name
QString redoCaption(UndoKind kind);  // "&Redo " followed by the kind's name

} // namespace scrivolt
