// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Character attributes of one target of the editor: the selection, the default
// format, or the selection widened to the word at the caret. Holds no values: every
// read asks the editor, every write sends one masked change to it.

#include "document/EditorTypes.h"

namespace scrivolt {

class RichTextEdit;

enum AttributeType { atDefaultText, atSelected, atWord };

class TextAttributes {
public:
    TextAttributes(RichTextEdit& editor, AttributeType type);

    QString Name() const;
    void SetName(const QString& name);
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);
    TColor Color() const;
    void SetColor(TColor color);
    TColor BackColor() const;
    void SetBackColor(TColor color);
    int Charset() const;
    void SetCharset(int charset);
    TFontPitch Pitch() const;
    bool Protected() const;
    void SetProtected(bool on);
    bool Hidden() const;
    void SetHidden(bool on);
    bool Disabled() const;
    void SetDisabled(bool on);
    TVerticalAlignment VerticalPosition() const;
    void SetVerticalPosition(TVerticalAlignment position);
    TUnderlineKind UnderlineKind() const;

    // One write of face, size, style, colour, character set, pitch and weight.
    void Assign(const FontValue& font);
    // The other target's current format, written to this target in one step.
    void Assign(const TextAttributes& source);
    void AssignTo(FontValue& font) const;

    AttributeType Type() const { return m_type; }

private:
    CharAttributes read() const;
    void write(const QTextCharFormat& modifier);
    void keepUnderlineKind(QTextCharFormat& modifier, TFontStyles style) const;

    RichTextEdit& m_editor;
    AttributeType m_type;
};

// An RGB value for any colour: system colours (0x80000000 + index) become the current
// palette colour; RGB values pass through.
TColor colorToRgb(TColor color);

} // namespace scrivolt
