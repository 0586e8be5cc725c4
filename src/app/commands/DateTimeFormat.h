// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The program's one set of date and time formatting settings. The stamp commands change
// them and the change lasts for the rest of the run, so a later stamp of another kind
// formats with what an earlier one left behind.
//
// Format letters: d dd ddd dddd (day, two-digit day, short and full weekday name),
// ddddd dddddd (the short and the long date format), m mm mmm mmmm (month; minutes right
// after an hour), yy yyyy, h hh (hours), n nn (minutes), s ss, z zzz, t tt (the short and
// the long time format), am/pm (and 12-hour clock), "/" the date separator, ":" the time
// separator, text in quotes as it stands, anything else literally.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace scrivolt {

class DateTimeFormat {
public:
    explicit DateTimeFormat(const QLocale& locale = QLocale::system());

    // The settings of the run; resetForTesting() starts them afresh from a locale.
    static DateTimeFormat& current();
    static void resetForTesting(const QLocale& locale);

    QString format(const QString& pattern, const QDateTime& moment) const;
    QString dateToString(const QDateTime& moment) const { return format(shortDateFormat, moment); }
    QString timeToString(const QDateTime& moment) const { return format(longTimeFormat, moment); }

    QChar dateSeparator;
    QChar timeSeparator;
    QString shortDateFormat;
    QString longDateFormat;
    QString shortTimeFormat;
    QString longTimeFormat;

private:
    void appendPart(QString& out, const QString& pattern, const QDateTime& moment, int depth) const;

    QLocale m_locale;
};

} // namespace scrivolt
