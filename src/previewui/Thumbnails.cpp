// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/Thumbnails.h"

#include "preview/Page.h"
#include "previewui/PreviewWidget.h"

#include <QFontInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace scrivolt {

namespace {

// The pixel height of a font's characters, as the caption room is measured.
int characterHeight(const QFont& font)
{
    // A font sized in points reports a pixel size of -1, so QFontInfo resolves the pixel height it
    // actually gets.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// A caption drawn over a background highlight of its own colour would vanish: each
// component flips to the far end instead.
QColor contrasting(const QColor& color)
{
    // Components below 129 become 255 and the rest become 0. A selection colour of (200, 100, 30)
    // gives caption ink of (0, 255, 255).
    const auto flip = [](int component) { return component < 129 ? 255 : 0; };
    return QColor(flip(color.red()), flip(color.green()), flip(color.blue()));
}

} // namespace

Thumbnails::Thumbnails(QWidget* parent)
    : ScrollingControl(parent), m_link(*this, [this] { rebuild(); })
{
    m_shadow.setWidth(2);
    m_shadow.setChangeHandler([this] { viewport()->update(); });
    m_paper.setShadow(&m_shadow);
    m_paper.setZoom(m_thumbSize + 2);
    // A single-shot timer with interval 0 runs fillIn once, from the event loop, after the current
    // work. Restarting it before it fires still gives one run.
    m_fill.setSingleShot(true);
    m_fill.setInterval(0);
    connect(&m_fill, &QTimer::timeout, this, &Thumbnails::fillIn);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    resize(240, 115);
}

Thumbnails::~Thumbnails() = default;

void Thumbnails::setPreview(PreviewWidget* preview)
{
    if (m_link.bind(preview))
        rebuild();
}

bool Thumbnails::holding() const
{
    // m_hold counts update brackets still open. Painting, clicks and fillIn pause while it is
    // above zero.
    return m_hold > 0;
}

QMargins Thumbnails::gutter() const
{
    // Room under each page for the caption. With spacing 5 and a 12-pixel caption, bottom = 5 + 4
    // + 12 = 21; without a caption it is 5.
    const int bottom = m_thumbSpacing + (m_showCaption ? 4 + captionHeight() : 0);
    return QMargins(m_thumbSpacing, m_thumbSpacing, m_thumbSpacing, bottom);
}

int Thumbnails::captionHeight() const
{
    return characterHeight(m_captionFont);
}

void Thumbnails::dropRendering()
{
    // Drops the rendered pictures but keeps the layout. Pages then show blank until fillIn renders
    // them again.
    m_paper.invalidate();
    viewport()->update();
}

void Thumbnails::rebuild()
{
    m_paper.invalidate();
    m_rects.clear();
    // The selection is cleared here and restored at the end by selectCurrentPage.
    m_selected = -1;
    m_paper.setZoom(m_thumbSize + 2);
    m_paper.setGutter(gutter());
    if (PreviewWidget* target = preview()) {
        const PageList& pages = target->pageList();
        m_rects.reserve(std::size_t(pages.numPages()));
        // Pages are numbered from 1. Each rect is the scroll range of a paper of that page's size
        // at the current zoom and gutter, so pages of different sizes get rects of different
        // sizes.
        for (int number = 1; number <= pages.numPages(); ++number) {
            m_paper.setPaperInches(pages.page(number).sizeInches());
            m_rects.emplace_back(QPoint(0, 0), m_paper.scrollRange());
        }
    }
    place();
    selectCurrentPage();
}

void Thumbnails::place()
{
    int x = 0;
    int y = 0;
    m_extent = QSize(0, 0);
    for (std::size_t index = 0; index < m_rects.size(); ++index) {
        QRect& rect = m_rects[index];
        rect.moveTopLeft(QPoint(x, y));
        // m_extent grows to the far corner of every rect and becomes the scrollable content size.
        m_extent = m_extent.expandedTo(QSize(rect.right() + 1, rect.bottom() + 1));
        switch (m_layout) {
        case ThumbnailLayout::Horizontal:
            // Neighbours overlap by one pixel: a 100-pixel-wide rect at x = 0 is followed by one
            // at x = 99.
            x += rect.width() - 1;
            break;
        case ThumbnailLayout::Vertical:
            y += rect.height() - 1;
            break;
        case ThumbnailLayout::Grid:
            // The grid wraps after every m_gridWidth entries. With width 3, indices 2, 5 and 8 end
            // rows. The next row is stepped down by the height of the row's last rect.
            if ((index + 1) % std::size_t(std::max(1, m_gridWidth)) == 0) {
                x = 0;
                y += rect.height() - 1;
            } else {
                x += rect.width() - 1;
            }
            break;
        }
    }
    updateScrollRanges();
    viewport()->update();
    // Rendering is scheduled for the new layout.
    m_fill.start();
}

void Thumbnails::updateScrollRanges()
{
    const QSize area = viewport()->size();
    horizontalScrollBar()->setPageStep(area.width());
    verticalScrollBar()->setPageStep(area.height());
    // The scroll range is what sticks out past the viewport. Content 500 wide in a 240-wide view
    // scrolls from 0 to 260.
    horizontalScrollBar()->setRange(0, std::max(0, m_extent.width() - area.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_extent.height() - area.height()));
}

QPoint Thumbnails::scrolled() const
{
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect Thumbnails::thumbnailRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    // Rects are kept in content coordinates; subtracting the scroll offset gives viewport
    // coordinates. An out-of-range index gives an empty rect.
    return m_rects[std::size_t(index)].translated(-scrolled());
}

int Thumbnails::indexAt(QPoint viewportPoint) const
{
    // The lowest index wins, so on a one-pixel overlap the earlier thumbnail gets the shared
    // pixel.
    const QPoint point = viewportPoint + scrolled();
    for (int index = 0; index < count(); ++index) {
        if (m_rects[std::size_t(index)].contains(point))
            return index;
    }
    return -1;
}

QString Thumbnails::caption(int index) const
{
    QString text = m_pageCaptions;
    // Every '#' becomes the one-based page number, so "Page #" for index 0 reads "Page 1".
    return text.replace(QLatin1Char('#'), QString::number(index + 1));
}

int Thumbnails::renderedCount() const
{
    PreviewWidget* target = preview();
    if (!target)
        return 0;
    int rendered = 0;
    for (int number = 1; number <= count(); ++number) {
        // Counts the pages whose rendering m_paper holds.
        if (m_paper.isPageKept(target->pageList().page(number)))
            ++rendered;
    }
    return rendered;
}

void Thumbnails::select(int index)
{
    if (index < 0 || index >= count())
        return;
    // Repaints the old selection and the new one, so both highlights are redrawn.
    if (m_selected >= 0 && m_selected < count())
        viewport()->update(thumbnailRect(m_selected));
    m_selected = index;
    viewport()->update(thumbnailRect(index));
    if (m_scrollIntoView)
        ensureVisible(index);
}

void Thumbnails::selectCurrentPage()
{
    // The preview's current page is one-based, so page 1 selects index 0.
    if (const PreviewWidget* target = preview())
        select(target->currentPage() - 1);
}

// Scrolls the least amount needed. A rect left of or above the view aligns its leading edge; one
// past the right or bottom aligns its trailing edge. Callers pass a valid index.
void Thumbnails::ensureVisible(int index)
{
    const QRect rect = m_rects[std::size_t(index)];
    const QSize area = viewport()->size();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    if (rect.left() < horizontal->value())
        horizontal->setValue(rect.left());
    else if (rect.right() >= horizontal->value() + area.width())
        horizontal->setValue(rect.right() + 1 - area.width());
    if (rect.top() < vertical->value())
        vertical->setValue(rect.top());
    else if (rect.bottom() >= vertical->value() + area.height())
        vertical->setValue(rect.bottom() + 1 - area.height());
}

bool Thumbnails::event(QEvent* event)
{
    if (event->type() != PreviewMessageEvent::type())
        return ScrollingControl::event(event);
    const auto& message = static_cast<const PreviewMessageEvent&>(*event);
    switch (message.message()) {
    case PreviewMessage::HeaderFooterChanged:
        // Header and footer changes keep the layout but need new pictures.
        dropRendering();
        break;
    case PreviewMessage::PagesChanged:
        dropRendering();
        // Page content changed, so pictures are dropped and the selection is refreshed.
        selectCurrentPage();
        break;
    case PreviewMessage::PageCountChanged:
    // Page count and paper size change the number or size of the rects, so the layout is rebuilt.
    case PreviewMessage::PaperSizeChanged:
        rebuild();
        break;
    case PreviewMessage::UpdateBegun:
        ++m_hold;
        break;
    case PreviewMessage::UpdateEnded:
        if (m_hold > 0)
            --m_hold;
        // Rebuilds only when the preview reports no update still running, so nested brackets give
        // one rebuild at the end.
        if (!message.preview().isUpdating())
            rebuild();
        break;
    case PreviewMessage::CurrentPageChanged:
        selectCurrentPage();
        break;
    default:
        break;
    }
    return true;
}

void Thumbnails::paintEvent(QPaintEvent* event)
{
    // While held, the viewport shows only its background fill.
    if (holding())
        return;
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    for (int index = 0; index < count(); ++index) {
        const QRect rect = thumbnailRect(index);
        // Only thumbnails touching the exposed area are painted.
        if (rect.intersects(exposed))
            paintThumbnail(painter, index, exposed);
    }
}

void Thumbnails::paintThumbnail(QPainter& painter, int index, const QRect& exposed)
{
    PreviewWidget* target = preview();
    if (!target)
        return;
    const Page& page = target->pageList().page(index + 1);
    const QRect rect = thumbnailRect(index);
    const bool lit = index == m_selected && m_highlight;
    // The background style fills the whole thumbnail rect, under the paper.
    if (lit && m_highlightStyle == HighlightStyle::Background)
        painter.fillRect(rect, m_selectedColor);
    m_paper.setPaperInches(page.sizeInches());
    // Until its picture is rendered (fillIn) a page shows as blank paper.
    const bool content = !m_plainPages && m_paper.isPageKept(page);
    // A null page paints blank paper.
    m_paper.setPage(content ? &page : nullptr);
    painter.save();
    painter.translate(rect.topLeft());
    // The exposed area is passed in thumbnail-local coordinates to match the translated painter.
    m_paper.paint(painter, rect.size(), exposed.translated(-rect.topLeft()));
    const QRect paper = m_paper.paperRect(rect.size());
    if (m_showCaption) {
        QColor ink = palette().color(QPalette::WindowText);
        if (lit) {
            // The background style needs contrasting ink. The line styles draw the caption in the
            // selection colour itself.
            ink = m_highlightStyle == HighlightStyle::Background ? contrasting(m_selectedColor)
                                                                 : m_selectedColor;
        }
        painter.setFont(m_captionFont);
        painter.setPen(ink);
        // The caption starts 4 pixels below the paper, inside the bottom gutter that reserves 4 +
        // captionHeight.
        const QRect under(0, paper.bottom() + 1 + 4, rect.width(), captionHeight() + 4);
        painter.drawText(under, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, caption(index));
    }
    if (lit && m_highlightStyle != HighlightStyle::Background) {
        const int width = m_highlightStyle == HighlightStyle::ThickLine ? 2 : 1;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_selectedColor, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // The frame sits on the paper's edge. A 1-pixel pen draws the pixel ring just outside the
        // paper. The 2-pixel pen stays on the edge and covers one pixel outside and one inside.
        painter.drawRect(QRectF(paper).adjusted(0.5 * width - 1, 0.5 * width - 1,
                                                1 - 0.5 * width, 1 - 0.5 * width));
    }
    painter.restore();
    // Any page drawn blank for lack of a rendering schedules fillIn.
    if (!content && !m_plainPages)
        m_fill.start();
}

void Thumbnails::fillIn()
{
    PreviewWidget* target = preview();
    if (!target || holding() || m_plainPages || target->isUpdating())
        return;
    // What is in view first, then a screenful either side, so scrolling finds them ready.
    const QRect view(scrolled(), viewport()->size());
    // around is the view grown by one full view in every direction: a 3×3 block of screenfuls.
    const QRect around = view.adjusted(-view.width(), -view.height(), view.width(), view.height());
    for (const QRect& wanted : {view, around}) {
        for (int index = 0; index < count(); ++index) {
            if (!m_rects[std::size_t(index)].intersects(wanted))
                continue;
            const Page& page = target->pageList().page(index + 1);
            m_paper.setPaperInches(page.sizeInches());
            // At most one page is rendered per call. It is repainted and the timer restarted, so
            // the event loop runs between pages. The chain stops when a pass renders nothing.
            if (m_paper.renderPageAhead(page)) {
                viewport()->update(thumbnailRect(index));
                m_fill.start();
                return;
            }
        }
    }
}

void Thumbnails::resizeEvent(QResizeEvent* event)
{
    ScrollingControl::resizeEvent(event);
    updateScrollRanges();
    // A resize can bring new pages into view, so fillIn is rescheduled.
    m_fill.start();
}

void Thumbnails::scrollContentsBy(int dx, int dy)
{
    // QWidget::scroll moves the pixels already drawn and repaints only the strip uncovered.
    viewport()->scroll(dx, dy);
    m_fill.start();
}

void Thumbnails::mousePressEvent(QMouseEvent* event)
{
    if (holding())
        return;
    const int index = indexAt(event->position().toPoint());
    if (index < 0)
        return;
    // Selection happens before the preview is told, and before any popup, so a right click also
    // selects.
    select(index);
    if (PreviewWidget* target = preview())
        target->setCurrentPage(index + 1);
    if (event->button() == Qt::RightButton && m_popup)
        m_popup->popup(event->globalPosition().toPoint());
}

QMenu* Thumbnails::thumbPopup() const
{
    return m_popup;
}

void Thumbnails::setThumbPopup(QMenu* menu)
{
    m_popup = menu;
}

void Thumbnails::setCaptionFont(const QFont& font)
{
    m_captionFont = font;
    // The font sets the caption height, which sets the bottom gutter and the rect sizes, so the
    // layout is rebuilt.
    rebuild();
}

void Thumbnails::setShowCaption(bool show)
{
    m_showCaption = show;
    rebuild();
}

void Thumbnails::setThumbSize(int size)
{
    // Sizes below 1 are clamped to 1.
    m_thumbSize = std::max(1, size);
    rebuild();
}

void Thumbnails::setThumbSpacing(int spacing)
{
    m_thumbSpacing = std::max(0, spacing);
    rebuild();
}

void Thumbnails::setGridWidth(int width)
{
    m_gridWidth = std::max(1, width);
    // The grid width only changes positions, not sizes, so place is enough.
    place();
}

void Thumbnails::setThumbnailLayout(ThumbnailLayout layout)
{
    m_layout = layout;
    place();
}

void Thumbnails::setHighlight(bool highlight)
{
    // Highlight changes only repaint; the layout is unaffected.
    m_highlight = highlight;
    viewport()->update();
}

void Thumbnails::setHighlightStyle(HighlightStyle style)
{
    m_highlightStyle = style;
    viewport()->update();
}

void Thumbnails::setPageCaptions(const QString& pattern)
{
    m_pageCaptions = pattern;
    viewport()->update();
}

void Thumbnails::setPlainPages(bool plain)
{
    m_plainPages = plain;
    viewport()->update();
}

void Thumbnails::setSelectedColor(const QColor& color)
{
    m_selectedColor = color;
    viewport()->update();
}

} // namespace scrivolt
