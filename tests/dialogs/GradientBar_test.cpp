// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/GradientBar.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

TEST(GradientBarTest, TitleGradientRunsThereAndBack)
{
    // A 45-pixel-high bar with the title colours is grabbed as an image, and its pixels are read
    // down the middle column.
    GradientBar bar(GradientBar::titleColours(), QString(), nullptr);
    bar.resize(100, 45);
    const QImage image = bar.grab().toImage();
    // The top row, middle row 22 and bottom row 44 show that the colour goes from the edge colour
    // to the light one and back.
    EXPECT_EQ(image.pixelColor(50, 0), QColor(16, 132, 208));
    EXPECT_EQ(image.pixelColor(50, 22), QColor(113, 184, 255));
    EXPECT_EQ(image.pixelColor(50, 44), QColor(16, 132, 208));
}

TEST(GradientBarTest, PressingATitleBarMovesItsWindow)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    GradientBar title(GradientBar::titleColours(), QStringLiteral("Title"), &window);
    title.setGeometry(0, 0, 300, 45);
    // Only the title bar is told to move its window; the bottom bar keeps the default.
    title.setMovesWindow(true);
    GradientBar bottom(GradientBar::bottomColours(), QString(), &window);
    bottom.setGeometry(0, 155, 300, 45);
    window.show();
    // Waiting until the window is exposed means pos() reflects the real placement before the drag
    // is measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QPoint start = window.pos();
    QTest::mousePress(&title, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseMove(&title, QPoint(80, 40));
    QTest::mouseRelease(&title, Qt::LeftButton, {}, QPoint(80, 40));
    // A drag from (50, 20) to (80, 40) moves the window by the same (30, 20).
    EXPECT_EQ(window.pos(), start + QPoint(30, 20));

    // A bar that is not a title leaves the window where it is.
    const QPoint moved = window.pos();
    QTest::mousePress(&bottom, Qt::LeftButton, {}, QPoint(50, 20));
    QTest::mouseMove(&bottom, QPoint(90, 30));
    QTest::mouseRelease(&bottom, Qt::LeftButton, {}, QPoint(90, 30));
    EXPECT_EQ(window.pos(), moved);
}

} // namespace
} // namespace scrivolt::test
