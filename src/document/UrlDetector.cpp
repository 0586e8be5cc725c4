// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/UrlDetector.h"

#include <QChar>

#include <array>

namespace scrivolt {
namespace {

// A prefix is matched ignoring case, and only where the character before it cannot continue a
// word.
constexpr std::array<std::u16string_view, 6> kPrefixes = {u"http://", u"https://", u"ftp://",
                                                          u"mailto:", u"file:", u"www."};

bool continuesWord(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u'@' || c == u'/';
}

// Codes below 32 include tab and line feed. U+FFFC stands for an embedded object in a document's
// text, and U+2028 and U+2029 are the line and paragraph separators.
bool endsUrl(QChar c)
{
    return c.isSpace() || c.unicode() < 32 || c == u'<' || c == u'>' || c == u'"'
        || c == QChar::ObjectReplacementCharacter || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The length test comes first, so mid never reaches past the end of the text.
bool startsWith(QStringView text, qsizetype at, std::u16string_view prefix)
{
    return text.size() - at >= qsizetype(prefix.size())
        && text.mid(at, qsizetype(prefix.size())).compare(QStringView(prefix), Qt::CaseInsensitive) == 0;
}

// A closing bracket belongs to the link only when the link opened it, as in
// http://example.com/a_(b), not when the link is written inside brackets.
bool unbalancedClose(QStringView url)
{
    const QChar close = url.back();
    const QChar open = close == u')' ? u'(' : u'[';
    return url.count(open) < url.count(close);
}

qsizetype trimmedEnd(QStringView text, qsizetype start, qsizetype end)
{
    while (end > start) {
        const QChar last = text[end - 1];
        if (last == u'.' || last == u',' || last == u';' || last == u':' || last == u'!' || last == u'?'
            || last == u'\'') {
            --end;
        } else if ((last == u')' || last == u']') && unbalancedClose(text.mid(start, end - start))) {
            --end;
        } else {
            break;
        }
    }
    return end;
}

} // namespace

QList<UrlSpan> detectUrls(QStringView text)
{
    QList<UrlSpan> spans;
    qsizetype i = 0;
    while (i < text.size()) {
        if (i > 0 && continuesWord(text[i - 1])) {
            ++i;
            continue;
        }
        std::size_t prefixLength = 0;
        for (std::u16string_view prefix : kPrefixes)
            if (startsWith(text, i, prefix))
                prefixLength = prefix.size();
        if (prefixLength == 0) {
            ++i;
            continue;
        }
        qsizetype end = i + qsizetype(prefixLength);
        while (end < text.size() && !endsUrl(text[end]))
            ++end;
        end = trimmedEnd(text, i, end);
        // Something must follow the prefix: "www." or "http://" alone is no link.
        bool named = false;
        for (qsizetype k = i + qsizetype(prefixLength); k < end && !named; ++k)
            named = text[k].isLetterOrNumber();
        if (named) {
            // Scanning goes on from the link's end, so nothing inside a found link is tested again
            // as a start.
            spans.append({int(i), int(end - i)});
            i = end;
        } else {
            // A bare prefix moves the scan on by only one character, so a later start inside it is
            // still tried.
            ++i;
        }
    }
    return spans;
}

} // namespace scrivolt
