// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PreviewWidget.h"

#include "preview/Measurement.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace scrivolt {

QEvent::Type PreviewMessageEvent::type()
{
    // Registered on the first call only; every later call returns the same event type.
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

namespace {

// A scroll position as a share of what there is to scroll, 0 with nothing to scroll.
double scrollShare(const QScrollBar& bar)
{
    // Example: value 100 of a maximum 400 gives 25.
    return bar.maximum() > 0 ? 100.0 * bar.value() / bar.maximum() : 0.0;
}

bool isShown(const QScrollBar& bar)
{
    // A bar with no range to cover has maximum equal to minimum.
    return bar.maximum() > bar.minimum();
}

// A fit zoom: the share of `available` pixels that `inches` of paper take, in whole percent.
int fitZoom(int available, double inches)
{
    // Example: 600 pixels for 8.26 inches gives 600 / 792.96 × 100 ≈ 75.7, truncated to 75 so the
    // paper never exceeds the space.
    return int(std::trunc(available / (inches * PaperImage::screenPixelsPerInch) * 100));
}

} // namespace

PreviewWidget::PreviewWidget(QWidget* parent)
    : ScrollingControl(parent), m_pages(new PageList(this)), m_printer(new Printer(this)),
      m_source(*m_pages)
{
    m_paper.setGutter(QMargins(m_gutter, m_gutter, m_gutter, m_gutter));
    m_paper.setMargins(&m_pages->margins());
    m_paper.setGrid(&m_grid);
    m_paper.setShadow(&m_shadow);
    m_paper.setPrinterMetrics(&m_pages->printerMetrics());
    // The grid is drawn into the kept tiles, so its changes must drop them, not just repaint.
    m_grid.setChangeHandler([this] { repaintPaper(); });
    // The shadow lies outside the kept tiles: a repaint is enough.
    m_shadow.setChangeHandler([this] { viewport()->update(); });
    // Twenty pixels per step, used by the arrow keys, the wheel and ten times over by Page Up and
    // Page Down.
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    viewport()->setAcceptDrops(true);
    // A single-shot timer with interval 0 runs renderAhead() once pending events have been
    // handled; each paint restarts it.
    m_renderAhead.setSingleShot(true);
    m_renderAhead.setInterval(0);
    connect(&m_renderAhead, &QTimer::timeout, this, &PreviewWidget::renderAhead);
    connectPageList();
    resize(240, 300);
    // Sets page, paper size and scroll ranges before the first paint.
    showCurrentPage();
    // Whoever creates the preview connects to it next: the first page is announced to
    // them once they had the chance, as a loaded control announces it.
    QMetaObject::invokeMethod(this, &PreviewWidget::pageAdded, Qt::QueuedConnection);
}

PreviewWidget::~PreviewWidget()
{
    // Pops the override cursor if a drag scroll is still on, so the application's cursor stack
    // stays balanced.
    stopDragScroll();
}

void PreviewWidget::connectPageList()
{
    connect(m_pages, &PageList::pageAdded, this, &PreviewWidget::pageAdded);
    connect(m_pages, &PageList::pagesChanged, this, [this] {
        // The same page objects now hold other content, so their tiles keyed by pointer must go.
        m_paper.invalidate();
        showCurrentPage();
        broadcast(PreviewMessage::PagesChanged);
    });
    connect(m_pages, &PageList::pageCountChanged, this,
            [this] { broadcast(PreviewMessage::PageCountChanged); });
    // No invalidate(): another page has its own tile keys.
    connect(m_pages, &PageList::currentPageChanged, this, [this] {
        showCurrentPage();
        emit pageChanged();
        broadcast(PreviewMessage::CurrentPageChanged);
    });
    connect(m_pages, &PageList::orientationChanged, this, [this] {
        repaintPaper();
        emit orientationChanged();
        broadcast(PreviewMessage::OrientationChanged);
    });
    connect(m_pages, &PageList::paperSizeChanged, this, [this] {
        // setPaperInches() drops the tiles only if the new page's size differs.
        showCurrentPage();
        broadcast(PreviewMessage::PaperSizeChanged);
    });
    const auto decorationChanged = [this] {
        repaintPaper();
        broadcast(PreviewMessage::HeaderFooterChanged);
    };
    connect(m_pages, &PageList::headerFooterChanged, this, decorationChanged);
    connect(m_pages, &PageList::marginsChanged, this, decorationChanged);
    connect(m_pages, &PageList::cleared, this, [this] {
        m_paper.invalidate();
        emit cleared();
    });
    connect(m_pages, &PageList::printProgress, this, &PreviewWidget::printProgress);
    // The factory emits needRichEdit and returns whatever document the handlers left in the
    // request.
    m_pages->resources().editorCopies().setCopyFactory([this] {
        EditorRequest request;
        emit needRichEdit(request);
        return std::move(request.document);
    });
    connect(m_printer, &Printer::beforePrint, this, &PreviewWidget::beforePrint);
    connect(m_printer, &Printer::afterPrint, this, &PreviewWidget::afterPrint);
    connect(m_printer, &Printer::printerChanged, this, [this] {
        // The layout and the printer-margin rectangle measure against the new printer.
        m_pages->setPrinterMetrics(m_printer->info().metrics());
        repaintPaper();
        broadcast(PreviewMessage::PrinterChanged);
    });
}

void PreviewWidget::pageAdded()
{
    // A new page may sit where a deleted one did: nothing rendered for that one may stay.
    m_paper.invalidate();
    emit newPage();
    // Header and footer are drawn after the newPage handlers have run.
    emit drawHeader(m_pages->headerArea(), m_pages->canvas());
    emit drawFooter(m_pages->footerArea(), m_pages->canvas());
}

const Page& PreviewWidget::shownPage() const
{
    // While the list clears, the new first page is announced before the current page
    // number comes back into range.
    return m_pages->page(std::clamp(m_pages->currentPage(), 1, m_pages->numPages()));
}

void PreviewWidget::showCurrentPage()
{
    const Page& page = shownPage();
    m_paper.setPage(&page);
    // The paper size is set before the scroll ranges, which are derived from it.
    m_paper.setPaperInches(page.sizeInches());
    updateScrollRanges();
    viewport()->update();
}

QSizeF PreviewWidget::currentPageInches() const
{
    return shownPage().sizeInches();
}

void PreviewWidget::repaintPaper()
{
    m_paper.invalidate();
    viewport()->update();
}

void PreviewWidget::updateScrollRanges()
{
    const QSize range = m_paper.scrollRange();
    // Which bars the range needs decides the client size, and the client size whether a
    // bar is needed: settle both before Qt lays the bars out.
    const QSize area = maximumViewportSize();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const int barHeight = horizontal->sizeHint().height();
    const int barWidth = vertical->sizeHint().width();
    bool needHorizontal = range.width() > area.width();
    bool needVertical = range.height() > area.height();
    // A horizontal bar takes height, so the vertical one is checked again against the smaller
    // area: area 400 × 300, bar 17, range 500 × 290 needs both, as 290 > 283.
    if (needHorizontal && !needVertical)
        needVertical = range.height() > area.height() - barHeight;
    if (needVertical && !needHorizontal)
        needHorizontal = range.width() > area.width() - barWidth;
    m_client = QSize(area.width() - (needVertical ? barWidth : 0),
                     area.height() - (needHorizontal ? barHeight : 0));
    horizontal->setPageStep(m_client.width());
    vertical->setPageStep(m_client.height());
    // Never negative, so a paper smaller than the client leaves nothing to scroll.
    horizontal->setRange(0, std::max(0, range.width() - m_client.width()));
    vertical->setRange(0, std::max(0, range.height() - m_client.height()));
}

QSize PreviewWidget::pictureSize() const
{
    // Never smaller than the client, so paperRect() centres a small paper in the viewport.
    return m_paper.scrollRange().expandedTo(m_client);
}

void PreviewWidget::setGutter(int gutter)
{
    m_gutter = gutter;
    m_paper.setGutter(QMargins(gutter, gutter, gutter, gutter));
    updateScrollRanges();
    viewport()->update();
}

void PreviewWidget::setZoom(int zoom)
{
    zoom = std::clamp(zoom, m_minZoom, m_maxZoom);
    if (zoom == m_paper.zoom())
        return;
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const double horizontalShare = scrollShare(*horizontal);
    const double verticalShare = scrollShare(*vertical);
    // The guard runs at return, after the ranges are updated, and keeps the same share: a bar at
    // 200 of 400 goes to 400 of 800; the early return above comes before it and skips it.
    const auto restore = qScopeGuard([&] {
        horizontal->setValue(roundToInt(horizontal->maximum() * horizontalShare / 100));
        vertical->setValue(roundToInt(vertical->maximum() * verticalShare / 100));
    });
    m_paper.setZoom(zoom);
    updateScrollRanges();
    viewport()->update();
}

void PreviewWidget::setMinZoom(int zoom)
{
    // The minimum is held at or below the maximum, and the zoom is pulled up if it fell below it.
    m_minZoom = std::min(zoom, m_maxZoom);
    if (this->zoom() < m_minZoom)
        setZoom(m_minZoom);
}

void PreviewWidget::setMaxZoom(int zoom)
{
    // Likewise the maximum stays at or above the minimum.
    m_maxZoom = std::max(zoom, m_minZoom);
    if (this->zoom() > m_maxZoom)
        setZoom(m_maxZoom);
}

void PreviewWidget::zoomIn()
{
    if (m_zoomStyle == ZoomStyle::Fixed) {
        // setZoom() clamps, so stepping past the limit stops at it.
        setZoom(zoom() + m_zoomIncrement);
        return;
    }
    // The first step strictly above the zoom, so a zoom between steps goes to the next one up; at
    // or above the last step nothing changes.
    const auto* step = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), zoom());
    if (step != zoomSteps.end())
        setZoom(*step);
}

