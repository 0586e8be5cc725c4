// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/TextAttributes.h"

#include "editor/RichTextEdit.h"

#include <QGuiApplication>
#include <QPalette>

namespace scrivolt {

namespace {

bool atLeastVersion2()
{
    return RichTextEdit::RichEditVersion() >= 2;
}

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

TColor colorToRgb(TColor color)
{
    if ((color & 0xFF000000u) == 0x80000000u)
        return colorFromQColor(QGuiApplication::palette().color(roleForSystemColor(color & 0xFFu)));
    return color & 0x00FFFFFFu;
}

TextAttributes::TextAttributes(RichTextEdit& editor, AttributeType type)
    : m_editor(editor), m_type(type)
{
}

CharAttributes TextAttributes::read() const
{
    const std::optional<QTextCharFormat> format =
        m_type == atDefaultText ? m_editor.currentDefaultFormat() : m_editor.selectionCharFormat();
    CharAttributes a;
    if (!format) {
        // The zero record the control would have filled in.
        a.Color = clBlack;
        a.BackColor = atLeastVersion2() ? 0 : clWindow;
        return a;
    }
    a = readCharAttributes(*format);
    if (!atLeastVersion2()) {
        a.BackColor = clWindow;
        a.Hidden = false;
        a.Disabled = false;
        a.VerticalPosition = vpNormal;
    }
    return a;
}

void TextAttributes::write(const QTextCharFormat& modifier)
{
    if (m_type == atDefaultText)
        m_editor.mergeDefaultCharFormat(modifier);
    else
        m_editor.mergeSelectionCharFormat(modifier, m_type == atWord);
}

QString TextAttributes::Name() const { return read().Name; }

void TextAttributes::SetName(const QString& name)
{
    QTextCharFormat f;
    setName(f, name);
    write(f);
}

int TextAttributes::Size() const { return read().Size; }

void TextAttributes::SetSize(int points)
{
    QTextCharFormat f;
    setSizeTwips(f, pointsToTwips(points));
    write(f);
}

TFontStyles TextAttributes::Style() const { return read().Style; }

void TextAttributes::SetStyle(TFontStyles style)
{
    QTextCharFormat f;
    setStyle(f, style);
    keepUnderlineKind(f, style);
    write(f);
}

// Text that stays underlined keeps its kind (wave, dotted, thick...): making it bold must
// not turn a wave into a single line.
void TextAttributes::keepUnderlineKind(QTextCharFormat& modifier, TFontStyles style) const
{
    if (!(style & fsUnderline) || !(read().Style & fsUnderline))
        return;
    modifier.clearProperty(CharProp::UnderlineKind);
    modifier.clearProperty(QTextFormat::TextUnderlineStyle);
    modifier.clearProperty(QTextFormat::FontUnderline);
}

TColor TextAttributes::Color() const { return read().Color; }

void TextAttributes::SetColor(TColor color)
{
    QTextCharFormat f;
    setColor(f, color == clWindowText || color == clDefault ? clWindowText : colorToRgb(color));
    write(f);
}

TColor TextAttributes::BackColor() const { return read().BackColor; }

void TextAttributes::SetBackColor(TColor color)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    setBackColor(f, color == clWindow || color == clDefault ? clWindow : colorToRgb(color));
    write(f);
}

int TextAttributes::Charset() const { return read().Charset; }

void TextAttributes::SetCharset(int charset)
{
    QTextCharFormat f;
    f.setProperty(CharProp::Charset, charset & 0xFF);
    write(f);
}

TFontPitch TextAttributes::Pitch() const { return read().Pitch; }

bool TextAttributes::Protected() const { return read().Protected; }

void TextAttributes::SetProtected(bool on)
{
    QTextCharFormat f;
    f.setProperty(CharProp::Protected, on);
    write(f);
}

bool TextAttributes::Hidden() const { return read().Hidden; }

void TextAttributes::SetHidden(bool on)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    f.setProperty(CharProp::Hidden, on);
    write(f);
}

bool TextAttributes::Disabled() const { return read().Disabled; }

void TextAttributes::SetDisabled(bool on)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    f.setProperty(CharProp::Disabled, on);
    write(f);
}

TVerticalAlignment TextAttributes::VerticalPosition() const { return read().VerticalPosition; }

void TextAttributes::SetVerticalPosition(TVerticalAlignment position)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    setVerticalPosition(f, position);
    write(f);
}

TUnderlineKind TextAttributes::UnderlineKind() const { return read().UnderlineKind; }

void TextAttributes::Assign(const FontValue& font)
{
    QTextCharFormat f;
    setSizeTwips(f, pointsToTwips(font.Size));
    setStyle(f, font.Style);
    keepUnderlineKind(f, font.Style);
    setName(f, font.Name);
    setColor(f, font.Color == clWindowText || font.Color == clDefault ? clWindowText : colorToRgb(font.Color));
    f.setProperty(CharProp::Charset, font.Charset & 0xFF);
    f.setProperty(CharProp::Pitch, int(font.Pitch));
    if (font.Weight > 0)
        f.setFontWeight(font.Weight);
    write(f);
}

void TextAttributes::Assign(const TextAttributes& source)
{
    if (!source.m_editor.HandleAllocated())
        return; // the source reports nothing, so nothing is written
    const CharAttributes a = source.read();
    QTextCharFormat f;
    setName(f, a.Name);
    setSizeTwips(f, pointsToTwips(a.Size));
    setStyle(f, a.Style);
    setUnderlineKind(f, a.UnderlineKind);
    setColor(f, a.Color);
    f.setProperty(CharProp::Charset, a.Charset);
    f.setProperty(CharProp::Pitch, int(a.Pitch));
    f.setProperty(CharProp::Protected, a.Protected);
    if (atLeastVersion2()) {
        setBackColor(f, a.BackColor);
        f.setProperty(CharProp::Hidden, a.Hidden);
        f.setProperty(CharProp::Disabled, a.Disabled);
        setVerticalPosition(f, a.VerticalPosition);
    }
    write(f);
}

void TextAttributes::AssignTo(FontValue& font) const
{
    const CharAttributes a = read();
    font.Color = a.Color;
    font.Name = a.Name;
    font.Charset = a.Charset;
    font.Style = a.Style;
    font.Size = a.Size;
    font.Pitch = a.Pitch;
}

} // namespace scrivolt
