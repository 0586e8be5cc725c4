// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/commands/DateTimeFormat.h"

namespace scrivolt {

namespace {

// A format nests others (ddddd, dddddd, t, tt); a locale's pattern that names itself
// must not recurse without end.
constexpr int maxNesting = 3;

// The length of the run of one letter at `at`, ignoring case: in "MMMM yyyy" at 0 it is 4, and
// "Mm" counts as one run of 2. `at` must lie inside the text.
int runLength(const QString& text, qsizetype at)
{
    const QChar c = text.at(at).toLower();
    qsizetype end = at;
    while (end < text.size() && text.at(end).toLower() == c)
        ++end;
    return int(end - at);
}

// Returns the first character outside quotes that is not a letter, digit, blank or comma.
// "dd.MM.yyyy" gives '.' and "M/d/yy" gives '/'; a pattern with none gives `fallback`.
QChar firstSeparator(const QString& qtPattern, QChar fallback)
{
    bool quoted = false;
    for (const QChar c : qtPattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetterOrNumber() && !c.isSpace() && c != u',')
            return c;
    }
    return fallback;
}

// Rewrites one of Qt's locale patterns in the letters of this format. The locale's own
// separator becomes "/" or ":", so a changed separator setting reaches it as well.
QString fromQtPattern(const QString& qtPattern, QChar separator, QChar placeholder)
{
    QString out;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern.at(i);
        // A quoted Qt literal becomes a double-quoted one. An unclosed quote runs to the end of
        // the pattern.
        if (c == u'\'') {
            const qsizetype close = qtPattern.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? qtPattern.size() : close;
            out += u'"' + qtPattern.mid(i + 1, end - i - 1) + u'"';
            i = end + 1;
            continue;
        }
        const int n = runLength(qtPattern, i);
        // Example: with separator '.', "dd.MM.yyyy" becomes "dd/mm/yyyy", and "HH:mm" with ':'
        // becomes "hh:nn", since "n" means minutes here.
        switch (c.unicode()) {
        case u'd': out += QString(n, u'd'); break;
        case u'M': out += QString(n, u'm'); break;
        case u'y': out += QString(n, u'y'); break;
        case u'h':
        // Qt's 24-hour "H" and 12-hour "h" both become "h". The clock is decided later by an am/pm
        // in the pattern.
        case u'H': out += QString(std::min(n, 2), u'h'); break;
        case u'm': out += QString(n, u'n'); break;
        case u's': out += QString(n, u's'); break;
        case u'z': out += QString(n, u'z'); break;
        case u'A':
        case u'a':
            out += c.isUpper() ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
            // "AP" is one designator in Qt's patterns.
            if (i + 1 < qtPattern.size() && qtPattern.at(i + 1).toLower() == u'p') {
                i += 2;
                continue;
            }
            break;
        case u't':
            // The time zone has no letter here; drop it with the blank before it.
            while (out.endsWith(u' '))
                out.chop(1);
            break;
        default:
            // Letters with no meaning here are quoted so that they print as themselves.
            if (c == separator)
                out += QString(n, placeholder);
            else if (c.isLetter())
                out += u'"' + QString(n, c) + u'"';
            else
                out += QString(n, c);
        }
        i += n;
    }
    return out;
}

} // namespace

// The separators are taken from the short date and long time patterns and serve all four patterns.
DateTimeFormat::DateTimeFormat(const QLocale& locale) : m_locale(locale)
{
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longTime = locale.timeFormat(QLocale::LongFormat);
    dateSeparator = firstSeparator(shortDate, u'/');
    timeSeparator = firstSeparator(longTime, u':');
    shortDateFormat = fromQtPattern(shortDate, dateSeparator, u'/');
    longDateFormat = fromQtPattern(locale.dateFormat(QLocale::LongFormat), dateSeparator, u'/');
    shortTimeFormat = fromQtPattern(locale.timeFormat(QLocale::ShortFormat), timeSeparator, u':');
    longTimeFormat = fromQtPattern(longTime, timeSeparator, u':');
}

