// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The alarm of the format bar's clock. It goes off once in the minute of the alarm time,
// from the alarm's second on, and is re-armed when the time of day is earlier than the
// alarm again (the next day) or when a new alarm time is set.

#include <QLocale>
#include <QTime>

#include <optional>

namespace scrivolt {

class AlarmClock {
public:
    // No alarm goes off before the user has set a time.
    void setAlarmTime(const QTime& time);
    QTime alarmTime() const { return m_alarm; }

    // True on the one tick that should raise the alarm.
    bool check(const QTime& now);

    // "hh:mm" or "hh:mm:ss" in 24-hour form with the locale's time separator; nullopt
    // when the text is not a time of day.
    static std::optional<QTime> parseTime(const QString& text, const QLocale& locale = QLocale());
    static QChar timeSeparator(const QLocale& locale);

private:
    QTime m_alarm;
    bool m_raised = false;
};

} // namespace scrivolt
