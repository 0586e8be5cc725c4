// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/RecoveryDialog.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

QList<RecoveryDialog::Item> threeItems()
{
    const QDateTime time(QDate(2026, 5, 6), QTime(7, 8));
    // The items are newest first, each a day older than the one before. Their sizes are 2048, 100
    // and 3 << 20 = 3145728 bytes; the second item has no directory.
    return {{QStringLiteral("/letters/aunt.rtf"), time, 2048},
            {QStringLiteral("Untitled.rtf"), time.addDays(-1), 100},
            {QStringLiteral("/notes.rtf"), time.addDays(-2), 3 << 20}};
}

TEST(RecoveryDialogTest, ListsTheDocumentsAndRecoversOnlyOneAtATime)
{
    RecoveryDialog dialog(threeItems());
    ASSERT_EQ(dialog.list->topLevelItemCount(), 3);
    // The name column shows only the file name; the tooltip holds the full path.
    EXPECT_EQ(dialog.list->topLevelItem(0)->text(0), QStringLiteral("aunt.rtf"));
    EXPECT_EQ(dialog.list->topLevelItem(0)->toolTip(0), QStringLiteral("/letters/aunt.rtf"));
    // The size column is compared with sizeText, so this test does not pin the size format.
    EXPECT_EQ(dialog.list->topLevelItem(2)->text(2), RecoveryDialog::sizeText(3 << 20));
    // The newest is chosen to start with.
    EXPECT_EQ(dialog.selectedRows(), QList<int>{0});
    EXPECT_TRUE(dialog.recoverButton->isEnabled());

    // setSelected adds row 2 to the selection next to row 0.
    dialog.list->topLevelItem(2)->setSelected(true);
    EXPECT_EQ(dialog.selectedRows(), (QList<int>{0, 2}));
    // With two rows chosen, Recover is disabled but Discard still works.
    EXPECT_FALSE(dialog.recoverButton->isEnabled());
    EXPECT_TRUE(dialog.discardButton->isEnabled());

    dialog.list->clearSelection();
    EXPECT_FALSE(dialog.recoverButton->isEnabled());
    EXPECT_FALSE(dialog.discardButton->isEnabled());
}

TEST(RecoveryDialogTest, EachButtonGivesItsChoiceAndEscapeKeeps)
{
    const struct {
        const char* name;
        QPushButton* RecoveryDialog::*button; // nullptr: Escape
        RecoveryDialog::Choice choice;
    } cases[] = {
        {"recover", &RecoveryDialog::recoverButton, RecoveryDialog::Choice::Recover},
        {"discard", &RecoveryDialog::discardButton, RecoveryDialog::Choice::Discard},
        {"keep", &RecoveryDialog::keepButton, RecoveryDialog::Choice::Keep},
        {"escape", nullptr, RecoveryDialog::Choice::Keep},
    };
    for (const auto& c : cases) {
        RecoveryDialog dialog(threeItems());
        // A zero-delay timer fires from inside exec's event loop, so the action reaches the shown
        // modal dialog.
        QTimer::singleShot(0, &dialog, [&] {
            if (c.button)
                (dialog.*c.button)->click();
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        dialog.exec();
        // Escape gives Keep, the same choice as the keep button.
        EXPECT_EQ(dialog.choice(), c.choice) << c.name;
    }
}

} // namespace
} // namespace scrivolt
