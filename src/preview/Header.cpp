// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Header.h"

#include "preview/Margins.h"

namespace scrivolt {

// Spans the space between the side margins and hangs height() inches below the top margin's edge.
QRectF Header::areaInches(const Margins& margins, QSizeF pageInches) const
{
    const double top = margins.top().asInches();
    return QRectF(QPointF(margins.left().asInches(), top),
                  QPointF(pageInches.width() - margins.right().asInches(), top + height()));
}

// Puts the text's bottom on the area's bottom edge, so header captions stand on the rule.
int Header::captionTop(const QRect& area, int textHeight) const
{
    return area.bottom() - textHeight;
}

} // namespace scrivolt
