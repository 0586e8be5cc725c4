// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/HeaderFooterCaption.h"

namespace scrivolt {

// Each caption starts with empty text in 12 point Arial.
HeaderFooterCaption::HeaderFooterCaption() : m_font(QStringLiteral("Arial"), 12) {}

void HeaderFooterCaption::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    changed();
}

void HeaderFooterCaption::setFont(const QFont& font)
{
    m_font = font;
    changed();
}

// Goes through the setters, so copying tells the owner: always for the font, and for the text only
// when it differs.
void HeaderFooterCaption::assign(const HeaderFooterCaption& other)
{
    setCaption(other.m_caption);
    setFont(other.m_font);
}

void HeaderFooterCaption::changed() const
{
    if (m_onChange)
        m_onChange();
}

} // namespace scrivolt
