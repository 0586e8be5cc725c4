// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// A strip of small paper pictures, one per page of a preview, in a row, a column or a
// grid; the current page is selected and a click makes a page current. Only the
// positions are computed for every page: a page's picture is rendered when it comes into
// view, one per pass of the event loop, so that long documents never hold the window up.
#include "previewui/PaperImage.h"
#include "previewui/PaperShadow.h"
#include "previewui/PreviewLink.h"
#include "previewui/ScrollingControl.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTimer>

#include <vector>

class QMenu;

namespace scrivolt {

enum class ThumbnailLayout { Horizontal, Vertical, Grid };
enum class HighlightStyle { ThinLine, ThickLine, Background };

class Thumbnails : public ScrollingControl {
    Q_OBJECT

public:
    explicit Thumbnails(QWidget* parent = nullptr);
    ~Thumbnails() override;

    PreviewWidget* preview() const { return m_link.preview(); }
    void setPreview(PreviewWidget* preview);

    const QFont& captionFont() const { return m_captionFont; }
    void setCaptionFont(const QFont& font);
    int gridWidth() const { return m_gridWidth; }
    void setGridWidth(int width);
    bool highlight() const { return m_highlight; }
    void setHighlight(bool highlight);
    HighlightStyle highlightStyle() const { return m_highlightStyle; }
    void setHighlightStyle(HighlightStyle style);
    ThumbnailLayout thumbnailLayout() const { return m_layout; }
    void setThumbnailLayout(ThumbnailLayout layout);
    // Every "#" stands for the page number.
    const QString& pageCaptions() const { return m_pageCaptions; }
    void setPageCaptions(const QString& pattern);
    bool plainPages() const { return m_plainPages; }
    void setPlainPages(bool plain);
    bool scrollIntoView() const { return m_scrollIntoView; }
    void setScrollIntoView(bool scroll) { m_scrollIntoView = scroll; }
    const QColor& selectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& color);
    PaperShadow& shadow() { return m_shadow; }
    bool showCaption() const { return m_showCaption; }
    void setShowCaption(bool show);
    QMenu* thumbPopup() const;
    void setThumbPopup(QMenu* menu);
    int thumbSize() const { return m_thumbSize; }
    void setThumbSize(int size);
    int thumbSpacing() const { return m_thumbSpacing; }
    void setThumbSpacing(int spacing);

    int count() const { return int(m_rects.size()); }
    // Zero-based; -1 when nothing is selected.
    int selectedIndex() const { return m_selected; }
    void select(int index);
    // Where thumbnail `index` stands, scrolled, in viewport pixels.
    QRect thumbnailRect(int index) const;
    // The caption under thumbnail `index`.
    QString caption(int index) const;
    // Thumbnail pictures rendered so far (the rest show blank paper until in view).
    int renderedCount() const;
    // The thumbnail under a viewport point, -1 for none.
    int indexAt(QPoint viewportPoint) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void place();
    void updateScrollRanges();
    QPoint scrolled() const;
    void selectCurrentPage();
    void ensureVisible(int index);
    QMargins gutter() const;
    int captionHeight() const;
    bool holding() const;
    void paintThumbnail(QPainter& painter, int index, const QRect& exposed);
    void fillIn();
    void dropRendering();

    PreviewLink m_link;
    PaperImage m_paper;
    PaperShadow m_shadow;
    QFont m_captionFont;
    int m_gridWidth = 4;
    bool m_highlight = true;
    HighlightStyle m_highlightStyle = HighlightStyle::ThickLine;
    ThumbnailLayout m_layout = ThumbnailLayout::Horizontal;
    QString m_pageCaptions = QStringLiteral("#");
    bool m_plainPages = false;
    bool m_scrollIntoView = true;
    QColor m_selectedColor = QColor(0, 0, 255);
    bool m_showCaption = true;
    QPointer<QMenu> m_popup;
    int m_thumbSize = 4;
    int m_thumbSpacing = 8;

    // Unscrolled positions, one per page.
    std::vector<QRect> m_rects;
    QSize m_extent;
    int m_selected = -1;
    int m_hold = 0;
    QTimer m_fill;
};

} // namespace scrivolt
