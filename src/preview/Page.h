// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// One page of a preview: its paper as oriented, the range of text it shows, its drawing
// objects, and whether the list's header and footer appear on it.

#include "preview/Measurement.h"
#include "preview/PageObject.h"
#include "preview/PageRtfInfo.h"
#include "preview/PaperSize.h"

#include <QSizeF>

#include <memory>
#include <vector>

class QPainter;

namespace scrivolt {

class PageList;

// Where a page is drawn: the printer leaves out objects that are not printable.
enum class PaintTarget : int { Screen, Printer };

class Page {
public:
    explicit Page(PageList& owner);
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    std::vector<std::unique_ptr<PageObject>>& objects() { return m_objects; }

    Orientation orientation() const { return m_orientation; }
    // Landscape makes the width the larger dimension, portrait the height.
    void setOrientation(Orientation orientation);

    double widthInches() const { return m_widthInches; }
    double heightInches() const { return m_heightInches; }
    QSizeF sizeInches() const { return QSizeF(m_widthInches, m_heightInches); }
    void setSizeInches(double width, double height);
    QSizeF pageSize(Measurement unit) const;

    PageRtfInfo& rtfInfo() { return m_rtfInfo; }
    const PageRtfInfo& rtfInfo() const { return m_rtfInfo; }

    bool showHeader() const { return m_showHeader; }
    void setShowHeader(bool show) { m_showHeader = show; }
    bool showFooter() const { return m_showFooter; }
    void setShowFooter(bool show) { m_showFooter = show; }

    void setSizeChangedHandler(ChangeHandler handler) { m_onSizeChanged = std::move(handler); }
    void setOrientationChangedHandler(ChangeHandler handler)
    {
        m_onOrientationChanged = std::move(handler);
    }

    // The page's position in its list, from 1.
    int pageNumber() const;

    // Draws the page so that an inch of paper covers ppiX by ppiY units of the painter,
    // the paper's top-left corner at the origin: the text laid out against the printer,
    // with every line where the printer puts it, then the objects, the header and the
    // footer. Screen, thumbnails, printing and export all draw pages through here.
    void drawPage(QPainter& painter, double ppiX, double ppiY,
                  PaintTarget target = PaintTarget::Screen) const;

private:
    void drawText(QPainter& painter, double ppiX, double ppiY) const;

    std::vector<std::unique_ptr<PageObject>> m_objects;
    Orientation m_orientation = Orientation::Portrait;
    PageList& m_owner;
    double m_widthInches = 8.26;
    double m_heightInches = 11.69;
    PageRtfInfo m_rtfInfo;
    bool m_showFooter = true;
    bool m_showHeader = true;
    ChangeHandler m_onSizeChanged;
    ChangeHandler m_onOrientationChanged;
};

} // namespace scrivolt
