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

    QString name() const;
    void setName(const QString& name);
    int size() const;
    void setSize(int points);
    FontStyles style() const;
    void setStyle(FontStyles style);
    ColorValue color() const;
    void setColor(ColorValue color);
    ColorValue backColor() const;
    void setBackColor(ColorValue color);
    int charset() const;
    void setCharset(int charset);
    FontPitch pitch() const;
    bool isProtected() const;
    void setProtected(bool on);
    bool hidden() const;
    void setHidden(bool on);
    bool disabled() const;
    void setDisabled(bool on);
    VerticalAlignment verticalPosition() const;
    void setVerticalPosition(VerticalAlignment position);
    UnderlineType underlineKind() const;

    // One write of face, size, style, colour, character set, pitch and weight.
    void assign(const FontValue& font);
    // The other target's current format, written to this target in one step.
    void assign(const TextAttributes& source);
    void assignTo(FontValue& font) const;

    AttributeType type() const { return m_type; }

private:
    CharAttributes read() const;
    void write(const QTextCharFormat& modifier);
    void keepUnderlineKind(QTextCharFormat& modifier, FontStyles style) const;

    RichTextEdit& m_editor;
    AttributeType m_type;
};

// An RGB value for any colour: system colours (0x80000000 + index) become the current
// palette colour; RGB values pass through.
ColorValue colorToRgb(ColorValue color);

} // namespace scrivolt
