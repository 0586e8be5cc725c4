// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/ExportProgressDialog.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace scrivolt::test {
namespace {

TEST(ExportProgressDialog, ShowsItsCaptionLabelsAndPlacementAsDesigned)
{
    QWidget owner;
    // The owner is shown at a known size and place, so that the centring check below has a fixed
    // target.
    owner.setGeometry(100, 100, 800, 600);
    owner.show();
    ExportProgressDialog progress(&owner);
    EXPECT_EQ(progress.windowTitle(), "Document Export Status...");
    EXPECT_TRUE(progress.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(progress.isModal());
    EXPECT_EQ(progress.size(), QSize(306, 125));
    EXPECT_EQ(progress.palette().color(QPalette::Window), QColor(Qt::white));
    // The positions are within the dialog's client area, fixed at the designed 306 by 125 size.
    EXPECT_EQ(progress.animation->geometry(), QRect(104, 24, 32, 32));
    EXPECT_EQ(progress.progressLabel->geometry(), QRect(150, 24, 46, 36));
    EXPECT_EQ(progress.statusLabel->geometry(), QRect(24, 72, 257, 36));
    EXPECT_EQ(progress.statusLabel->text(), "Exporting Data...");
    const QFont font = progress.progressLabel->font();
    EXPECT_TRUE(font.bold() && font.italic());
    EXPECT_EQ(font.pixelSize(), 32);

    progress.showCentred();
    EXPECT_TRUE(progress.isVisible());
    // A Manhattan distance of up to 2 pixels between centres allows for rounding when halving odd
    // sizes.
    EXPECT_LE((progress.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
}

TEST(ExportProgressDialog, ShowsThePercentageWhileOpenAndZeroOnceClosed)
{
    ExportProgressDialog progress;
    progress.showCentred();
    const int firstFrame = progress.animation->frame();
    // Waiting 250 ms lets the animation move past its first frame, which shows that it runs once
    // the dialog is shown.
    QTest::qWait(250);
    EXPECT_NE(progress.animation->frame(), firstFrame);

    progress.setPercent(100);
    EXPECT_EQ(progress.progressLabel->text(), "100%");
    // The widest figure is shown whole, never cut at the label's designed width.
    EXPECT_GE(progress.progressLabel->width(), progress.progressLabel->sizeHint().width());
    // Closing puts the label back to "0%", so the next showing starts from zero.
    progress.close();
    EXPECT_EQ(progress.progressLabel->text(), "0%");
}

} // namespace
} // namespace scrivolt::test
