// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/HeaderFooter.h"

#include "preview/CaptionMeasurer.h"
#include "preview/CaptionText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace scrivolt {

namespace {

// Header heights are measured at this resolution, so that the body's room does not
// depend on the device the page is drawn on.
constexpr int heightResolution = 600;

} // namespace

// Every caption forwards its own changes here, so one handler set on the header or footer hears
// about all three texts and fonts.
HeaderFooter::HeaderFooter()
{
    // The platform's default pen: black, one device pixel at any scale.
    m_pen.setCosmetic(true);
    for (HeaderFooterCaption& caption : m_captions)
        caption.setChangeHandler([this] { changed(); });
}

void HeaderFooter::setShowLine(bool show)
{
    // An unchanged value is ignored, so the handler fires only on a real change.
    if (show == m_showLine)
        return;
    m_showLine = show;
    changed();
}

void HeaderFooter::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed();
}

void HeaderFooter::assign(const HeaderFooter& other)
{
    // Each caption's assign notifies on its own: always once for the font and once more when the
    // text differs, so copying fires the handler at least three times.
    for (std::size_t i = 0; i < m_captions.size(); ++i)
        m_captions[i].assign(other.m_captions[i]);
}

double HeaderFooter::height() const
{
    const QFont* largest = &m_captions[0].font();
    for (const HeaderFooterCaption& caption : m_captions) {
        if (pointSizeOf(caption.font()) > pointSizeOf(*largest))
            largest = &caption.font();
    }
    // The static image is made on the first call and reused. A metrics height in its pixels
    // divided by 600 gives inches, e.g. 120 pixels gives 0.2 inch.
    static const QImage device = deviceAtResolution(heightResolution);
    return double(QFontMetrics(*largest, &device).height()) / heightResolution;
}

void HeaderFooter::draw(QPainter& painter, const Margins& margins, int pageCount,
                        int pageNumber, double ppiY, double ppiX, QSizeF pageInches) const
{
    if (!m_visible)
        return;
    // The area is rounded to canvas units once, so all three captions and the rule share the same
    // edges.
    const QRect box = area(margins, ppiX, ppiY, pageInches);
    // Captions 0, 1 and 2 go left, centre and right; one whose expanded text is empty is skipped
    // inside drawCaption.
    drawCaption(painter, m_captions[0], Alignment::Left, box, pageCount, pageNumber, ppiX);
    drawCaption(painter, m_captions[1], Alignment::Center, box, pageCount, pageNumber, ppiX);
    drawCaption(painter, m_captions[2], Alignment::Right, box, pageCount, pageNumber, ppiX);
    if (m_showLine) {
        // The rule's pen is set between save and restore, so the caller's pen comes back
        // afterwards.
        painter.save();
        painter.setPen(m_pen);
        const int y = ruleY(box);
        painter.drawLine(box.left(), y, box.right(), y);
        painter.restore();
    }
}

QRect HeaderFooter::area(const Margins& margins, double ppiX, double ppiY,
                         QSizeF pageInches) const
{
    const QRectF inches = areaInches(margins, pageInches);
    // Each corner is rounded on its own, half to even, e.g. 0.5 inch at 96 units per inch gives
    // 48.
    return QRect(QPoint(roundToInt(ppiX * inches.left()), roundToInt(ppiY * inches.top())),
                 QPoint(roundToInt(ppiX * inches.right()), roundToInt(ppiY * inches.bottom())));
}

void HeaderFooter::drawCaption(QPainter& painter, const HeaderFooterCaption& caption,
                               Alignment alignment, const QRect& area, int pageCount,
                               int pageNumber, double ppiX) const
{
    // Placeholders are filled for this page first, so the text is measured and aligned as it will
    // read.
    const QString text = expandCaption(caption.caption(), pageNumber, pageCount);
    if (text.isEmpty())
        return;
    CaptionMeasurer& measurer = CaptionMeasurer::shared();
    // The size comes back in inches and is scaled by ppiX to canvas units.
    const QSizeF size = measurer.measure(caption.font(), text);
    const int width = roundToInt(ppiX * size.width());
    int x = area.left();
    // Centred means the midpoint of the edges less half the width: left 48, right 746 and width
    // 100 give (48 + 746 - 100) / 2 = 347.
    if (alignment == Alignment::Center)
        x = (area.right() + area.left() - width) / 2;
    else if (alignment == Alignment::Right)
        x = area.right() - width;
    // The font is realised at ppiX, so its height is taken in those units too.
    const int y = captionTop(area, roundToInt(ppiX * size.height()));
    // Black pen between save and restore, so the caller's pen is kept.
    painter.save();
    painter.setPen(Qt::black);
    measurer.draw(painter, caption.font(), ppiX, QPointF(x, y), text);
    painter.restore();
}

void HeaderFooter::changed() const
{
    // With no handler set, the change goes unheard.
    if (m_onChange)
        m_onChange();
}

} // namespace scrivolt
