// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/GradientBar.h"

#include "dialogs/VerticalGradient.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace scrivolt {

GradientBar::GradientBar(const QList<QColor>& stops, const QString& caption, QWidget* parent)
    : QWidget(parent), m_stops(stops), m_caption(caption)
{
    // The caption's own font: the bar's children keep the window's.
    m_captionFont.setFamily(QStringLiteral("Arial"));
    m_captionFont.setPixelSize(19);
    m_captionFont.setBold(true);
}

QList<QColor> GradientBar::titleColours()
{
    return {QColor(16, 132, 208), QColor(113, 184, 255), QColor(16, 132, 208)};
}

QList<QColor> GradientBar::bottomColours()
{
    return {QColor(0, 159, 0), QColor(3, 199, 82)};
}

void GradientBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintVerticalGradient(painter, rect(), m_stops);
    if (m_caption.isEmpty())
        return;
    painter.setFont(m_captionFont);
    painter.setPen(QColor(0, 64, 128));
    painter.drawText(rect().translated(1, 1), Qt::AlignCenter, m_caption);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, m_caption);
}

void GradientBar::mousePressEvent(QMouseEvent* event)
{
    if (!m_movesWindow || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The window manager moves the window (and knows the screen edges) where it can;
    // elsewhere the bar follows the mouse itself.
    QWindow* handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_grabOffset = event->globalPosition().toPoint() - window()->pos();
}

void GradientBar::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grabOffset && event->buttons().testFlag(Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - *m_grabOffset);
    QWidget::mouseMoveEvent(event);
}

void GradientBar::mouseReleaseEvent(QMouseEvent* event)
{
    m_grabOffset.reset();
    QWidget::mouseReleaseEvent(event);
}

} // namespace scrivolt
