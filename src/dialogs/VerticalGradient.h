// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>

class QPainter;
class QRect;

namespace scrivolt {

// The colour of each line of a vertical gradient of `height` lines through `stops`
// (at least two colours, one band between each neighbouring pair). Each band is
// height / bands lines, rounded half to even; the last band takes the rest. A band runs
// from its first colour at its top line to its last colour at its bottom line, each
// component interpolated and truncated; the bottom line of a band is also the top line
// of the next, which paints over it.
QList<QColor> verticalGradient(int height, const QList<QColor>& stops);

// Paints the gradient over the rectangle, one horizontal line per row of pixels.
void paintVerticalGradient(QPainter& painter, const QRect& rect, const QList<QColor>& stops);

} // namespace scrivolt
