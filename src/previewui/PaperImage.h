// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once
// The paper on screen: where a page sits inside its gutters at a zoom, and its painting
// (white sheet, content, margins, grid, outline, shadow). The content is rendered once per
// page and zoom into tiles that are kept, so that scrolling and repainting only copy
// pixels; any change that alters the content drops them (invalidate()).
#include <QCache>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QSizeF>

class QPainter;

namespace scrivolt {

class Margins;
class Page;
class PageGrid;
class PaperShadow;
struct PrinterMetrics;

class PaperImage {
public:
    // Logical units per inch the page is drawn in.
    static constexpr int resolution = 600;
    // Screen pixels per inch at 100 %.
    static constexpr int screenPixelsPerInch = 96;

    PaperImage();

    const Page* page() const { return m_page; }
    void setPage(const Page* page);
    QSizeF paperInches() const { return m_paperInches; }
    void setPaperInches(QSizeF inches);
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    QMargins gutter() const { return m_gutter; }
    void setGutter(const QMargins& gutter) { m_gutter = gutter; }
    bool drawsContent() const { return m_drawContent; }
    void setDrawsContent(bool draw);

    void setMargins(const Margins* margins) { m_margins = margins; }
    void setGrid(const PageGrid* grid) { m_grid = grid; }
    void setShadow(const PaperShadow* shadow) { m_shadow = shadow; }
    void setPrinterMetrics(const PrinterMetrics* metrics) { m_printer = metrics; }

    // Painting waits while the lock is above 0; unlock() answers whether it reached 0.
    void lock() { ++m_lock; }
    bool unlock();
    bool isLocked() const { return m_lock > 0; }

    QSize paperPixels() const;
    // The paper and its gutters: the extent the control scrolls over.
    QSize scrollRange() const;
    // The paper centred inside the gutters of a picture of `picture` pixels.
    QRect paperRect(QSize picture) const;
    // Inches from the paper's top-left corner to a point of the picture.
    QPointF toInches(QPoint point, QSize picture) const;

    // Paints the part `exposed` of a picture of `picture` pixels, the painter's origin
    // being the picture's corner. Nothing is painted while locked.
    void paint(QPainter& painter, QSize picture, const QRect& exposed);
    // Renders one tile not yet kept around `visible` (picture pixels), the one nearest
    // first; false when all are kept. Meant for idle time, so that scrolling finds them.
    bool renderAhead(QSize picture, const QRect& visible);
    // Renders another page of the same size whole at this zoom, when the paper is small
    // enough to be kept whole and that page is not kept yet; answers whether it did.
    bool renderPageAhead(const Page& page);
    // Whether `page` is kept whole at this zoom, so painting it costs only a copy.
    bool isPageKept(const Page& page) const;
    // Drops the rendered content (the page or anything drawn on it changed).
    void invalidate() { m_tiles.clear(); }
    int cachedTiles() const { return m_tiles.count(); }

private:
    struct TileKey {
        const Page* page;
        int zoom;
        int column;
        int row;
        bool operator==(const TileKey&) const = default;
    };
    friend size_t qHash(const TileKey& key, size_t seed) noexcept;

    QSize tileSize() const;
    const QImage& tile(int column, int row);
    void renderTile(QImage& image, QPoint origin, const Page* page) const;
    void paintFrame(QPainter& painter, const QRect& paper) const;

    const Page* m_page = nullptr;
    QSizeF m_paperInches{8.26, 11.69};
    int m_zoom = 20;
    QMargins m_gutter{30, 30, 30, 30};
    bool m_drawContent = true;
    const Margins* m_margins = nullptr;
    const PageGrid* m_grid = nullptr;
    const PaperShadow* m_shadow = nullptr;
    const PrinterMetrics* m_printer = nullptr;
    int m_lock = 0;
    QCache<TileKey, QImage> m_tiles;
};

} // namespace scrivolt
