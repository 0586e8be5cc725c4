// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The placeholders of header and footer captions and the date and time patterns they are
// shown with.

#include <QDateTime>
#include <QString>

namespace scrivolt {

// Process-wide, set from the system's locale on first use. In the patterns "dd" is the
// day, "mm" the month (the minutes right after an hour), "yyyy" the year, "hh" the hour
// of 24, "nn" and "ss" minutes and seconds, and "/" stands for `dateSeparator`.
struct CaptionPatterns {
    QString date = QStringLiteral("dd/mm/yyyy");
    QString time = QStringLiteral("hh/mm");
    QChar dateSeparator = u'/';
};

CaptionPatterns& captionPatterns();

QString formatDateTime(const QString& pattern, const QDateTime& when, QChar dateSeparator);

// Replaces, in this order and every occurrence, "{DATE}", "{TIME}", "{PAGE}" and
// "{NUMPAGES}"; other spellings stay as typed. The date and time are the clock service's.
QString expandCaption(const QString& text, int pageNumber, int pageCount);
QString expandCaption(const QString& text, int pageNumber, int pageCount, const QDateTime& now);

} // namespace scrivolt
