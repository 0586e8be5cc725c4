// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/BlockHeightIndex.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace scrivolt::test {
namespace {

// The plain answer the index must give: a running sum over every block.
qreal naiveTop(const std::vector<qreal>& heights, int block)
{
    return std::accumulate(heights.begin(), heights.begin() + block, qreal(0));
}

int naiveBlockAt(const std::vector<qreal>& heights, qreal y)
{
    qreal top = 0;
    for (int i = 0; i < int(heights.size()); ++i) {
        top += heights[std::size_t(i)];
        if (top > y)
            return i;
    }
    return int(heights.size()) - 1;
}

TEST(BlockHeightIndex, FindsTheBlockAtAHeightAcrossEmptyBlocksAndEdges)
{
    BlockHeightIndex index;
    index.reset({10, 0, 0, 5.5, 20, 0});
    struct Case {
        qreal y;
        int block;
    };
    // Blocks of no height (hidden paragraphs) never hold a height: the next one does.
    const Case cases[] = {{-3, 0}, {0, 0}, {9.98, 0}, {10, 3}, {15.49, 3}, {15.5, 4}, {35.4, 4}, {35.5, 5}, {1e6, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(index.blockAt(c.y), c.block) << c.y;
    EXPECT_DOUBLE_EQ(index.top(4), 15.5);
    EXPECT_DOUBLE_EQ(index.total(), 35.5);

    BlockHeightIndex empty;
    empty.reset({});
    EXPECT_EQ(empty.blockAt(10), 0);
    EXPECT_DOUBLE_EQ(empty.total(), 0);
}

// A long run of random edits, checked against running sums after each: a wrong carry in
// the tree shows as a wrong top far from the edited block.
TEST(BlockHeightIndex, FollowsHeightChangesInsertsAndErasesLikeARunningSum)
{
    std::mt19937 random(7);
    std::vector<qreal> heights(300);
    for (qreal& h : heights)
        h = qreal(random() % 2000) / 64.0;
    BlockHeightIndex index;
    index.reset(heights);
    for (int step = 0; step < 400; ++step) {
        const int at = int(random() % heights.size());
        switch (random() % 3) {
        case 0: {
            const qreal h = qreal(random() % 3000) / 64.0;
            heights[std::size_t(at)] = h;
            index.setHeight(at, h);
            break;
        }
        case 1:
            heights.insert(heights.begin() + at, 2, 17.25);
            index.insert(at, 2, 17.25);
            break;
        default:
            if (heights.size() > 10) {
                heights.erase(heights.begin() + at, heights.begin() + std::min<int>(at + 3, int(heights.size())));
                index.erase(at, 3);
            }
        }
        ASSERT_EQ(index.size(), int(heights.size()));
        const int probe = int(random() % (heights.size() + 1));
        ASSERT_DOUBLE_EQ(index.top(probe), naiveTop(heights, probe)) << step;
        const qreal y = qreal(random() % 100000) / 8.0;
        ASSERT_EQ(index.blockAt(y), naiveBlockAt(heights, y)) << step << " y " << y;
    }
    // Fixed-point sums: the total is exact whatever the order of the updates.
    EXPECT_EQ(index.total(), naiveTop(heights, int(heights.size())));
}

} // namespace
} // namespace scrivolt::test
