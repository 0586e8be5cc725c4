// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "preview/PageSource.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>

#include <stdexcept>
#include <utility>
#include <vector>

namespace scrivolt::test {

// Pages that each draw a one-inch square of their own colour one inch from the paper's
// corner, so that a printed sheet shows which page landed where and at what scale. They
// record what printing asked of them.
class MarkedPages : public PageSource {
public:
    explicit MarkedPages(int count, QSizeF sizeInches = {8.27, 11.69})
        : m_count(count), m_size(sizeInches)
    {
    }

    static QColor colorOf(int page)
    {
        static const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::cyan,
                                        Qt::darkYellow, Qt::darkRed};
        return colors[(page - 1) % 7];
    }

    int pageCount() const override { return m_count; }
    int currentPage() const override { return current; }
    Orientation pageOrientation(int) const override
    {
        return m_size.width() > m_size.height() ? Orientation::Landscape : Orientation::Portrait;
    }
    QSizeF pageSizeInches(int) const override { return m_size; }
    void drawPage(int page, QPainter& painter, int ppiX, int ppiY) override
    {
        drawn.push_back(page);
        resolutions.push_back({ppiX, ppiY});
        if (page == failOnPage)
            throw std::runtime_error("page could not be drawn");
        if (fillWholePage) {
            painter.fillRect(QRect(0, 0, int(m_size.width() * ppiX), int(m_size.height() * ppiY)),
                             Qt::black);
        }
        painter.fillRect(QRect(ppiX, ppiY, ppiX, ppiY), colorOf(page));
        // A pen left behind must not reach the next page.
        painter.setPen(Qt::yellow);
        painter.translate(5000, 5000);
    }
    bool clipMargins() const override { return clip; }
    QMarginsF marginsInches() const override { return margins; }
    PagesPerSheet pagesPerSheet() const override { return perSheet; }
    int paperSize() const override { return paper; }
    void beginUpdate() override { ++updates; }
    void endUpdate() override { --updates; ++batchesClosed; }
    void printProgress(int printed, int total) override { progress.push_back({printed, total}); }

    int current = 1;
    bool clip = false;
    bool fillWholePage = false;
    int failOnPage = 0;
    QMarginsF margins{0.5, 0.5, 0.5, 0.5};
    PagesPerSheet perSheet = PagesPerSheet::One;
    int paper = 1; // A4

    std::vector<int> drawn;
    std::vector<std::pair<int, int>> resolutions;
    std::vector<std::pair<int, int>> progress;
    int updates = 0;
    int batchesClosed = 0;

private:
    int m_count;
    QSizeF m_size;
};

// The bounding box of the pixels of exactly `color`; empty when there are none.
inline QRect inkOf(const QImage& image, const QColor& color)
{
    const QRgb wanted = color.rgb();
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == wanted)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace scrivolt::test
