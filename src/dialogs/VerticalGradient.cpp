// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/VerticalGradient.h"

#include <QPainter>
#include <QRect>

#include <cmath>

namespace scrivolt {
namespace {

// From 200 to 0 at step 1 of 3: 200 + (-200) * 1 / 3 = 200 - 66 = 134. With no steps the band has
// a single line, which takes the first colour.
int interpolate(int from, int to, int step, int steps)
{
    // Integer division truncates toward zero, as the component rule asks.
    return steps == 0 ? from : from + (to - from) * step / steps;
}

} // namespace

QList<QColor> verticalGradient(int height, const QList<QColor>& stops)
{
    QList<QColor> lines;
    if (height <= 0 || stops.size() < 2)
        return lines;
    lines.resize(height);
    const int bands = int(stops.size()) - 1;
    const int band = int(std::nearbyint(double(height) / bands)); // half to even
    for (int i = 0; i < bands; ++i) {
        const int top = i * band;
        const int extent = i + 1 < bands ? band : height - top - 1;
        const QColor& from = stops.at(i);
        const QColor& to = stops.at(i + 1);
        for (int j = 0; j <= extent; ++j) {
            const int line = top + j;
            if (line < 0 || line >= height)
                continue;
            lines[line] = QColor(interpolate(from.red(), to.red(), j, extent),
                                 interpolate(from.green(), to.green(), j, extent),
                                 interpolate(from.blue(), to.blue(), j, extent));
        }
    }
    return lines;
}

void paintVerticalGradient(QPainter& painter, const QRect& rect, const QList<QColor>& stops)
{
    const QList<QColor> lines = verticalGradient(rect.height(), stops);
    for (int j = 0; j < lines.size(); ++j)
        painter.fillRect(QRect(rect.left(), rect.top() + j, rect.width(), 1), lines.at(j));
}

} // namespace scrivolt
