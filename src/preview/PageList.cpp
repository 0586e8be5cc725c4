// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/PageList.h"

#include <stdexcept>
#include <string>

namespace scrivolt {

// The header, footer and margins handlers are installed here, before the first page exists.
// updatePaperDimensions gives the A4 default its width and height. The list then starts with one
// page and never holds fewer.
PageList::PageList(QObject* parent) : QObject(parent), m_printerMetrics(noPrinterMetrics())
{
    // Shared by the header and the footer. It stays quiet inside a batch, because the batch's end
    // redraws everything anyway.
    const auto headerFooterChanged = [this] {
        if (!isUpdating())
            emit this->headerFooterChanged();
    };
    m_header.setChangeHandler(headerFooterChanged);
    m_footer.setChangeHandler(headerFooterChanged);
    m_margins.setChangeHandler([this] {
        if (!isUpdating())
            emit marginsChanged();
    });
    updatePaperDimensions();
    addPage();
}

PageList::~PageList() = default;

// Custom has no dimensions, so the previous width and height stay. Landscape swaps them: A4's 210
// by 297 mm, about 8.27 by 11.69 inches, is stored as width 11.69 and height 8.27.
void PageList::updatePaperDimensions()
{
    const std::optional<QSizeF> size = paperDimensions(m_paperSize);
    if (!size)
        return;
    const bool landscape = m_orientation == Orientation::Landscape;
    m_paperWidth = landscape ? size->height() : size->width();
    m_paperHeight = landscape ? size->width() : size->height();
}

Page& PageList::addPage()
{
    auto page = std::make_unique<Page>(*this);
    page->setOrientation(m_orientation);
    updatePaperDimensions();
    page->setSizeInches(m_paperWidth, m_paperHeight);
    // All three page handlers go through notifyPagesChanged, so a batch holds back what a page
    // reports.
    page->setSizeChangedHandler([this] { notifyPagesChanged(); });
    page->setOrientationChangedHandler([this] { notifyPagesChanged(); });
    page->rtfInfo().setChangeHandler([this] { notifyPagesChanged(); });
    m_pages.push_back(std::move(page));
    // The page is held by unique_ptr, so this reference stays valid when the vector grows later.
    Page& added = *m_pages.back();
    notifyPageCountChanged();
    notifyPagesChanged();
    // The new page's number equals the count, so it becomes current. For the first page, built in
    // the constructor, it is already 1, so no currentPageChanged is sent.
    setCurrentPage(numPages());
    emit pageAdded();
    return added;
}

void PageList::deletePage(int index)
{
    // The index is zero-based here, unlike page() and setCurrentPage.
    if (index < 0 || index >= numPages())
        return;
    m_pages.erase(m_pages.begin() + index);
    // Deleting the only page brings in a fresh one as page 1. Otherwise a current number past the
    // end moves to the last page: with 3 pages and page 3 current, deleting index 2 makes page 2
    // current.
    if (m_pages.empty()) {
        addPage();
        setCurrentPage(1);
    } else if (m_currentPage > numPages()) {
        setCurrentPage(numPages());
    }
    notifyPageCountChanged();
    notifyPagesChanged();
}

void PageList::clear()
{
    // Pages go first, since they give their references back to the resource table.
    m_pages.clear();
    m_resources.clear();
    // addPage makes the new single page current.
    addPage();
    emit cleared();
}

void PageList::beginUpdate()
{
    ++m_updateCount;
}

void PageList::endUpdate()
{
    // An unmatched endUpdate is ignored, so the count never goes below zero.
    if (m_updateCount == 0)
        return;
    // Only the outermost end sends the signals, and it sends both even if nothing changed.
    if (--m_updateCount == 0) {
        emit pageCountChanged();
        emit pagesChanged();
    }
}

void PageList::setCurrentPage(int number)
{
    if (number == m_currentPage || number < 1 || number > numPages())
        return;
    m_currentPage = number;
    emit currentPageChanged();
}

Page& PageList::page(int number)
{
    if (number < 1 || number > numPages())
        throw std::out_of_range("List index out of bounds (" + std::to_string(number - 1) + ")");
    return *m_pages[std::size_t(number - 1)];
}

const Page& PageList::page(int number) const
{
    return const_cast<PageList*>(this)->page(number);
}

int PageList::indexOf(const Page* page) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].get() == page)
            return int(i);
    }
    return -1;
}

void PageList::setOrientation(Orientation orientation)
{
    beginUpdate();
    try {
        for (const std::unique_ptr<Page>& page : m_pages)
            page->setOrientation(orientation);
        m_orientation = orientation;
        // The list's paper dimensions are read back from the first page after it turns. This
        // relies on the list never being empty.
        m_paperWidth = m_pages.front()->widthInches();
        m_paperHeight = m_pages.front()->heightInches();
    } catch (...) {
        endUpdate();
        throw;
    }
    endUpdate();
    emit orientationChanged();
}

void PageList::setPaperSize(PaperSize size)
{
    if (size == m_paperSize)
        return;
    beginUpdate();
    try {
        m_paperSize = size;
        // For Custom the dimensions stay as they were, so every page is set to its current size
        // again.
        updatePaperDimensions();
        for (const std::unique_ptr<Page>& page : m_pages)
            page->setSizeInches(m_paperWidth, m_paperHeight);
    } catch (...) {
        endUpdate();
        throw;
    }
    endUpdate();
    emit paperSizeChanged();
}

QRectF PageList::headerArea() const
{
    return m_header.areaInches(m_margins, page(m_currentPage).sizeInches());
}

QRectF PageList::footerArea() const
{
    return m_footer.areaInches(m_margins, page(m_currentPage).sizeInches());
}

int PageList::measuringResolution() const
{
    // A zero or negative horizontal resolution falls back to the no-printer value.
    return m_printerMetrics.dpiX > 0 ? m_printerMetrics.dpiX : noPrinterMetrics().dpiX;
}

void PageList::notifyPagesChanged()
{
    if (!isUpdating())
        emit pagesChanged();
}

void PageList::notifyPageCountChanged()
{
    if (!isUpdating())
        emit pageCountChanged();
}

} // namespace scrivolt
