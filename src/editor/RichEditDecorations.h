// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// What Qt's text layout cannot show by itself, drawn over the laid-out text: hidden
// text (grey dotted underline), disabled text (greyed), protected text (a faint tint),
// the double and thick underlines, and the leaders of tab stops.

#include <QPointF>
#include <QRect>

class QPainter;
class QPalette;
class QTextDocument;

namespace scrivolt {

// `exposed` is in the painter's coordinates; `offset` maps document coordinates to them.
void paintCharacterDecorations(QPainter& painter, const QTextDocument& document, const QRect& exposed,
                               const QPointF& offset, const QPalette& palette);

} // namespace scrivolt