void PreviewWidget::zoomOut()
{
    if (m_zoomStyle == ZoomStyle::Fixed) {
        setZoom(zoom() - m_zoomIncrement);
        return;
    }
    // The step before the first one not below the zoom is the nearest strictly smaller one; at or
    // below the first step nothing changes.
    const auto* step = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), zoom());
    if (step != zoomSteps.begin())
        setZoom(*(step - 1));
}

void PreviewWidget::fitWidth()
{
    // Takes the widget's width less both gutters and 20 more pixels: a width of 640 with gutter 30
    // leaves 560, and 560 / (8.26 × 96) gives 70 %.
    setZoom(fitZoom(width() - 2 * m_gutter - 20, currentPageInches().width()));
}

void PreviewWidget::fitHeight()
{
    setZoom(fitZoom(height() - 2 * m_gutter - 20, currentPageInches().height()));
}

void PreviewWidget::fitWholePage()
{
    const QSizeF page = currentPageInches();
    const double across = (width() - 2 * m_gutter - 20) / (page.width() * PaperImage::screenPixelsPerInch);
    const double down = (height() - 2 * m_gutter - 20) / (page.height() * PaperImage::screenPixelsPerInch);
    // The smaller ratio, so the whole page fits both ways.
    setZoom(int(std::trunc(std::min(across, down) * 100)));
}