DateTimeFormat& DateTimeFormat::current()
{
    // One shared instance, built on the first call.
    static DateTimeFormat settings;
    return settings;
}

void DateTimeFormat::resetForTesting(const QLocale& locale)
{
    // Replaces the shared instance in place, so references already taken from current() see the
    // new locale.
    current() = DateTimeFormat(locale);
}

QString DateTimeFormat::format(const QString& pattern, const QDateTime& moment) const
{
    QString out;
    appendPart(out, pattern, moment, 0);
    return out;
}

void DateTimeFormat::appendPart(QString& out, const QString& pattern, const QDateTime& moment,
                                int depth) const
{
    // Calls at depth 3 or more print nothing, so at most three levels, the top one included, are
    // expanded.
    if (depth >= maxNesting)
        return;
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Any "am/pm" in the pattern, in any case, puts every hour in it on the 12-hour clock.
    const bool twelveHour = pattern.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive);
    const auto two = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        // Both quote kinds enclose literal text. Like separators, they leave afterHour as it was.
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (lower == u'a' && pattern.mid(i, 5).compare(QStringLiteral("am/pm"), Qt::CaseInsensitive) == 0) {
            const bool pm = time.hour() >= 12;
            // The designator is copied from the pattern itself, so its case follows the pattern.
            // For 15:00, "am/pm" gives "pm" and "AM/PM" gives "PM".
            const QString designator = pattern.mid(i + (pm ? 3 : 0), 2);
            out += designator;
            i += 5;
            continue;
        }
        const int n = runLength(pattern, i);
        const bool hour = lower == u'h';
        switch (lower.unicode()) {
        case u'd':
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += two(date.day());
            else if (n == 3)
                out += m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += m_locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (n == 5)
                appendPart(out, shortDateFormat, moment, depth + 1);
            else
                appendPart(out, longDateFormat, moment, depth + 1);
            break;
        case u'm':
            // After an hour, "m" means minutes. In "h:mm" the colon keeps afterHour set, so 9:05
            // prints "9:05".
            if (afterHour)
                out += n == 1 ? QString::number(time.minute()) : two(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += two(date.month());
            else if (n == 3)
                out += m_locale.monthName(date.month(), QLocale::ShortFormat);
            else
                out += m_locale.monthName(date.month(), QLocale::LongFormat);
            break;
        case u'y':
            // Two letters or fewer give the year modulo 100, padded: 2007 gives "07". Three or
            // more give the full number.
            out += n <= 2 ? two(date.year() % 100) : QString::number(date.year());
            break;
        case u'h': {
            int h = time.hour();
            // 0 becomes 12, 12 stays 12, and 13 becomes 1.
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += n == 1 ? QString::number(h) : two(h);
            break;
        }
        case u'n': out += n == 1 ? QString::number(time.minute()) : two(time.minute()); break;
        case u's': out += n == 1 ? QString::number(time.second()) : two(time.second()); break;
        case u'z':
            // Fewer than three letters give the milliseconds unpadded. Three or more pad to three
            // digits: 7 ms gives "007".
            out += n < 3 ? QString::number(time.msec())
                         : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
            break;
        // "t" expands the short time format; "tt" or longer expands the long one.
        case u't': appendPart(out, n == 1 ? shortTimeFormat : longTimeFormat, moment, depth + 1); break;
        default:
            // Separators and literals between an hour and its minutes keep "m" meaning
            // minutes.
            out += c == u'/' ? QString(n, dateSeparator)
                 : c == u':' ? QString(n, timeSeparator)
                             : pattern.mid(i, n);
            i += n;
            continue;
        }
        // Only a run of "h" sets this, and any other letter run clears it, so "mm" right after
        // "dd" means the month again.
        afterHour = hour;
        i += n;
    }
}

} // namespace scrivolt
