// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/CommandRegistry.h"
#include "app/widgets/CalculatorEdit.h"
#include "app/widgets/ClockDisplay.h"
#include "app/widgets/DocumentStatusBar.h"

#include <QAction>
#include <QLabel>
#include <QObject>
#include <QTime>

#include <gtest/gtest.h>

#include <stdexcept>

namespace scrivolt {
namespace {

// Each case starts the calculator from 0 and presses one key per character; afterwards the box
// holds the result with five decimals. Keys act left to right, so "1+2*3=" gives (1+2)*3 = 9, and
// "7-+2=" gives 7+2 = 9.
TEST(Calculator, KeysWorkLeftToRightAndTheResultReachesTheBoxWithFiveDecimals)
{
    struct Case {
        const char* keys; // one key per character
        const char* box;
    };
    const Case cases[] = {
        {"12.5*2=", "25.00000"},
        {"1+2*3=", "9.00000"},     // a pocket calculator: no precedence
        {"7-+2=", "9.00000"},      // a second operator replaces the first
        {"1/3=", "0.33333"},
        {"..5+.25=", "0.75000"},   // a second point is ignored
        {"9C4=", "4.00000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // A fresh box for every case, so no value or pending operator carries over from the
        // previous one.
        CalculatorEdit edit;
        edit.calculator()->start(0);
        for (const char* key = c.keys; *key; ++key)
            edit.calculator()->press(QString(QLatin1Char(*key)));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.box));
    }
}

// 42 / 0 puts "Error" on the calculator's display, while the box keeps its earlier value, shown as
// "42.00000".
TEST(Calculator, DivisionByZeroShowsAnErrorAndLeavesTheBoxAlone)
{
    CalculatorEdit edit;
    edit.setValue(42);
    edit.calculator()->start(edit.value());
    for (const char* key : {"/", "0", "="})
        edit.calculator()->press(QLatin1String(key));
    EXPECT_EQ(edit.calculator()->displayText(), "Error");
    EXPECT_EQ(edit.text(), "42.00000");
}

TEST(Calculator, StartsFromTheBoxValueAndChangesItsSign)
{
    CalculatorEdit edit;
    edit.setValue(2.5);
    edit.calculator()->start(edit.value());
    edit.calculator()->press(QStringLiteral("\u00b1"));
    edit.calculator()->press(QStringLiteral("="));
    EXPECT_DOUBLE_EQ(edit.value(), -2.5);
}

// Hours are not padded, while minutes and seconds always have two digits. Hour 14 shows as 2 PM,
// hour 0 as 12 AM and hour 12 as 12 PM.
TEST(Clock, ShowsTheTimeOfDayInTwelveHourForm)
{
    EXPECT_EQ(ClockDisplay::timeText(QTime(14, 5, 9)), "2:05:09 PM");
    EXPECT_EQ(ClockDisplay::timeText(QTime(0, 0, 0)), "12:00:00 AM");
    EXPECT_EQ(ClockDisplay::timeText(QTime(12, 30, 0)), "12:30:00 PM");
}

TEST(DocumentStatusBar, APanelWidensOnlyWhileItsTextNeedsIt)
{
    DocumentStatusBar bar;
    // Only direct child labels are taken, and the first of them is used as the line-and-column
    // panel.
    const QList<QLabel*> panels = bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_GE(panels.size(), DocumentStatusBar::panelCount);
    const QLabel& lineAndColumn = *panels.first();
    // The width the text takes inside the panel's frame and indent.
    const auto shownWhole = [&lineAndColumn] {
        // The room for the text is the contents width less the indent. The text counts as shown
        // whole when its advance fits in that room.
        const int room = lineAndColumn.contentsRect().width() - lineAndColumn.indent();
        return lineAndColumn.fontMetrics().horizontalAdvance(lineAndColumn.text()) <= room;
    };
    struct Case {
        const char* text;
        bool widened;
    };
    // Two short texts surround two long ones, so the last case checks that the panel narrows back
    // to 120 once its text fits again.
    for (const Case& c : {Case{"Line:   1  Col:   1", false}, Case{"Line: 123456  Col:  80", true},
                          Case{"Line: 99999  Col: 123456", true}, Case{"Line:  12  Col:   3", false}}) {
        SCOPED_TRACE(c.text);
        bar.setPanelText(0, QLatin1String(c.text));
        EXPECT_TRUE(shownWhole());
        EXPECT_EQ(bar.panelWidth(0) > 120, c.widened);
        // Panel 1 keeps its width of 60 while panel 0 grows and shrinks.
        EXPECT_EQ(bar.panelWidth(1), 60);
    }
}

TEST(CommandRegistry, DeclaresEachCommandOnceAndKeepsLaterWorkDisabled)
{
    QObject owner;
    CommandRegistry registry(&owner);
    int runs = 0;
    const CommandId run = CommandId::CheckSpelling;
    const CommandId later = CommandId::ComposeMail;
    // The hint is split at "|" into a tooltip and a status tip. A command with a function can run
    // and is available.
    registry.add({run, "&Run", {}, "Run|Runs it.", [&runs] { ++runs; }});
    // An empty function marks work that comes later: the action is declared but stays disabled,
    // and it still gets its status tip.
    registry.add({later, "&Later", {}, "|Comes later.", {}});
    registry.action(run)->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(registry.available(run));
    EXPECT_FALSE(registry.available(later));
    EXPECT_FALSE(registry.action(later)->isEnabled());
    EXPECT_EQ(registry.action(later)->statusTip(), "Comes later.");
    // A second add with the same id throws std::logic_error. Asking for an id that was never added
    // throws std::out_of_range.
    EXPECT_THROW(registry.add({run, "Again", {}, {}, {}}), std::logic_error);
    EXPECT_THROW(registry.action(CommandId::Exit), std::out_of_range);
}

} // namespace
} // namespace scrivolt
