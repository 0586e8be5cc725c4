// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/AlarmClock.h"

#include <QStringList>

namespace scrivolt {

void AlarmClock::setAlarmTime(const QTime& time)
{
    m_alarm = time;
    // Clearing the raised flag lets the new time go off even if the old one already has.
    m_raised = false;
}

bool AlarmClock::check(const QTime& now)
{
    if (!m_alarm.isValid())
        return false;
    if (m_raised) {
        // Once raised, it stays quiet until the clock passes midnight and reads earlier than the
        // alarm time.
        if (now < m_alarm)
            m_raised = false;
        return false;
    }
    // Any second from the alarm's second on, within its minute, fires: with 14:25:30 set, a first
    // tick at 14:25:33 still fires, but one at 14:26:00 does not.
    if (now.hour() == m_alarm.hour() && now.minute() == m_alarm.minute() && now.second() >= m_alarm.second()) {
        m_raised = true;
        return true;
    }
    return false;
}

QChar AlarmClock::timeSeparator(const QLocale& locale)
{
    // The first character between the hour and the minutes of the locale's short format.
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const qsizetype hour = format.indexOf(QLatin1Char('h'), 0, Qt::CaseInsensitive);
    // For "HH:mm" the hour is at 0 and the ':' at 2 is returned; a format with no h falls through
    // to ':'.
    for (qsizetype i = hour + 1; hour >= 0 && i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c.toLower() != QLatin1Char('h'))
            return c == QLatin1Char('m') ? QLatin1Char(':') : c;
    }
    return QLatin1Char(':');
}

std::optional<QTime> AlarmClock::parseTime(const QString& text, const QLocale& locale)
{
    const QStringList parts = text.trimmed().split(timeSeparator(locale));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString part = parts.at(i).trimmed();
        bool ok = false;
        values[i] = part.toInt(&ok);
        // toInt accepts signs, so they are refused here, as are more than two digits such as
        // "014".
        if (!ok || part.isEmpty() || part.size() > 2 || part.startsWith(QLatin1Char('-'))
            || part.startsWith(QLatin1Char('+')))
            return std::nullopt;
    }
    // Missing seconds stay 0, so "14:25" gives 14:25:00; QTime rejects an hour of 24 or more.
    const QTime time(values[0], values[1], values[2]);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace scrivolt
