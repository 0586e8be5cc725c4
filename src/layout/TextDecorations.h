// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// What Qt's layout does not draw of a paragraph, drawn over the text it drew: the leaders
// of tab stops (dots, middle dots, hyphens, a line, a thick line or a double line across
// the gap a tab leaves), and the second line of double and thick underlines.

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <functional>

class QFontMetricsF;
class QPaintDevice;
class QPainter;
class QTextBlock;
class QTextBlockFormat;
class QTextCharFormat;
class QTextLine;

namespace scrivolt {

bool hasTabLeaders(const QTextBlockFormat& format);
// A double or thick underline, of which Qt draws only the first thin line.
bool hasUnderlineExtra(const QTextCharFormat& format);
// Whether paintBlockDecorations has anything to draw for the block.
bool needsBlockDecorations(const QTextBlock& block);

// The factor by which Qt's layout on `device` (none: the screen) multiplies the tab
// positions of a block format. Qt's factor depends on the screen's resolution as well as
// the device's, so it is measured on a layout of Qt's own, once per device resolution.
double tabPositionScale(const QPaintDevice* device);

struct DecorationCanvas {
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
void paintTabLeaders(const DecorationCanvas& canvas, const QTextBlock& block);

// The line that completes a double or thick underline under `span`, whose text stands on
// `baseline`, in the metrics of the device the text was laid out for.
void paintUnderlineExtra(QPainter& painter, const QTextCharFormat& format, const QRectF& span,
                         double baseline, const QFontMetricsF& metrics, const QColor& ink);

// Calls `span` for each line of the block that holds some of its characters [from, to),
// with the rectangle they take there, in the block's layout's coordinates.
void forEachLineSpan(const QTextBlock& block, int from, int to,
                     const std::function<void(const QTextLine&, const QRectF&)>& span);

// Tab leaders and the second lines of underlines, for the block's lines that meet the clip.
void paintBlockDecorations(const DecorationCanvas& canvas, const QTextBlock& block);

} // namespace scrivolt
