// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The format bar's clock: the time of day in 12-hour form, refreshed every second from
// the platform clock, and its alarm, tested on each tick.

#include "app/widgets/AlarmClock.h"

#include <QLabel>
#include <QTimer>

#include <functional>

namespace scrivolt {

class ClockDisplay : public QLabel {
public:
    explicit ClockDisplay(QWidget* parent = nullptr);

    // The text for a time of day, e.g. "2:05:09 PM".
    static QString timeText(const QTime& time);
    void tick();

    AlarmClock& alarm() { return m_alarm; }
    // Called on the tick the alarm goes off.
    void setAlarmHandler(std::function<void()> handler) { m_alarmHandler = std::move(handler); }

private:
    QTimer m_timer;
    AlarmClock m_alarm;
    std::function<void()> m_alarmHandler;
};

} // namespace scrivolt
