// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "preview/HeaderFooter.h"

namespace scrivolt {

// The footer sits on the bottom margin: its captions hang from the area's top edge and
// its rule runs along that edge.
class Footer final : public HeaderFooter {
public:
    Footer() = default;
    QRectF areaInches(const Margins& margins, QSizeF pageInches) const override;

protected:
    int captionTop(const QRect& area, int) const override { return area.top(); }
    int ruleY(const QRect& area) const override { return area.top(); }
};

} // namespace scrivolt
