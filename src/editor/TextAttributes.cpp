// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/TextAttributes.h"

#include "editor/RxRichEdit.h"

#include <QGuiApplication>
#include <QPalette>

namespace scrivolt {

namespace {

bool atLeastVersion2()
{
    return TRxRichEdit::RichEditVersion() >= 2;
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

TRxTextAttributes::TRxTextAttributes(TRxRichEdit& editor, TRxAttributeType type)
    : m_editor(editor), m_type(type)
{
}

CharAttributes TRxTextAttributes::read() const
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

void TRxTextAttributes::write(const QTextCharFormat& modifier)
{
    if (m_type == atDefaultText)
        m_editor.mergeDefaultCharFormat(modifier);
    else
        m_editor.mergeSelectionCharFormat(modifier, m_type == atWord);
}

QString TRxTextAttributes::Name() const { return read().Name; }

void TRxTextAttributes::SetName(const QString& name)
{
    QTextCharFormat f;
    setName(f, name);
    write(f);
}

int TRxTextAttributes::Size() const { return read().Size; }

void TRxTextAttributes::SetSize(int points)
{
    QTextCharFormat f;
    setSizeTwips(f, pointsToTwips(points));
    write(f);
}

TFontStyles TRxTextAttributes::Style() const { return read().Style; }

void TRxTextAttributes::SetStyle(TFontStyles style)
{
    QTextCharFormat f;
    setStyle(f, style);
    keepUnderlineKind(f, style);
    write(f);
}

// Text that stays underlined keeps its kind (wave, dotted, thick...): making it bold must
// not turn a wave into a single line.
void TRxTextAttributes::keepUnderlineKind(QTextCharFormat& modifier, TFontStyles style) const
{
    if (!(style & fsUnderline) || !(read().Style & fsUnderline))
        return;
    modifier.clearProperty(CharProp::UnderlineKind);
    modifier.clearProperty(QTextFormat::TextUnderlineStyle);
    modifier.clearProperty(QTextFormat::FontUnderline);
}

TColor TRxTextAttributes::Color() const { return read().Color; }

void TRxTextAttributes::SetColor(TColor color)
{
    QTextCharFormat f;
    setColor(f, color == clWindowText || color == clDefault ? clWindowText : colorToRgb(color));
    write(f);
}

TColor TRxTextAttributes::BackColor() const { return read().BackColor; }

void TRxTextAttributes::SetBackColor(TColor color)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    setBackColor(f, color == clWindow || color == clDefault ? clWindow : colorToRgb(color));
    write(f);
}

int TRxTextAttributes::Charset() const { return read().Charset; }

void TRxTextAttributes::SetCharset(int charset)
{
    QTextCharFormat f;
    f.setProperty(CharProp::Charset, charset & 0xFF);
    write(f);
}

TFontPitch TRxTextAttributes::Pitch() const { return read().Pitch; }

bool TRxTextAttributes::Protected() const { return read().Protected; }

void TRxTextAttributes::SetProtected(bool on)
{
    QTextCharFormat f;
    f.setProperty(CharProp::Protected, on);
    write(f);
}

bool TRxTextAttributes::Hidden() const { return read().Hidden; }

void TRxTextAttributes::SetHidden(bool on)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    f.setProperty(CharProp::Hidden, on);
    write(f);
}

bool TRxTextAttributes::Disabled() const { return read().Disabled; }

void TRxTextAttributes::SetDisabled(bool on)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    f.setProperty(CharProp::Disabled, on);
    write(f);
}

TVerticalAlignment TRxTextAttributes::VerticalPosition() const { return read().VerticalPosition; }

void TRxTextAttributes::SetVerticalPosition(TVerticalAlignment position)
{
    if (!atLeastVersion2())
        return;
    QTextCharFormat f;
    setVerticalPosition(f, position);
    write(f);
}

TUnderlineKind TRxTextAttributes::UnderlineKind() const { return read().UnderlineKind; }

void TRxTextAttributes::Assign(const TFont& font)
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

void TRxTextAttributes::Assign(const TRxTextAttributes& source)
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

void TRxTextAttributes::AssignTo(TFont& font) const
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
