// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PaperShadow.h"

namespace scrivolt {

void PaperShadow::setColor(const QColor& color)
{
    // Setting an equal value returns early, so the change handler runs only on real changes.
    if (color == m_color)
        return;
    m_color = color;
    changed();
}

void PaperShadow::setWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    changed();
}

void PaperShadow::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void PaperShadow::changed() const
{
    // With no handler set a change is silent.
    if (m_onChange)
        m_onChange();
}

} // namespace scrivolt
