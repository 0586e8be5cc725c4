// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/RoundedPanel.h"

#include <QPainter>

namespace scrivolt {

RoundedPanel::RoundedPanel(int corner, const QString& caption, QWidget* parent)
    : QWidget(parent), m_corner(corner), m_caption(caption)
{
    m_captionFont.setFamily(QStringLiteral("Arial"));
    m_captionFont.setPixelSize(12);
    m_captionFont.setBold(true);
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the outline, so the outline runs half a border inside the edge
    // and the whole border stays within the panel.
    const qreal half = borderWidth / 2.0;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(QPen(QColor(192, 192, 192), borderWidth));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(outline, m_corner / 2.0, m_corner / 2.0);
    if (m_caption.isEmpty())
        return;
    painter.setFont(m_captionFont);
    const QPoint at(borderWidth + m_corner / 4, borderWidth + 1);
    const QRect line(at, QSize(width() - 2 * at.x(), QFontMetrics(m_captionFont).height()));
    painter.setPen(QColor(160, 160, 160));
    painter.drawText(line.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}

} // namespace scrivolt
