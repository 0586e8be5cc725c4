// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The print preview: a scrolling control that owns a page list and shows its current page
// as a sheet of paper at a zoom, with shadow, grid and margins. It forwards page
// operations and printing to the list and the printer, and keeps its companion controls
// (navigator, thumbnails, pickers) in step through PreviewMessageEvent.
#include "preview/Canvas.h"
#include "preview/PageList.h"
#include "preview/PageListSource.h"
#include "preview/Printer.h"
#include "previewui/PageGrid.h"
#include "previewui/PaperImage.h"
#include "previewui/PreviewMessage.h"
#include "previewui/ScrollingControl.h"
#include "previewui/PaperShadow.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QTimer>

#include <array>
#include <memory>

class QDragMoveEvent;
class QDropEvent;
class QTextDocument;

namespace scrivolt {

enum class ZoomStyle { Fixed, Variable };

// Filled in by a handler of PreviewWidget::needRichEdit; left empty, the page list makes
// a plain document of its own.
struct EditorRequest {
    std::unique_ptr<QTextDocument> document;
};

class PreviewWidget : public ScrollingControl {
    Q_OBJECT

public:
    // The zooms ZoomStyle::Variable steps through, in percent.
    static constexpr std::array<int, 15> zoomSteps{7,   10,  14,  20,  30,  45,  60, 80,
                                                   120, 170, 250, 350, 500, 650, 800};

    explicit PreviewWidget(QWidget* parent = nullptr);
    ~PreviewWidget() override;

    PageList& pageList() { return *m_pages; }
    Canvas& canvas() { return m_pages->canvas(); }
    Header& header() { return m_pages->header(); }
    Footer& footer() { return m_pages->footer(); }
    Margins& margins() { return m_pages->margins(); }
    Printer& printer() { return *m_printer; }
    PageGrid& pageGrid() { return m_grid; }
    PaperShadow& shadow() { return m_shadow; }
    const PaperImage& paper() const { return m_paper; }

    int gutter() const { return m_gutter; }
    void setGutter(int gutter);
    int zoom() const { return m_paper.zoom(); }
    void setZoom(int zoom);
    int minZoom() const { return m_minZoom; }
    void setMinZoom(int zoom);
    int maxZoom() const { return m_maxZoom; }
    void setMaxZoom(int zoom);
    int zoomIncrement() const { return m_zoomIncrement; }
    void setZoomIncrement(int increment) { m_zoomIncrement = increment; }
    ZoomStyle zoomStyle() const { return m_zoomStyle; }
    void setZoomStyle(ZoomStyle style) { m_zoomStyle = style; }
    Orientation orientation() const { return m_pages->orientation(); }
    void setOrientation(Orientation orientation);
    PagesPerSheet pagesPerSheet() const { return m_pages->pagesPerSheet(); }
    void setPagesPerSheet(PagesPerSheet pages);
    PaperSize paperSize() const { return m_pages->paperSize(); }
    void setPaperSize(PaperSize size) { m_pages->setPaperSize(size); }

    // A batch: nothing repaints and the companions hold until the outermost end.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_pages->isUpdating(); }

    void clear() { m_pages->clear(); }
    void addPage() { m_pages->addPage(); }
    void deleteCurrentPage() { m_pages->deletePage(currentPage() - 1); }
    void firstPage() { setCurrentPage(1); }
    void prevPage() { setCurrentPage(currentPage() - 1); }
    void nextPage() { setCurrentPage(currentPage() + 1); }
    void lastPage() { setCurrentPage(numPages()); }
    int currentPage() const { return m_pages->currentPage(); }
    void setCurrentPage(int number) { m_pages->setCurrentPage(number); }
    int numPages() const { return m_pages->numPages(); }

    void zoomIn();
    void zoomOut();
    void actualSize() { setZoom(100); }
    void fitWidth();
    void fitHeight();
    void fitWholePage();

    bool print();
    bool printCurrentPage();
    bool printRange(int first, int last);

    void startDragScroll();
    void stopDragScroll();
    bool isDragScrolling() const { return m_dragging; }

    // Companions register here; each is sent the messages while it has a parent.
    void addAssociatedControl(QWidget* control);
    void removeAssociatedControl(QWidget* control);
    QList<QWidget*> associatedControls() const;

signals:
    void newPage();
    void drawHeader(const QRectF& areaInches, scrivolt::Canvas& canvas);
    void drawFooter(const QRectF& areaInches, scrivolt::Canvas& canvas);
    void pageChanged();
    void orientationChanged();
    void cleared();
    void needRichEdit(scrivolt::EditorRequest& request);
    void beforePrint();
    void afterPrint();
    void printProgress(int printed, int total);
    void mouseEntered();
    void mouseLeft();
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    // The pointer in inches from the paper's top-left corner.
    void pageMousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                          const QPointF& inches);
    void pageMouseMoved(Qt::KeyboardModifiers modifiers, const QPointF& inches);
    void pageMouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                           const QPointF& inches);
    // A handler accepts the event to take the drop.
    void pageDragMoved(QDragMoveEvent* event, const QPointF& inches);
    void pageDropped(QDropEvent* event, const QPointF& inches);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connectPageList();
    void pageAdded();
    const Page& shownPage() const;
    void showCurrentPage();
    void updateScrollRanges();
    void repaintPaper();
    void broadcast(PreviewMessage message);
    void renderAhead();
    QSize pictureSize() const;
    QPointF pageInches(QPoint viewportPoint) const;
    QSizeF currentPageInches() const;

    PageList* m_pages;
    Printer* m_printer;
    PageListSource m_source;
    PageGrid m_grid;
    PaperShadow m_shadow;
    PaperImage m_paper;
    int m_gutter = 30;
    int m_minZoom = 5;
    int m_maxZoom = 400;
    int m_zoomIncrement = 10;
    ZoomStyle m_zoomStyle = ZoomStyle::Variable;
    QSize m_client;
    QList<QPointer<QWidget>> m_associated;
    bool m_dragging = false;
    QPoint m_pointer;
    QPoint m_dragStart;
    QPoint m_dragScrollStart;
    QTimer m_renderAhead;
};

} // namespace scrivolt
