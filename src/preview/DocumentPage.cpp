// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT

#include "preview/DocumentPage.h"

#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace scrivolt {

std::optional<PaperSize> namedPaper(const PageSetup& page)
{
    // Twips are divided by 1440 to get inches. The document's shorter side is then compared with
    // the paper's width and its longer side with the paper's height.
    const double shorter = std::min(page.paperWidthTwips, page.paperHeightTwips) / 1440.0;
    const double longer = std::max(page.paperWidthTwips, page.paperHeightTwips) / 1440.0;
    for (int code = 0; code < paperSizeCount; ++code) {
        const std::optional<QSizeF> size = paperDimensions(PaperSize(code));
        // The first paper size in code order that matches within an eighth of an inch on both
        // sides wins.
        if (size && std::abs(size->width() - shorter) < 0.125 && std::abs(size->height() - longer) < 0.125)
            return PaperSize(code);
    }
    return std::nullopt;
}

bool isLandscape(const PageSetup& page)
{
    // A square page counts as landscape only when its flag is set.
    return page.landscape || page.paperWidthTwips > page.paperHeightTwips;
}

} // namespace scrivolt
