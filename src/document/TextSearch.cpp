// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/TextSearch.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace scrivolt {
namespace {

// Letters, digits, combining marks and the underscore count as word characters for the whole-word
// test.
bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_');
}

// Rewrites the pattern's line ends into the separators QTextDocument text uses. "\r\n" is replaced
// first so that it becomes one paragraph separator rather than two; "a\r\nb" becomes "a", a
// paragraph separator and "b", three characters.
QString documentForm(QString pattern)
{
    pattern.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
    pattern.replace(QLatin1Char('\r'), QChar::ParagraphSeparator);
    pattern.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
    pattern.replace(QLatin1Char('\v'), QChar::LineSeparator);
    return pattern;
}

class Searcher {
public:
    // Splits the pattern at paragraph separators into pieces. m_length counts the separators too,
    // since each block end takes one document position. Only references to the document and
    // request are kept, so both must outlive the Searcher.
    Searcher(const QTextDocument& document, const TextSearchRequest& request)
        : m_document(document), m_request(request),
          m_cs(request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive),
          m_pieces(documentForm(request.pattern).split(QChar::ParagraphSeparator)),
          m_length(int(documentForm(request.pattern).size()))
    {
    }

    TextMatch run() const
    {
        // The upper bound is capped at characterCount() - 1, which leaves out the document's final
        // paragraph separator.
        const int from = std::max(0, m_request.from);
        const int to = std::min(m_request.to, m_document.characterCount() - 1);
        // An empty pattern, or a range shorter than the pattern, finds nothing.
        if (m_request.pattern.isEmpty() || to - from < m_length)
            return {};
        // A single piece means the pattern holds no paragraph end, so any match lies within one
        // block.
        return m_pieces.size() == 1 ? inBlocks(from, to) : acrossBlocks(from, to);
    }

private:
    bool wordBoundaries(int start) const
    {
        if (!m_request.wholeWord)
            return true;
        const int end = start + m_length;
        // At the document's start there is no character before the match, so only the character
        // after it is tested there.
        const bool before = start > 0 && isWordCharacter(m_document.characterAt(start - 1));
        const bool after = isWordCharacter(m_document.characterAt(end));
        return !before && !after;
    }

    // A pattern without paragraph ends: each block on its own.
    TextMatch inBlocks(int from, int to) const
    {
        const QString& piece = m_pieces.front();
        if (!m_request.backward) {
            for (QTextBlock b = m_document.findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
                const QString text = b.text();
                // Only the first block starts its search at an offset; for later blocks from -
                // position is negative and becomes 0.
                for (qsizetype i = text.indexOf(piece, std::max(0, from - b.position()), m_cs); i >= 0;
                     i = text.indexOf(piece, i + 1, m_cs)) {
                    const int start = b.position() + int(i);
                    // Later matches only lie further on, so the first one that overruns the range
                    // ends the search.
                    if (start + m_length > to)
                        return {};
                    if (wordBoundaries(start))
                        return {start, m_length};
                }
            }
            return {};
        }
        for (QTextBlock b = m_document.findBlock(to); b.isValid() && b.position() + b.length() > from;
             b = b.previous()) {
            const QString text = b.text();
            // This is the last index where the piece both fits in the block's text and ends by to.
            // For example, with to 20, a block at 10, a text of 8 and a length of 3: min(5, 7) =
            // 5.
            const qsizetype last = std::min<qsizetype>(text.size() - m_length, to - m_length - b.position());
            if (last < 0)
                continue;
            for (qsizetype i = text.lastIndexOf(piece, last, m_cs); i >= 0;
                 i = i > 0 ? text.lastIndexOf(piece, i - 1, m_cs) : -1) {
                const int start = b.position() + int(i);
                // Earlier matches only lie further back, so the first one before from ends the
                // search.
                if (start < from)
                    return {};
                if (wordBoundaries(start))
                    return {start, m_length};
            }
        }
        return {};
    }

    // The first piece ends a block, the middle ones are whole blocks and the last one
    // begins a block: each block is the start of at most one candidate.
    bool matchesAt(const QTextBlock& first) const
    {
        const QString text = first.text();
        // The first piece must run to the block's end, just before its separator.
        if (!text.endsWith(m_pieces.front(), m_cs))
            return false;
        QTextBlock b = first.next();
        for (qsizetype i = 1; i + 1 < m_pieces.size(); ++i, b = b.next())
            if (!b.isValid() || b.text().compare(m_pieces.at(i), m_cs) != 0)
                return false;
        return b.isValid() && b.text().startsWith(m_pieces.back(), m_cs);
    }

    TextMatch acrossBlocks(int from, int to) const
    {
        auto candidate = [this, from, to](const QTextBlock& b) -> TextMatch {
            // The candidate start is the block's separator position minus the first piece's
            // length. For example, with a block at 10 of length 6 and a first piece "lo", the
            // start is 10 + 6 - 1 - 2 = 13.
            const int start = b.position() + b.length() - 1 - int(m_pieces.front().size());
            if (start < from || start + m_length > to || !matchesAt(b) || !wordBoundaries(start))
                return {};
            return {start, m_length};
        };
        if (!m_request.backward) {
            for (QTextBlock b = m_document.findBlock(from); b.isValid() && b.position() < to; b = b.next())
                if (const TextMatch m = candidate(b); m.found())
                    return m;
            return {};
        }
        for (QTextBlock b = m_document.findBlock(to); b.isValid() && b.position() + b.length() > from;
             b = b.previous())
            if (const TextMatch m = candidate(b); m.found())
                return m;
        return {};
    }

    const QTextDocument& m_document;
    const TextSearchRequest& m_request;
    Qt::CaseSensitivity m_cs;
    QStringList m_pieces;
    int m_length;
};

} // namespace

TextMatch findInDocument(const QTextDocument& document, const TextSearchRequest& request)
{
    return Searcher(document, request).run();
}

} // namespace scrivolt
