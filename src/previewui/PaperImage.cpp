// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "previewui/PaperImage.h"

#include "preview/Margins.h"
#include "preview/Measurement.h"
#include "preview/Page.h"
#include "previewui/PageGrid.h"
#include "previewui/PaperShadow.h"

#include <QHashFunctions>
#include <QPainter>

#include <algorithm>

namespace scrivolt {

namespace {

// A paper up to this many pixels is rendered whole; above it (high zooms) in square tiles
// of tileSide, so that only the part in view is ever rendered.
constexpr qint64 wholePaperPixels = 12'000'000;
// At 512 × 512 pixels of four bytes each, a full tile is 1,048,576 bytes, so it costs 1024 of the
// cache's KiB.
constexpr int tileSide = 512;
// Kept tiles, in KiB: enough for several pages at whole-page zooms and for a screenful
// of tiles at the highest zoom.
constexpr int tileCacheKiB = 256 * 1024;
// insert() would delete a tile dearer than the whole cache while it is still in use.
static_assert(wholePaperPixels * 4 / 1024 < tileCacheKiB);

} // namespace

// Hashes all four key fields, the page by its address, so one page at two zooms, or two tiles of
// one page, land on different keys.
size_t qHash(const PaperImage::TileKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, quintptr(key.page), key.zoom, key.column, key.row);
}

// The cache's budget is counted in the same KiB units that tile() and renderPageAhead() charge per
// image, so it holds about 256 MiB of pixels before the least recently used tiles are deleted.
PaperImage::PaperImage() : m_tiles(tileCacheKiB) {}

void PaperImage::setPage(const Page* page)
{
    // No invalidate(): the page pointer is part of every tile key, so tiles of the previously
    // shown page stay kept and serve again if it comes back.
    m_page = page;
}

void PaperImage::setPaperInches(QSizeF inches)
{
    // The key holds no paper size, so a new size must drop every tile; an equal size keeps them.
    if (inches == m_paperInches)
        return;
    m_paperInches = inches;
    invalidate();
}

void PaperImage::setZoom(int zoom)
{
    // The zoom is in the key as well, so tiles of earlier zooms stay until the cache evicts them.
    m_zoom = zoom;
}

void PaperImage::setDrawsContent(bool draw)
{
    // Whether content is drawn is not in the key, so a change drops all tiles.
    if (draw == m_drawContent)
        return;
    m_drawContent = draw;
    invalidate();
}

bool PaperImage::unlock()
{
    // Unlocking at 0 stays at 0 and still answers true.
    if (m_lock > 0)
        --m_lock;
    return m_lock == 0;
}

QSize PaperImage::paperPixels() const
{
    // At the default zoom of 20, 96 × 20 / 100 = 19.2 pixels per inch, so the 8.26 × 11.69 inch
    // paper spans about 158.6 × 224.4 pixels before rounding.
    const double scale = double(screenPixelsPerInch) * m_zoom / 100.0;
    return QSize(roundToInt(m_paperInches.width() * scale),
                 roundToInt(m_paperInches.height() * scale));
}

QSize PaperImage::scrollRange() const
{
    const QSize paper = paperPixels();
    // With the default gutters of 30 on every side, the range is the paper plus 60 pixels each
    // way.
    return QSize(paper.width() + m_gutter.left() + m_gutter.right(),
                 paper.height() + m_gutter.top() + m_gutter.bottom());
}

QRect PaperImage::paperRect(QSize picture) const
{
    const QSize paper = paperPixels();
    // Integer division truncates toward zero, as the placement has always done.
    const int left = m_gutter.left()
                     + (picture.width() - m_gutter.left() - m_gutter.right() - paper.width()) / 2;
    // Example: a picture 300 wide, gutters 30 and 30, paper 159: (300 − 60 − 159) / 2 = 40, so the
    // paper's left edge is at 70; a picture exactly the scroll range gives a left edge equal to
    // the left gutter.
    const int top = m_gutter.top()
                    + (picture.height() - m_gutter.top() - m_gutter.bottom() - paper.height()) / 2;
    return QRect(QPoint(left, top), paper);
}

