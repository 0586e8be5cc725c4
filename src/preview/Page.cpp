// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/Page.h"

#include "preview/Footer.h"
#include "preview/Header.h"
#include "preview/PageList.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace scrivolt {

// The page's text-range info is bound to the editor copies held in the owning list's resources.
Page::Page(PageList& owner)
    : m_owner(owner), m_rtfInfo(owner.resources().editorCopies())
{
}

void Page::setOrientation(Orientation orientation)
{
    // Only swaps the two dimensions, keeping the paper: an 8.26 by 11.69 page set to landscape
    // becomes 11.69 by 8.26. The handler fires even when nothing changed.
    const double larger = std::max(m_widthInches, m_heightInches);
    const double smaller = std::min(m_widthInches, m_heightInches);
    const bool landscape = orientation == Orientation::Landscape;
    m_widthInches = landscape ? larger : smaller;
    m_heightInches = landscape ? smaller : larger;
    m_orientation = orientation;
    if (m_onOrientationChanged)
        m_onOrientationChanged();
}

void Page::setSizeInches(double width, double height)
{
    // Stored as given, with no check against the orientation.
    m_widthInches = width;
    m_heightInches = height;
    if (m_onSizeChanged)
        m_onSizeChanged();
}

QSizeF Page::pageSize(Measurement unit) const
{
    // E.g. the default 8.26 inch width in millimetres is 209.804.
    return QSizeF(convertValue(Measurement::Inches, unit, m_widthInches),
                  convertValue(Measurement::Inches, unit, m_heightInches));
}

int Page::pageNumber() const
{
    return m_owner.indexOf(this) + 1;
}

void Page::drawPage(QPainter& painter, double ppiX, double ppiY, PaintTarget target) const
{
    // Text goes first, so objects, header and footer paint over it.
    drawText(painter, ppiX, ppiY);
    const int number = pageNumber();
    const int count = m_owner.numPages();
    // Number and count are worked out once and shared by every object.
    const PageContext context{number, count, ppiX, ppiY};
    for (const std::unique_ptr<PageObject>& object : m_objects) {
        if (target == PaintTarget::Printer && !object->isPrintable())
            continue;
        // Each object draws between save and restore, so its painter changes do not reach the next
        // object.
        painter.save();
        object->draw(painter, context);
        painter.restore();
    }
    // The page's switch decides here, and the header's own visibility is checked again inside its
    // draw.
    if (m_showHeader)
        m_owner.header().draw(painter, m_owner.margins(), count, number, ppiY, ppiX, sizeInches());
    if (m_showFooter)
        m_owner.footer().draw(painter, m_owner.margins(), count, number, ppiY, ppiX, sizeInches());
}

void Page::drawText(QPainter& painter, double ppiX, double ppiY) const
{
    RangeFormatter* formatter =
        m_owner.resources().editorCopies().formatter(m_rtfInfo.editorCopy());
    const QPaintDevice* device = painter.device();
    // Without a formatter, a device or positive device resolutions the text is skipped; the
    // resolution check also keeps the scale below from dividing by zero.
    if (!formatter || !device || device->logicalDpiX() <= 0 || device->logicalDpiY() <= 0)
        return;
    constexpr double twipsPerInch = 1440;
    // The whole page in twips: 8.26 inches gives 11894.
    const QRect page(0, 0, roundToInt(m_widthInches * twipsPerInch),
                     roundToInt(m_heightInches * twipsPerInch));
    const QRect area = m_rtfInfo.formatAreaTwips();
    // An empty format area has nothing to lay out.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    painter.save();
    // The formatter maps twips to the device's own resolution; this brings that to ppi.
    painter.scale(ppiX / device->logicalDpiX(), ppiY / device->logicalDpiY());
    // Lays out the page's character range into the area, measuring at the list's measuring
    // resolution.
    formatter->formatRange(&painter, m_owner.measuringResolution(), area, page,
                           m_rtfInfo.startChar(), m_rtfInfo.endChar(), true);
    painter.restore();
}

} // namespace scrivolt
