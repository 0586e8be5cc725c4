// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <gtest/gtest.h>
#include <QRect>

#include <algorithm>
#include <utility>
#include <vector>

namespace scrivolt::test {

// The smallest rectangle holding every pixel of a page that is not white.
inline QRect inkBounds(const QImage& image)
{
    int top = image.height(), bottom = -1, left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

inline bool isInk(QRgb pixel)
{
    return (pixel & 0xFFFFFF) != 0xFFFFFF;
}

// Runs of rows holding ink, as [first, last] pairs: the lines of a page. Runs apart by
// no more than `join` blank rows are one (an underline below its text).
inline std::vector<std::pair<int, int>> inkBands(const QImage& image, int join = 0)
{
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::any_of(line, line + image.width(), isInk))
            continue;
        if (!bands.empty() && bands.back().second >= y - 1 - join)
            bands.back().second = y;
        else
            bands.emplace_back(y, y);
    }
    return bands;
}

// Runs of consecutive columns holding ink within a band of rows, between x `from` and
// `to` (exclusive): the glyphs and marks of a line.
inline std::vector<std::pair<int, int>> inkColumns(const QImage& image, std::pair<int, int> band,
                                                   int from = 0, int to = -1)
{
    if (to < 0)
        to = image.width();
    std::vector<std::pair<int, int>> runs;
    for (int x = std::max(0, from); x < std::min(to, image.width()); ++x) {
        bool inked = false;
        for (int y = band.first; y <= band.second && !inked; ++y)
            inked = isInk(image.pixel(x, y));
        if (!inked)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

// A line drawn with tab leaders beside the same line drawn without: how many separate
// marks the first has in each gap between the glyphs of the second.
inline std::vector<int> marksInGaps(const QImage& image, std::pair<int, int> led,
                                    std::pair<int, int> plain)
{
    const std::vector<std::pair<int, int>> glyphs = inkColumns(image, plain);
    std::vector<int> marks;
    for (std::size_t i = 1; i < glyphs.size(); ++i)
        marks.push_back(
            int(inkColumns(image, led, glyphs[i - 1].second + 2, glyphs[i].first - 1).size()));
    return marks;
}

// Two lines with leaders, each followed by the same line without: a dotted leader to a
// left stop, and a line to a right stop after a stop without one.
inline constexpr char kLeaderRtf[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22"
    "\\pard\\tldot\\tx2160 A\\tab B\\par\\pard\\tx2160 A\\tab B\\par"
    "\\pard\\tx720\\tqr\\tlul\\tx2880 A\\tab B\\tab C\\par"
    "\\pard\\tx720\\tqr\\tx2880 A\\tab B\\tab C\\par}";

// What kLeaderRtf must show: its four lines' bands, then dots only in the first line's gap,
// and one line only in the third line's second gap.
inline void expectLeaders(const QImage& image)
{
    const std::vector<std::pair<int, int>> bands = inkBands(image, 2);
    if (bands.size() != 4) {
        ADD_FAILURE() << "lines drawn: " << bands.size();
        return;
    }
    const std::vector<int> dotted = marksInGaps(image, bands[0], bands[1]);
    ASSERT_EQ(dotted.size(), 1u);
    EXPECT_GE(dotted[0], 5);
    EXPECT_EQ(marksInGaps(image, bands[1], bands[1]), std::vector<int>{0});
    EXPECT_EQ(marksInGaps(image, bands[2], bands[3]), (std::vector<int>{0, 1}));
}

} // namespace scrivolt::test