QPointF PaperImage::toInches(QPoint point, QSize picture) const
{
    const QRect paper = paperRect(picture);
    const double scale = double(screenPixelsPerInch) * m_zoom / 100.0;
    // Undoes paperPixels()'s scale without rounding; points left of or above the paper give
    // negative inches.
    return QPointF((point.x() - paper.left()) / scale, (point.y() - paper.top()) / scale);
}

QSize PaperImage::tileSize() const
{
    const QSize paper = paperPixels();
    // The product is taken in 64 bits so large zooms cannot overflow int; an A4-sized paper stays
    // whole up to roughly 367 % zoom.
    if (qint64(paper.width()) * paper.height() <= wholePaperPixels)
        return paper;
    return QSize(tileSide, tileSide);
}

const QImage& PaperImage::tile(int column, int row)
{
    const TileKey key{m_page, m_zoom, column, row};
    // The returned reference belongs to the cache and stays valid only until a later insert may
    // evict it; paint() draws it at once.
    if (const QImage* kept = m_tiles.object(key))
        return *kept;
    const QSize side = tileSize();
    const QPoint origin(column * side.width(), row * side.height());
    // Edge tiles are cut to the paper: with a paper 1500 wide, column 2 starts at 1024 and is 476
    // pixels wide.
    const QRect area = QRect(origin, side).intersected(QRect(QPoint(0, 0), paperPixels()));
    auto image = std::make_unique<QImage>(area.size(), QImage::Format_ARGB32_Premultiplied);
    renderTile(*image, origin, m_page);
    // Rounded down to KiB with at least 1, so even a sliver of a tile costs something; a full tile
    // costs 1024.
    const int cost = int(std::max<qint64>(1, image->sizeInBytes() / 1024));
    // Ownership passes to the cache on insert, which is why the unique pointer lets go first.
    QImage* rendered = image.release();
    m_tiles.insert(key, rendered, cost);
    return *rendered;
}

void PaperImage::renderTile(QImage& image, QPoint origin, const Page* page) const
{
    // White first, so a zero-sized paper and any area the layers leave untouched show blank sheet.
    image.fill(Qt::white);
    if (m_paperInches.width() <= 0 || m_paperInches.height() <= 0)
        return;
    QPainter painter(&image);
    const QSize paper = paperPixels();
    const double logicalWidth = resolution * m_paperInches.width();
    // The page is laid out at 600 units per inch; at zoom 20 an A4 width of 4956 units maps to 159
    // pixels, a scale of about 0.032.
    const double logicalHeight = resolution * m_paperInches.height();
    // 600 units to the inch, stretched over the paper's pixels, as the page is mapped for
    // printing.
    painter.setWorldTransform(QTransform::fromScale(paper.width() / logicalWidth,
                                                    paper.height() / logicalHeight)
                              * QTransform::fromTranslate(-origin.x(), -origin.y()));
    // The clip is in logical units, after the transform, so it cuts drawing at the paper's edge
    // whatever the tile.
    painter.setClipRect(QRectF(0, 0, logicalWidth, logicalHeight));
    if (m_margins)
        m_margins->clip(painter, resolution, m_paperInches);
    if (page && m_drawContent) {
        // save/restore keep any painter state the page leaves behind from reaching the margins and
        // grid drawn after it.
        painter.save();
        page->drawPage(painter, resolution, resolution);
        painter.restore();
    }
    // Margins and then the grid are drawn after the content, so they lie over it.
    if (m_margins) {
        // Without a page the margins are drawn as for portrait.
        const Orientation orientation = page ? page->orientation() : Orientation::Portrait;
        m_margins->draw(painter, resolution, m_paperInches, orientation, m_printer);
    }
    if (m_grid)
        m_grid->draw(painter, resolution, m_paperInches);
}

void PaperImage::paint(QPainter& painter, QSize picture, const QRect& exposed)
{
    // While locked nothing at all is painted, not even the outline.
    if (isLocked())
        return;
    const QRect paper = paperRect(picture);
    const QRect visible = exposed.intersected(paper);
    if (!visible.isEmpty()) {
        const QSize side = tileSize();
        const QRect local = visible.translated(-paper.topLeft());
        // QRect's bottom and right are inclusive, so the division finds the last tile touched:
        // local rows 0 to 600 with 512-pixel tiles cover rows 0 and 1.
        for (int row = local.top() / side.height(); row <= local.bottom() / side.height(); ++row) {
            for (int column = local.left() / side.width();
                 column <= local.right() / side.width(); ++column) {
                const QPoint at = paper.topLeft()
                                  + QPoint(column * side.width(), row * side.height());
                painter.drawImage(at, tile(column, row));
            }
        }
    }
    // The outline and shadow lie on and outside the paper's border, so they are painted even when
    // no tile is exposed.
    paintFrame(painter, paper);
}

