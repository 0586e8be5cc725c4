// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/BlockHeightIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace scrivolt {

namespace {

constexpr qreal unitsPerPixel = 64.0;

} // namespace

// Rounds to the nearest 1/64 pixel and clamps negatives to 0: 2.5 px becomes 160 units, and -3 px
// becomes 0.
qint64 BlockHeightIndex::units(qreal pixels)
{
    return std::max<qint64>(0, std::llround(pixels * unitsPerPixel));
}

void BlockHeightIndex::reset(const std::vector<qreal>& heights)
{
    m_heights.resize(heights.size());
    std::transform(heights.begin(), heights.end(), m_heights.begin(), &BlockHeightIndex::units);
    rebuild();
}

// Builds the Fenwick tree in O(n). Each node adds its own height, then passes its sum to its
// parent. For n = 4, node 1 feeds 2, and nodes 2 and 3 feed 4, so m_tree[4] holds all four
// heights.
void BlockHeightIndex::rebuild()
{
    const std::size_t n = m_heights.size();
    m_tree.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        m_tree[i] += m_heights[i - 1];
        // i & (~i + 1) is the lowest set bit of i: for i = 6 it is 2, so the parent is 8.
        const std::size_t parent = i + (i & (~i + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i];
    }
}

// at() throws std::out_of_range for a block outside [0, size()).
qreal BlockHeightIndex::height(int block) const
{
    return qreal(m_heights.at(std::size_t(block))) / unitsPerPixel;
}

void BlockHeightIndex::setHeight(int block, qreal height)
{
    const qint64 now = units(height);
    const qint64 delta = now - m_heights.at(std::size_t(block));
    if (delta == 0)
        return;
    m_heights[std::size_t(block)] = now;
    // Only the difference is added, and only to the O(log n) nodes whose ranges cover the block.
    for (std::size_t i = std::size_t(block) + 1; i < m_tree.size(); i += i & (~i + 1))
        m_tree[i] += delta;
}

qreal BlockHeightIndex::top(int block) const
{
    qint64 sum = 0;
    // A negative block gives 0, and any block past the end gives the total.
    for (std::size_t i = std::size_t(std::clamp(block, 0, size())); i > 0; i -= i & (~i + 1))
        sum += m_tree[i];
    return qreal(sum) / unitsPerPixel;
}

int BlockHeightIndex::blockAt(qreal y) const
{
    if (m_heights.empty())
        return 0;
    // The longest run of leading blocks whose heights add up to at most `y`, walked down
    // the tree one power of two at a time; the block after that run holds `y`.
    const qint64 target = std::llround(y * unitsPerPixel);
    std::size_t count = 0;
    qint64 sum = 0;
    // Heights 10, 20, 30 px and y = 15 give a target of 960 units. Step 2: m_tree[2] = 1920 is too
    // much. Step 1: m_tree[1] = 640 fits, so count = 1 and block 1 (10 to 30 px) holds y.
    for (std::size_t step = std::bit_floor(m_heights.size()); step > 0; step >>= 1) {
        const std::size_t next = count + step;
        if (next <= m_heights.size() && sum + m_tree[next] <= target) {
            count = next;
            sum += m_tree[next];
        }
    }
    // A y at or past the total makes count equal size(), which is clamped to the last block.
    return int(std::min(count, m_heights.size() - 1));
}

void BlockHeightIndex::insert(int block, int count, qreal height)
{
    // Inserting or erasing shifts every later index, so the whole tree is rebuilt in O(n).
    m_heights.insert(m_heights.begin() + std::clamp(block, 0, size()), std::size_t(std::max(0, count)), units(height));
    rebuild();
}

void BlockHeightIndex::erase(int block, int count)
{
    const int from = std::clamp(block, 0, size());
    const int to = std::clamp(block + count, from, size());
    m_heights.erase(m_heights.begin() + from, m_heights.begin() + to);
    rebuild();
}

} // namespace scrivolt
