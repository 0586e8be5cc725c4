// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Footer.h"

#include "preview/Margins.h"

namespace scrivolt {

// Spans the space between the left and right margins and sits just above the bottom margin,
// height() inches tall.
QRectF Footer::areaInches(const Margins& margins, QSizeF pageInches) const
{
    // The bottom margin's edge, measured from the paper's top: 11.69 - 0.5 gives 11.19 inches.
    const double bottom = pageInches.height() - margins.bottom().asInches();
    return QRectF(QPointF(margins.left().asInches(), bottom - height()),
                  QPointF(pageInches.width() - margins.right().asInches(), bottom));
}

} // namespace scrivolt