bool PaperImage::renderAhead(QSize picture, const QRect& visible)
{
    if (isLocked() || !m_page)
        return false;
    const QRect paper = paperRect(picture);
    const QSize side = tileSize();
    // One tile's width and height beyond the view on each side, cut to the paper and moved into
    // paper coordinates, so neighbours are ready before scrolling reaches them.
    const QRect around = visible.adjusted(-side.width(), -side.height(), side.width(), side.height())
                             .intersected(paper)
                             .translated(-paper.topLeft());
    if (around.isEmpty())
        return false;
    const QPoint centre = visible.center() - paper.topLeft();
    int bestColumn = -1;
    int bestRow = -1;
    qint64 bestDistance = 0;
    for (int row = around.top() / side.height(); row <= around.bottom() / side.height(); ++row) {
        for (int column = around.left() / side.width(); column <= around.right() / side.width();
             ++column) {
            if (m_tiles.contains(TileKey{m_page, m_zoom, column, row}))
                continue;
            const QPoint middle(column * side.width() + side.width() / 2,
                                row * side.height() + side.height() / 2);
            const qint64 distance = qint64((middle - centre).manhattanLength());
            // Manhattan distance from the view's centre; on ties the first tile scanned, row by
            // row, wins.
            if (bestColumn < 0 || distance < bestDistance) {
                bestColumn = column;
                bestRow = row;
                bestDistance = distance;
            }
        }
    }
    if (bestColumn < 0)
        return false;
    // Only one tile per call, so each pass stays short; true tells the caller to come back for the
    // next.
    tile(bestColumn, bestRow);
    return true;
}

bool PaperImage::renderPageAhead(const Page& page)
{
    const QSize paper = paperPixels();
    // Only in whole mode and for a paper of the same size, because the key (page, zoom, 0, 0) then
    // means the whole sheet at this size.
    if (isLocked() || tileSize() != paper || page.sizeInches() != m_paperInches
        || m_tiles.contains(TileKey{&page, m_zoom, 0, 0}))
        return false;
    auto image = std::make_unique<QImage>(paper, QImage::Format_ARGB32_Premultiplied);
    // The other page is passed in, so its own content and orientation are rendered, not those of
    // m_page.
    renderTile(*image, QPoint(0, 0), &page);
    const int cost = int(std::max<qint64>(1, image->sizeInBytes() / 1024));
    m_tiles.insert(TileKey{&page, m_zoom, 0, 0}, image.release(), cost);
    return true;
}

bool PaperImage::isPageKept(const Page& page) const
{
    // Answers true only in whole mode, where tile (0, 0) is the entire page.
    return tileSize() == paperPixels() && m_tiles.contains(TileKey{&page, m_zoom, 0, 0});
}

void PaperImage::paintFrame(QPainter& painter, const QRect& paper) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A zero-width pen draws one-pixel lines at any zoom.
    painter.setPen(QPen(Qt::black, 0));
    // The outline's last pixels are the paper's own right and bottom ones.
    painter.drawRect(paper.adjusted(0, 0, -1, -1));
    if (m_shadow && m_shadow->isVisible() && m_shadow->width() > 0) {
        const int width = m_shadow->width();
        const int right = paper.left() + paper.width();
        const int bottom = paper.top() + paper.height();
        // Along the right edge and along the bottom, one pixel off the paper's corner.
        const QRect alongRight(QPoint(right + 1, paper.top() + width + 1),
                               QPoint(right + width, bottom));
        const QRect alongBottom(QPoint(paper.left() + width + 1, bottom + 1),
                                QPoint(right + width, bottom + width));
        painter.fillRect(alongRight, m_shadow->color());
        painter.fillRect(alongBottom, m_shadow->color());
    }
    painter.restore();
}

} // namespace scrivolt
