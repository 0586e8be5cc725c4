// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "preview/PageSource.h"

namespace scrivolt {

class PageList;

// The pages of a page list as the printer prints them: drawn for paper, so that objects
// meant for the screen only stay out.
class PageListSource final : public PageSource {
public:
    explicit PageListSource(PageList& pages) : m_pages(pages) {}

    int pageCount() const override;
    int currentPage() const override;
    Orientation pageOrientation(int page) const override;
    QSizeF pageSizeInches(int page) const override;
    void drawPage(int page, QPainter& painter, int ppiX, int ppiY) override;
    bool clipMargins() const override;
    QMarginsF marginsInches() const override;
    PagesPerSheet pagesPerSheet() const override;
    int paperSize() const override;
    void beginUpdate() override;
    void endUpdate() override;
    void printProgress(int printed, int total) override;

private:
    PageList& m_pages;
};

} // namespace scrivolt
