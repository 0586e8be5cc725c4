// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// What the printer needs of a set of pages, so that printing does not depend on how the
// pages are kept. The page list serves it; tests and benchmarks serve it with pages of
// their own.

#include <QMarginsF>
#include <QSizeF>

class QPainter;

namespace scrivolt {

enum class Orientation { Portrait, Landscape };

enum class PagesPerSheet { One, Two, Four };

class PageSource {
public:
    virtual ~PageSource() = default;

    // Pages are numbered from 1.
    virtual int pageCount() const = 0;
    // The number Print Current Page prints.
    virtual int currentPage() const = 0;
    virtual Orientation pageOrientation(int page) const = 0;
    // The page's paper as oriented, in inches.
    virtual QSizeF pageSizeInches(int page) const = 0;
    // Draws the page so that one inch of paper covers ppiX by ppiY painter units, the
    // paper's top-left corner at the painter's origin.
    virtual void drawPage(int page, QPainter& painter, int ppiX, int ppiY) = 0;

    // Whether printing clips each page to its margins, and the margins in inches.
    virtual bool clipMargins() const = 0;
    virtual QMarginsF marginsInches() const = 0;

    virtual PagesPerSheet pagesPerSheet() const = 0;
    // The paper size as its position in the page model's list of sizes (0 A3, 1 A4, ...
    // 10 Custom, ... 21 Executive).
    virtual int paperSize() const = 0;

    // Printing everything runs inside one batch, so that the pages' observers wait.
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    // Raised after each printed page: `printed` of `total` pages are done.
    virtual void printProgress(int printed, int total) = 0;
};

} // namespace scrivolt
