// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The pages of a preview and what they share: paper, orientation, header, footer,
// margins, the hidden editor copies their text comes from, and the printer they are laid
// out against. A list always holds at least one page.

#include "platform/Printing.h"
#include "preview/Canvas.h"
#include "preview/Footer.h"
#include "preview/Header.h"
#include "preview/Margins.h"
#include "preview/Page.h"
#include "preview/PaperSize.h"
#include "preview/ResourceTable.h"

#include <QObject>
#include <QRectF>

#include <memory>
#include <vector>

namespace scrivolt {

class PageList : public QObject {
    Q_OBJECT

public:
    explicit PageList(QObject* parent = nullptr);
    ~PageList() override;

    // Appends a page sized and oriented like the list and makes it current.
    Page& addPage();
    // Deletes the page at a zero-based index (anything outside the list is ignored); the
    // last page deleted is replaced by a fresh one.
    void deletePage(int index);
    // Deletes every page and every editor copy, then starts again with one page.
    void clear();

    // Inside a batch pagesChanged and pageCountChanged wait for the outermost endUpdate,
    // which sends each once, and headerFooterChanged and marginsChanged are not sent:
    // the batch's end redraws everything anyway.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateCount > 0; }

    // From 1. Setting a number outside 1 to numPages(), or the current one, is ignored.
    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int number);
    int numPages() const { return int(m_pages.size()); }
    // Page `number`, from 1; throws std::out_of_range outside 1 to numPages().
    Page& page(int number);
    const Page& page(int number) const;
    // The zero-based index of a page of this list, -1 for any other.
    int indexOf(const Page* page) const;

    Orientation orientation() const { return m_orientation; }
    // Orients every page; always tells orientationChanged, even when nothing turned.
    void setOrientation(Orientation orientation);
    PaperSize paperSize() const { return m_paperSize; }
    // Sizes every page; Custom keeps the current dimensions.
    void setPaperSize(PaperSize size);
    // The paper as oriented, in inches.
    double paperWidth() const { return m_paperWidth; }
    double paperHeight() const { return m_paperHeight; }
    PagesPerSheet pagesPerSheet() const { return m_pagesPerSheet; }
    void setPagesPerSheet(PagesPerSheet pages) { m_pagesPerSheet = pages; }

    Header& header() { return m_header; }
    Footer& footer() { return m_footer; }
    Margins& margins() { return m_margins; }
    const Header& header() const { return m_header; }
    const Footer& footer() const { return m_footer; }
    const Margins& margins() const { return m_margins; }
    ResourceTable& resources() { return m_resources; }
    const ResourceTable& resources() const { return m_resources; }
    Canvas& canvas() { return m_canvas; }

    // The header's and the footer's areas on the current page, in inches.
    QRectF headerArea() const;
    QRectF footerArea() const;

    // The printer the text is laid out against. Until a printer is attached, the fixed
    // measurements of the no-printer case (an A4 sheet at 300 dots per inch).
    const PrinterMetrics& printerMetrics() const { return m_printerMetrics; }
    void setPrinterMetrics(const PrinterMetrics& metrics) { m_printerMetrics = metrics; }
    // The resolution text is measured at, for laying pages out and for drawing them.
    int measuringResolution() const;

    // Tells the preview how far a print job has got.
    void reportPrintProgress(int printed, int total) { emit printProgress(printed, total); }

signals:
    void pageAdded();
    void pagesChanged();
    void pageCountChanged();
    void currentPageChanged();
    void orientationChanged();
    void paperSizeChanged();
    void headerFooterChanged();
    void marginsChanged();
    void cleared();
    void printProgress(int printed, int total);

private:
    void notifyPagesChanged();
    void notifyPageCountChanged();
    void updatePaperDimensions();

    int m_currentPage = 1;
    int m_updateCount = 0;
    Orientation m_orientation = Orientation::Portrait;
    PaperSize m_paperSize = PaperSize::A4;
    double m_paperWidth = 0;
    double m_paperHeight = 0;
    PagesPerSheet m_pagesPerSheet = PagesPerSheet::One;
    Header m_header;
    Footer m_footer;
    Margins m_margins;
    PrinterMetrics m_printerMetrics;
    // Declared before the pages: pages give their references back to it when they go.
    ResourceTable m_resources;
    Canvas m_canvas{m_resources};
    std::vector<std::unique_ptr<Page>> m_pages;
};

} // namespace scrivolt
