// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/TextAttributes.h"

#include "editor/RichTextEdit.h"

#include <QGuiApplication>
#include <QPalette>

namespace scrivolt {

namespace {

// Asks the editor on every call, nothing is cached. Below version 2, read() masks back colour,
// hidden, disabled and vertical position, and their setters do nothing.
bool atLeastVersion2()
{
    return RichTextEdit::richEditVersion() >= 2;
}

// Maps the low byte of a system colour value to a palette role. Indices not listed, such as 0 to 3
// or 19, fall back to QPalette::Text.
QPalette::ColorRole roleForSystemColor(unsigned index)
{
    switch (index) {
    case 4: return QPalette::Window;           // menu
    case 5: return QPalette::Base;             // window
    case 7: return QPalette::WindowText;       // menu text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Mid;             // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;
    case 21: return QPalette::Shadow;
    case 22: return QPalette::Midlight;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    case 26: return QPalette::Link;
    default: return QPalette::Text; // window text and anything without a counterpart
    }
}

} // namespace

// Worked cases: 0x8000000D has top byte 0x80 and low byte 13, so it becomes the palette's
// Highlight colour as RGB. 0x01123456 is not a system value, so its top byte is dropped, giving
// 0x123456.
ColorValue colorToRgb(ColorValue color)
{
    if ((color & 0xFF000000u) == 0x80000000u)
        return colorFromQColor(QGuiApplication::palette().color(roleForSystemColor(color & 0xFFu)));
    return color & 0x00FFFFFFu;
}

TextAttributes::TextAttributes(RichTextEdit& editor, AttributeType type)
    : m_editor(editor), m_type(type)
{
}

// atWord reads the same selection format as atSelected; only write() tells the two apart.
CharAttributes TextAttributes::read() const
{
    const std::optional<QTextCharFormat> format =
        m_type == atDefaultText ? m_editor.currentDefaultFormat() : m_editor.selectionCharFormat();
    CharAttributes a;
    // Without a format, every field other than colour and back colour keeps the CharAttributes
    // default.
    if (!format) {
        // The zero record the control would have filled in.
        a.color = clBlack;
        a.backColor = atLeastVersion2() ? 0 : clWindow;
        return a;
    }
    a = readCharAttributes(*format);
    // Below version 2 the version-2 fields are overwritten with fixed values whatever the format
    // holds. Callers then see the values that the matching setters refuse to change.
    if (!atLeastVersion2()) {
        a.backColor = clWindow;
        a.hidden = false;
        a.disabled = false;
        a.verticalPosition = vpNormal;
    }
    return a;
}

void TextAttributes::write(const QTextCharFormat& modifier)
{
    // Sends the modifier as a merge, so only properties set on it change. For atWord the editor is
    // told to widen the change to the word at the caret.
    if (m_type == atDefaultText)
        m_editor.mergeDefaultCharFormat(modifier);
    else
        m_editor.mergeSelectionCharFormat(modifier, m_type == atWord);
}

QString TextAttributes::name() const { return read().name; }

void TextAttributes::setName(const QString& name)
{
    // Each setter builds a fresh format with only its own property and merges it through write(),
    // so the target's other attributes stay as they were.
    QTextCharFormat f;
    scrivolt::setName(f, name);
    write(f);
}

int TextAttributes::size() const { return read().size; }

void TextAttributes::setSize(int points)
{
    QTextCharFormat f;
    setSizeTwips(f, pointsToTwips(points));
    write(f);
}

FontStyles TextAttributes::style() const { return read().style; }

void TextAttributes::setStyle(FontStyles style)
{
    QTextCharFormat f;
    scrivolt::setStyle(f, style);
    // Must run after setStyle, because it removes underline properties that setStyle put on the
    // modifier.
    keepUnderlineKind(f, style);
    write(f);
}

// Text that stays underlined keeps its kind (wave, dotted, thick...): making it bold must
// not turn a wave into a single line.
void TextAttributes::keepUnderlineKind(QTextCharFormat& modifier, FontStyles style) const
{
    // Both the requested style and the text's current style must be underlined. Otherwise the
    // modifier stays as setStyle built it, so the underline is switched on or off. This costs one
    // extra read() from the editor.
    if (!(style & fsUnderline) || !(read().style & fsUnderline))
        return;
    // With these three properties absent, the merge leaves the text's existing underline
    // properties untouched.
    modifier.clearProperty(CharProp::UnderlineKind);
    modifier.clearProperty(QTextFormat::TextUnderlineStyle);
    modifier.clearProperty(QTextFormat::FontUnderline);
}

ColorValue TextAttributes::color() const { return read().color; }

void TextAttributes::setColor(ColorValue color)
{
    QTextCharFormat f;
    // clWindowText and clDefault are both written as clWindowText itself, unconverted. Any other
    // system colour is resolved now through colorToRgb, so its current palette RGB is what gets
    // stored.
    scrivolt::setColor(f, color == clWindowText || color == clDefault ? clWindowText : colorToRgb(color));
    write(f);
}

ColorValue TextAttributes::backColor() const { return read().backColor; }

void TextAttributes::setBackColor(ColorValue color)
{
    // Ignored below version 2, where read() reports clWindow for every back colour anyway.
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    scrivolt::setBackColor(f, color == clWindow || color == clDefault ? clWindow : colorToRgb(color));
    write(f);
}

int TextAttributes::charset() const { return read().charset; }

void TextAttributes::setCharset(int charset)
{
    QTextCharFormat f;
    // Only the low 8 bits are kept: 0x1A3 is stored as 0xA3.
    f.setProperty(CharProp::Charset, charset & 0xFF);
    write(f);
}

FontPitch TextAttributes::pitch() const { return read().pitch; }

bool TextAttributes::isProtected() const { return read().isProtected; }

void TextAttributes::setProtected(bool on)
{
    QTextCharFormat f;
    f.setProperty(CharProp::Protected, on);
    write(f);
}

bool TextAttributes::hidden() const { return read().hidden; }

void TextAttributes::setHidden(bool on)
{
    // Same version gate as setBackColor; read() reports false below version 2.
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    f.setProperty(CharProp::Hidden, on);
    write(f);
}

bool TextAttributes::disabled() const { return read().disabled; }

void TextAttributes::setDisabled(bool on)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    f.setProperty(CharProp::Disabled, on);
    write(f);
}

