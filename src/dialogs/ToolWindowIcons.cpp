// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/ToolWindowIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace scrivolt {
namespace {

// Draws its picture afresh at every size asked, in a 16 x 16 design box.
class DrawnIcon : public QIconEngine {
public:
    // The drawing function receives a painter already mapped to the 16 x 16 box.
    explicit DrawnIcon(std::function<void(QPainter&)> draw) : m_draw(std::move(draw)) {}

    // Translate then scale maps design coordinates onto rect: in a 32 x 32 rect the circle from
    // 1.5 to 14.5 lands at 3 to 29. Disabled drawing is the same picture at 40% opacity, and save
    // and restore hand the painter back unchanged.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        if (mode == QIcon::Disabled)
            painter->setOpacity(0.4);
        m_draw(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // Filled transparent so only the drawn shapes cover the pixmap.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // The copy gets its own copy of the drawing function.
    QIconEngine* clone() const override { return new DrawnIcon(m_draw); }

private:
    std::function<void(QPainter&)> m_draw;
};

} // namespace

QIcon closeIcon()
{
    // QIcon takes ownership of the engine it is given.
    return QIcon(new DrawnIcon([](QPainter& painter) {
        painter.setPen(QPen(QColor(128, 0, 0), 1));
        painter.setBrush(QColor(220, 40, 40));
        // Half-pixel coordinates put one-pixel lines on pixel centres at 16 pixels, keeping them
        // crisp; circle and cross are both centred on 8, 8.
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }));
}

QIcon insertIcon()
{
    return QIcon(new DrawnIcon([](QPainter& painter) {
        // An arrow into a text line: the character goes down into the document.
        QPainterPath arrow;
        arrow.moveTo(6, 1);
        arrow.lineTo(10, 1);
        arrow.lineTo(10, 7);
        arrow.lineTo(13, 7);
        arrow.lineTo(8, 12);
        arrow.lineTo(3, 7);
        arrow.lineTo(6, 7);
        arrow.closeSubpath();
        painter.setPen(QPen(QColor(0, 100, 0), 1));
        painter.setBrush(QColor(40, 170, 60));
        // The arrow's tip at 8, 12 stops just above the line at 14.5.
        painter.drawPath(arrow);
        painter.setPen(QPen(QColor(0, 0, 128), 1.5));
        painter.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
    }));
}

} // namespace scrivolt
