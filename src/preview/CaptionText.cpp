// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/CaptionText.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <QLocale>

namespace scrivolt {

namespace {

// The separator of the locale's short date ("dd/MM/yyyy", "d.M.yy", "yyyy-MM-dd").
QChar localeDateSeparator()
{
    // Example: the format "d.M.yy" gives '.'. A quote is skipped because it starts literal text in
    // a locale format. When the format has no such character, the separator is '/'.
    for (const QChar c : QLocale::system().dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    }
    return u'/';
}

QString twoDigits(int value)
{
    // Pads to at least two digits with a leading zero: 5 becomes "05", and 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

CaptionPatterns& captionPatterns()
{
    // Only the separator comes from the locale; the date and time patterns always start in this
    // fixed day-month-year and hour-minute order.
    static CaptionPatterns patterns{QStringLiteral("dd/mm/yyyy"), QStringLiteral("hh/mm"),
                                    localeDateSeparator()};
    return patterns;
}

QString formatDateTime(const QString& pattern, const QDateTime& when, QChar dateSeparator)
{
    const QDate date = when.date();
    const QTime time = when.time();
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        // A run counts repeats of the same letter in either case, so "DD" and "dd" both mean the
        // day.
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        const bool two = run >= 2;
        bool hour = false;
        switch (c.unicode()) {
        case u'd': out += two ? twoDigits(date.day()) : QString::number(date.day()); break;
        case u'm': {
            // Example: in "hh/mm" the hour sets afterHour, and the '/' leaves it alone, so "mm"
            // gives minutes. In "dd/mm/yyyy" the day clears it, so "mm" gives the month.
            const int value = afterHour ? time.minute() : date.month();
            out += two ? twoDigits(value) : QString::number(value);
            break;
        }
        case u'y':
            // Four or more y give the whole year. Fewer, even a single y, give its last two
            // digits, padded to two.
            out += run >= 4 ? QString::number(date.year()) : twoDigits(date.year() % 100);
            break;
        case u'h':
            out += two ? twoDigits(time.hour()) : QString::number(time.hour());
            hour = true;
            break;
        case u'n': out += two ? twoDigits(time.minute()) : QString::number(time.minute()); break;
        case u's': out += two ? twoDigits(time.second()) : QString::number(time.second()); break;
        // Each '/' in the run becomes one separator. Any other character, letters included, is
        // copied as it stands.
        case u'/': out += QString(run, dateSeparator); break;
        default: out += pattern.mid(i, run); break;
        }
        // Only letters decide whether "m" means minutes: separators in between do not.
        if (c.isLetter())
            afterHour = hour;
        i += run;
    }
    return out;
}

QString expandCaption(const QString& text, int pageNumber, int pageCount)
{
    // The time is asked of the clock service at each call, so a clock swapped in for tests takes
    // effect here.
    return expandCaption(text, pageNumber, pageCount, services().clock->now());
}

QString expandCaption(const QString& text, int pageNumber, int pageCount, const QDateTime& now)
{
    // Text with no brace cannot hold a placeholder and is returned without formatting any date.
    if (!text.contains(u'{'))
        return text;
    const CaptionPatterns& patterns = captionPatterns();
    QString result = text;
    // The date is formatted once even when "{DATE}" appears several times.
    result.replace(QStringLiteral("{DATE}"),
                   formatDateTime(patterns.date, now, patterns.dateSeparator));
    result.replace(QStringLiteral("{TIME}"),
                   formatDateTime(patterns.time, now, patterns.dateSeparator));
    result.replace(QStringLiteral("{PAGE}"), QString::number(pageNumber));
    result.replace(QStringLiteral("{NUMPAGES}"), QString::number(pageCount));
    return result;
}

} // namespace scrivolt
