// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Value types of the editor control's interface: the sets and enumerations its
// operations take and return, and the font value its attribute objects assign.

#include "document/TextModel.h"

#include <QString>

namespace scrivolt {

enum UndoKind { udUnknown = 0, udTyping = 1, udDelete = 2, udDragDrop = 3, udCut = 4, udPaste = 5 };

enum SelectionKind : unsigned { skText = 1, skObject = 2, skMultiChar = 4, skMultiObject = 8 };
using SelectionKinds = unsigned; // a set of SelectionKind bits

enum ScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

enum SearchOption : unsigned { soBackward = 1, soWholeWord = 2, soMatchCase = 4, soSelectFound = 8 };
using SearchOptions = unsigned; // a set of SearchOption bits

// Which edit path asks to change protected text; handed to the detailed protect-change handler.
enum ProtectMessage {
    pmKey,
    pmInputMethod,
    pmPaste,
    pmDrop,
    pmCut,
    pmDelete,
    pmReplaceSelection,
    pmCharFormat,
    pmParaFormat,
};

// The toolkit font that attribute objects assign from and to: Qt's QFont has no colour
// and no character set, so this value carries them beside the face.
struct FontValue {
    QString name = QStringLiteral("Arial");
    int size = 11; // points
    FontStyles style = 0;
    ColorValue color = clWindowText;
    int charset = 1; // the platform's "default" character set
    FontPitch pitch = fpDefault;
    int weight = 0; // 0: follow fsBold; otherwise a QFont weight (100..900)
};

} // namespace scrivolt