void PreviewWidget::setOrientation(Orientation orientation)
{
    m_pages->setOrientation(orientation);
    // The orientation may change the paper's size and so the scroll range.
    updateScrollRanges();
}

void PreviewWidget::setPagesPerSheet(PagesPerSheet pages)
{
    m_pages->setPagesPerSheet(pages);
    broadcast(PreviewMessage::PagesPerSheetChanged);
}

void PreviewWidget::beginUpdate()
{
    // UpdateBegun goes out before the list begins updating; the lock then stops painting and
    // viewport scrolling.
    broadcast(PreviewMessage::UpdateBegun);
    m_pages->beginUpdate();
    m_paper.lock();
}

void PreviewWidget::endUpdate()
{
    m_pages->endUpdate();
    // Repaints only when the outermost update ends; nested ones leave the lock above 0.
    if (m_paper.unlock())
        repaintPaper();
    broadcast(PreviewMessage::UpdateEnded);
}

bool PreviewWidget::print()
{
    return m_printer->print(m_source);
}

bool PreviewWidget::printCurrentPage()
{
    return m_printer->printCurrentPage(m_source);
}

bool PreviewWidget::printRange(int first, int last)
{
    return m_printer->printRange(m_source, first, last);
}

void PreviewWidget::addAssociatedControl(QWidget* control)
{
    // Null and duplicate controls are ignored.
    if (control && !m_associated.contains(control))
        m_associated.append(control);
}

void PreviewWidget::removeAssociatedControl(QWidget* control)
{
    m_associated.removeAll(control);
}

QList<QWidget*> PreviewWidget::associatedControls() const
{
    QList<QWidget*> controls;
    // QPointer entries of destroyed controls read as null and are skipped.
    for (const QPointer<QWidget>& control : m_associated) {
        if (control)
            controls.append(control);
    }
    return controls;
}

void PreviewWidget::broadcast(PreviewMessage message)
{
    const bool batchMessage =
        message == PreviewMessage::UpdateBegun || message == PreviewMessage::UpdateEnded;
    // While isUpdating() holds, every message except the two batch ones is dropped, not kept for
    // later.
    if (!batchMessage && isUpdating())
        return;
    // A companion may unbind itself while it handles the message.
    for (QWidget* control : associatedControls()) {
        // Controls without a parent widget receive nothing.
        if (!control->parentWidget())
            continue;
        PreviewMessageEvent event(message, *this);
        // Sent synchronously, so the stack event outlives every handler.
        QCoreApplication::sendEvent(control, &event);
    }
}

void PreviewWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // After the translation the paper paints in picture coordinates, and the exposed rectangle is
    // moved by the same scroll offset.
    painter.translate(-scrolled);
    m_paper.paint(painter, pictureSize(), event->rect().translated(scrolled));
    m_renderAhead.start();
}

void PreviewWidget::renderAhead()
{
    // One tile per pass through the event loop, so input is never kept waiting long.
    const QRect visible(QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()),
                        viewport()->size());
    if (m_paper.renderAhead(pictureSize(), visible)) {
        m_renderAhead.start();
        return;
    }
    // Then the pages on either side, which paging shows next.
    for (const int number : {currentPage() + 1, currentPage() - 1}) {
        if (number >= 1 && number <= numPages() && m_paper.renderPageAhead(m_pages->page(number))) {
            m_renderAhead.start();
            return;
        }
    }
}

