// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "preview/HeaderFooter.h"

namespace scrivolt {

// The header stands on the top margin: its captions stand on the area's bottom edge and
// its rule runs along that edge.
class Header final : public HeaderFooter {
public:
    Header() = default;
    QRectF areaInches(const Margins& margins, QSizeF pageInches) const override;

protected:
    int captionTop(const QRect& area, int textHeight) const override;
    int ruleY(const QRect& area) const override { return area.bottom(); }
};

} // namespace scrivolt
