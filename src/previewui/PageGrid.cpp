// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PageGrid.h"

#include "preview/Measurement.h"

#include <QPainter>

namespace scrivolt {

// Light grey, one unit wide; the constructor body makes it cosmetic.
PageGrid::PageGrid() : m_pen(QColor(192, 192, 192), 1)
{
    // One unit wide means one screen pixel at any zoom, as a platform pen of width 1 was.
    m_pen.setCosmetic(true);
}

double PageGrid::spacingInches()
{
    // 10 mm in inches, about 0.3937.
    return 10.0 / 25.4;
}

void PageGrid::setGridStyle(GridStyle style)
{
    // Only a real change reaches the owner, so setting the current style again repaints nothing.
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void PageGrid::setGridPen(const QPen& pen)
{
    // Uses QPen equality, so a pen that differs only in colour or width still counts as a change.
    if (pen == m_pen)
        return;
    m_pen = pen;
    changed();
}

void PageGrid::draw(QPainter& painter, double res, QSizeF pageInches) const
{
    // With NoGrid nothing is drawn and the painter is left untouched.
    if (m_style == GridStyle::NoGrid)
        return;
    const double spacing = spacingInches();
    // Counts are rounded, not truncated. An 8.5-inch width gives 8.5 / 0.3937 = 21.59, so 22
    // columns.
    const int columns = roundToInt(pageInches.width() / spacing);
    const int rows = roundToInt(pageInches.height() / spacing);
    // save and restore give the caller back its pen, brush and, for dots, the transform reset
    // below.
    painter.save();
    painter.setPen(m_pen);
    painter.setBrush(Qt::NoBrush);
    if (m_style == GridStyle::Lines) {
        for (int d = 1; d <= columns; ++d) {
            const int x = roundToInt(d * spacing * res);
            painter.drawLine(x, 0, x, roundToInt(res * pageInches.height()));
        }
        for (int e = 1; e <= rows; ++e) {
            const int y = roundToInt(e * spacing * res);
            painter.drawLine(0, y, roundToInt(res * pageInches.width()), y);
        }
    } else {
        // One screen pixel per crossing, whatever the zoom.
        const QTransform toDevice = painter.combinedTransform();
        // The combined transform is captured first, and each crossing is then mapped by hand. That
        // keeps every fillRect exactly one device pixel at any zoom.
        painter.resetTransform();
        for (int d = 1; d <= columns; ++d) {
            for (int e = 1; e <= rows; ++e) {
                // Crossings are rounded in page units before mapping, so dots fall where the lines
                // would have been drawn.
                const QPointF at = toDevice.map(QPointF(roundToInt(d * spacing * res),
                                                        roundToInt(e * spacing * res)));
                painter.fillRect(QRect(at.toPoint(), QSize(1, 1)), m_pen.color());
            }
        }
    }
    painter.restore();
}

void PageGrid::changed() const
{
    if (m_onChange)
        m_onChange();
}

} // namespace scrivolt
