// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/ZoomCursors.h"

#include <QPainter>
#include <QPixmap>

namespace scrivolt {

namespace {

QCursor drawMagnifier(bool plus)
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lens: white glass inside a black rim with a white halo, readable on any background.
    const QRectF lens(2.5, 2.5, 17, 17);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawEllipse(lens);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(lens);
    // Handle.
    painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(18, 18), QPointF(28, 28));
    // Sign.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(QRect(6, 10, 10, 2));
    if (plus)
        painter.drawRect(QRect(10, 6, 2, 10));
    painter.end();
    // The hot spot is the lens's centre.
    return QCursor(picture, 11, 11);
}

} // namespace

const QCursor& zoomCursor(ZoomCursor kind)
{
    static const QCursor zoomIn = drawMagnifier(true);
    static const QCursor zoomOut = drawMagnifier(false);
    return kind == ZoomCursor::ZoomIn ? zoomIn : zoomOut;
}

} // namespace scrivolt