VerticalAlignment TextAttributes::verticalPosition() const { return read().verticalPosition; }

void TextAttributes::setVerticalPosition(VerticalAlignment position)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    scrivolt::setVerticalPosition(f, position);
    write(f);
}

UnderlineType TextAttributes::underlineKind() const { return read().underlineKind; }

void TextAttributes::assign(const FontValue& font)
{
    // All fields go into one modifier, so the editor receives a single merge. Back colour, hidden,
    // disabled and vertical position are not part of it.
    QTextCharFormat f;
    setSizeTwips(f, pointsToTwips(font.size));
    scrivolt::setStyle(f, font.style);
    // Runs after setStyle for the same reason as in setStyle: an underlined target keeps its
    // underline kind.
    keepUnderlineKind(f, font.style);
    scrivolt::setName(f, font.name);
    scrivolt::setColor(f, font.color == clWindowText || font.color == clDefault ? clWindowText : colorToRgb(font.color));
    f.setProperty(CharProp::Charset, font.charset & 0xFF);
    f.setProperty(CharProp::Pitch, int(font.pitch));
    // A weight of 0 or less means none was given, and no weight property is added.
    if (font.weight > 0)
        f.setFontWeight(font.weight);
    write(f);
}

void TextAttributes::assign(const TextAttributes& source)
{
    if (!source.m_editor.handleAllocated())
        return; // the source reports nothing, so nothing is written
    // Unlike assign(FontValue), this copies the underline kind directly and writes the colour as
    // read, without the clWindowText or colorToRgb step. The charset is not masked.
    const CharAttributes a = source.read();
    QTextCharFormat f;
    scrivolt::setName(f, a.name);
    setSizeTwips(f, pointsToTwips(a.size));
    scrivolt::setStyle(f, a.style);
    setUnderlineKind(f, a.underlineKind);
    scrivolt::setColor(f, a.color);
    f.setProperty(CharProp::Charset, a.charset);
    f.setProperty(CharProp::Pitch, int(a.pitch));
    f.setProperty(CharProp::Protected, a.isProtected);
    // The version-2 fields are sent only when the editor supports them, matching their setters.
    if (atLeastVersion2()) {
        scrivolt::setBackColor(f, a.backColor);
        f.setProperty(CharProp::Hidden, a.hidden);
        f.setProperty(CharProp::Disabled, a.disabled);
        scrivolt::setVerticalPosition(f, a.verticalPosition);
    }
    write(f);
}

void TextAttributes::assignTo(FontValue& font) const
{
    // Six fields come from a single read(). The font's weight and any fields not listed here keep
    // their earlier values.
    const CharAttributes a = read();
    font.color = a.color;
    font.name = a.name;
    font.charset = a.charset;
    font.style = a.style;
    font.size = a.size;
    font.pitch = a.pitch;
}

} // namespace scrivolt