void PreviewWidget::resizeEvent(QResizeEvent* event)
{
    // The base class first, so maximumViewportSize() already reflects the new size.
    ScrollingControl::resizeEvent(event);
    updateScrollRanges();
}

void PreviewWidget::scrollContentsBy(int dx, int dy)
{
    // While locked the viewport's pixels are not shifted.
    if (m_paper.isLocked())
        return;
    viewport()->scroll(dx, dy);
}

void PreviewWidget::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const bool horizontalShown = isShown(*horizontal);
    const bool verticalShown = isShown(*vertical);
    // Ignored so another widget may use the keys when there is nothing to scroll.
    if (!horizontalShown && !verticalShown) {
        event->ignore();
        return;
    }
    // Page Up and Page Down move the vertical bar when it is shown, else the horizontal one, by
    // ten single steps (200 pixels), not by the bar's page step.
    QScrollBar* paging = verticalShown ? vertical : horizontal;
    switch (event->key()) {
    case Qt::Key_PageUp:
        paging->setValue(paging->value() - 10 * paging->singleStep());
        break;
    case Qt::Key_PageDown:
        paging->setValue(paging->value() + 10 * paging->singleStep());
        break;
    case Qt::Key_Home:
        horizontal->setValue(horizontal->minimum());
        vertical->setValue(vertical->minimum());
        break;
    case Qt::Key_End:
        horizontal->setValue(horizontal->maximum());
        vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    default:
        event->ignore();
        return;
    }
    event->accept();
}

void PreviewWidget::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    // The vertical bar is preferred; a wheel turn moves one single step whatever the size of the
    // delta.
    QScrollBar* bar = isShown(*vertical) ? vertical : isShown(*horizontal) ? horizontal : nullptr;
    // A purely sideways wheel has no vertical turn to follow.
    if (bar && delta != 0)
        bar->setValue(bar->value() + (delta > 0 ? -bar->singleStep() : bar->singleStep()));
    // Accepted even when nothing scrolled, so the wheel never passes on to a parent.
    event->accept();
}

QPointF PreviewWidget::pageInches(QPoint viewportPoint) const
{
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // A viewport point plus the scroll offset is a point of the picture.
    return m_paper.toInches(viewportPoint + scrolled, pictureSize());
}

void PreviewWidget::mousePressEvent(QMouseEvent* event)
{
    // Focus on click so the key handling above receives keys.
    setFocus(Qt::MouseFocusReason);
    m_pointer = event->position().toPoint();
    emit mousePressed(event);
    emit pageMousePressed(event->button(), event->modifiers(), pageInches(m_pointer));
}

void PreviewWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    if (m_dragging) {
        // Dragging moves the view against the pointer: scroll start 100, drag start x 50, pointer
        // at 80 gives 70.
        horizontalScrollBar()->setValue(m_dragScrollStart.x() + m_dragStart.x() - m_pointer.x());
        verticalScrollBar()->setValue(m_dragScrollStart.y() + m_dragStart.y() - m_pointer.y());
    }
    emit mouseMoved(event);
    emit pageMouseMoved(event->modifiers(), pageInches(m_pointer));
}

void PreviewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    stopDragScroll();
    emit mouseReleased(event);
    emit pageMouseReleased(event->button(), event->modifiers(), pageInches(m_pointer));
}

void PreviewWidget::enterEvent(QEnterEvent* event)
{
    ScrollingControl::enterEvent(event);
    emit mouseEntered();
}

void PreviewWidget::leaveEvent(QEvent* event)
{
    ScrollingControl::leaveEvent(event);
    stopDragScroll();
    emit mouseLeft();
}

void PreviewWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering is handled as a first move.
    dragMoveEvent(event);
}

void PreviewWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // Ignored first, so the drag is refused unless a handler accepts the event it is given.
    event->ignore();
    emit pageDragMoved(event, pageInches(event->position().toPoint()));
}

void PreviewWidget::dropEvent(QDropEvent* event)
{
    // As for moves, the drop counts only if a handler accepts it.
    event->ignore();
    emit pageDropped(event, pageInches(event->position().toPoint()));
}

void PreviewWidget::startDragScroll()
{
    // A second start while dragging would push a second override cursor; the drag starts from the
    // last pointer position seen by a mouse event.
    if (m_dragging)
        return;
    m_dragging = true;
    m_dragStart = m_pointer;
    m_dragScrollStart = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
}

void PreviewWidget::stopDragScroll()
{
    // Restores only when a drag is on, pairing every pushed cursor with one pop.
    if (!m_dragging)
        return;
    m_dragging = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace scrivolt
