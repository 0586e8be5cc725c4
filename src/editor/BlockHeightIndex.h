// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <vector>

namespace scrivolt {

// The heights of a document's blocks in order, with the top of any block and the block at
// any height in O(log n), so that a change of one block's height moves every later block
// without visiting them. Heights are kept in the layout's fixed-point unit (1/64 pixel), so
// sums are exact whatever the order of updates.
class BlockHeightIndex {
public:
    void reset(const std::vector<qreal>& heights);
    int size() const { return int(m_heights.size()); }

    qreal height(int block) const;
    void setHeight(int block, qreal height);
    // Sum of the heights of the blocks before `block`; size() gives the total.
    qreal top(int block) const;
    qreal total() const { return top(size()); }
    // The block whose span holds `y`: the last block starting at or above it, skipping
    // blocks of no height. Above the first block gives 0, below the last gives size() - 1.
    int blockAt(qreal y) const;

    // Blocks appear or go away where an edit splits or joins paragraphs.
    void insert(int block, int count, qreal height = 0);
    void erase(int block, int count);

private:
    static qint64 units(qreal pixels);
    void rebuild();

    std::vector<qint64> m_heights;
    std::vector<qint64> m_tree; // Fenwick sums, 1-based
};

} // namespace scrivolt
