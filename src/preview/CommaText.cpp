// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "preview/CommaText.h"

namespace scrivolt {

namespace {

bool isBlank(QChar c)
{
    // Every control character counts as a blank, as does the space itself.
    return c.unicode() <= u' ';
}

bool needsQuotes(const QString& item)
{
    // An empty item is quoted, so it is written as a pair of quotes rather than nothing and is not
    // lost between two commas.
    if (item.isEmpty())
        return true;
    for (const QChar c : item) {
        if (isBlank(c) || c == u',' || c == u'"')
            return true;
    }
    return false;
}

} // namespace

QString joinCommaText(const QStringList& items)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        if (needsQuotes(item))
            parts.append(u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"');
        else
            parts.append(item);
    }
    return parts.join(u',');
}

QStringList splitCommaText(const QString& text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        // A quoted item runs to the first lone quote, and a doubled quote inside it gives one
        // quote. Without a closing quote, the item takes the rest of the text.
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // An unquoted item ends at a blank or a comma. A quote inside it is kept as an
            // ordinary character.
            while (i < n && !isBlank(text[i]) && text[i] != u',')
                item += text[i++];
        }
        items.append(item);
        skipBlanks();
        // At most one comma is consumed between items. Blanks alone also separate items, so "a b"
        // gives two. Example: ",," gives three empty items.
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
            // A trailing comma stands for one more, empty, item.
            if (i == n)
                items.append(QString());
        }
    }
    return items;
}

} // namespace scrivolt
