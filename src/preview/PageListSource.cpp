// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PageListSource.h"

#include "preview/PageList.h"

namespace scrivolt {

int PageListSource::pageCount() const
{
    return m_pages.numPages();
}

int PageListSource::currentPage() const
{
    return m_pages.currentPage();
}

Orientation PageListSource::pageOrientation(int page) const
{
    // An out-of-range number throws std::out_of_range from PageList::page.
    return m_pages.page(page).orientation();
}

QSizeF PageListSource::pageSizeInches(int page) const
{
    return m_pages.page(page).sizeInches();
}

void PageListSource::drawPage(int page, QPainter& painter, int ppiX, int ppiY)
{
    // The Printer target keeps objects meant for the screen only off the paper.
    m_pages.page(page).drawPage(painter, ppiX, ppiY, PaintTarget::Printer);
}

bool PageListSource::clipMargins() const
{
    return m_pages.margins().clipMargins();
}

QMarginsF PageListSource::marginsInches() const
{
    const Margins& margins = m_pages.margins();
    // QMarginsF takes its edges in the order left, top, right, bottom.
    return QMarginsF(margins.left().asInches(), margins.top().asInches(),
                     margins.right().asInches(), margins.bottom().asInches());
}

PagesPerSheet PageListSource::pagesPerSheet() const
{
    return m_pages.pagesPerSheet();
}

int PageListSource::paperSize() const
{
    // The enumeration's ordinal is the code PageSource documents.
    return int(m_pages.paperSize());
}

void PageListSource::beginUpdate()
{
    // Observers of the list wait until the outermost endUpdate.
    m_pages.beginUpdate();
}

void PageListSource::endUpdate()
{
    m_pages.endUpdate();
}

void PageListSource::printProgress(int printed, int total)
{
    // Re-sent as the list's printProgress signal.
    m_pages.reportPrintProgress(printed, total);
}

} // namespace scrivolt
