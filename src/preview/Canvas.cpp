// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Canvas.h"

#include "preview/ResourceTable.h"

namespace scrivolt {

// Starts with no brush and a 10-point Arial font; the pen and the other members keep their
// declared defaults.
Canvas::Canvas(ResourceTable& resources)
    : brush(Qt::NoBrush), font(QStringLiteral("Arial"), 10), m_resources(resources)
{
}

bool Canvas::compareGraphics() const
{
    // The setting lives in the resource table's picture list, so every user of that table sees the
    // same value.
    return m_resources.pictures().mergeEqual();
}

void Canvas::setCompareGraphics(bool compare)
{
    m_resources.pictures().setMergeEqual(compare);
}

void Canvas::apply(QPainter& painter) const
{
    painter.setBrush(brush);
    painter.setFont(font);
    painter.setPen(pen);
    // Only these four are passed on; the coordinate origin and the measurement unit stay with the
    // canvas.
    painter.setCompositionMode(copyMode);
}

} // namespace scrivolt
