// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Leaders of tab stops, which Qt's layout does not draw: dots, middle dots, hyphens, a
// line, a thick line or a double line across the gap that a tab leaves before its stop.

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPaintDevice;
class QPainter;
class QTextBlock;
class QTextBlockFormat;

namespace scrivolt {

bool hasTabLeaders(const QTextBlockFormat& format);

// The factor by which Qt's layout on `device` (none: the screen) multiplies the tab
// positions of a block format. Qt's factor depends on the screen's resolution as well as
// the device's, so it is measured on a layout of Qt's own, once per device resolution.
double tabPositionScale(const QPaintDevice* device);

struct LeaderCanvas {
    QPainter* painter = nullptr;
    // Where the block's layout has its origin, in the painter's coordinates.
    QPointF origin;
    // Lines outside it are left alone.
    QRectF clip;
    // The device the block was laid out for (none: the screen): fonts are measured there.
    const QPaintDevice* device = nullptr;
    // Ink of text in the automatic colour.
    QColor automaticInk = Qt::black;
};

// Draws the leaders of the block's tabs that end at a stop with a leader.
void paintTabLeaders(const LeaderCanvas& canvas, const QTextBlock& block);

} // namespace scrivolt
