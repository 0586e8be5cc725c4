// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// A 10 mm grid over the paper, as lines or dots, to help place things on a page.
#include "preview/Value.h"

#include <QPen>
#include <QSizeF>

class QPainter;

namespace scrivolt {

enum class GridStyle { NoGrid, Dots, Lines };

class PageGrid {
public:
    PageGrid();

    GridStyle gridStyle() const { return m_style; }
    void setGridStyle(GridStyle style);
    const QPen& gridPen() const { return m_pen; }
    void setGridPen(const QPen& pen);
    // The spacing in inches; fixed.
    static double spacingInches();

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    // Draws onto a painter mapped to `res` units per inch of a page of `pageInches`.
    void draw(QPainter& painter, double res, QSizeF pageInches) const;

private:
    void changed() const;

    GridStyle m_style = GridStyle::NoGrid;
    QPen m_pen;
    ChangeHandler m_onChange;
};

} // namespace scrivolt
