// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/WordCount.h"

#include <QTextBlock>
#include <QTextDocument>

namespace scrivolt {
namespace {

// Codes below 64 that separate words, one bit each; from 64 up only the commercial at,
// the backslash and the circumflex do.
constexpr quint64 kLowSeparators = [] {
    quint64 bits = 0;
    for (int code = 0; code <= 32; ++code)
        bits |= quint64(1) << code;
    for (int code : {33, 35, 36, 37, 40, 41, 42, 44, 46, 47, 58, 59, 63})
        bits |= quint64(1) << code;
    return bits;
}();

// A block's text as Text shows it: a line break inside a paragraph reads as VT.
QChar asInText(QChar c)
{
    return c == QChar::LineSeparator ? QChar(u'\v') : c;
}

TextCounts countBlock(const QTextBlock& block)
{
    const QString text = block.text();
    TextCounts counts;
    bool inWord = false;
    for (const QChar raw : text) {
        if (isWordSeparator(asInText(raw))) {
            ++counts.separators;
            inWord = false;
        } else {
            ++counts.wordCharacters;
            if (!inWord)
                ++counts.words;
            inWord = true;
        }
    }
    return counts;
}

} // namespace

bool isWordSeparator(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 64)
        return (kLowSeparators >> code) & 1;
    return code == 64 || code == 92 || code == 94;
}

TextCounts countWords(QStringView text)
{
    TextCounts counts;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isWordSeparator(text[i])) {
            ++counts.separators;
            ++i;
        }
        if (i >= n)
            break;
        ++counts.words;
        while (i < n && !isWordSeparator(text[i])) {
            ++counts.wordCharacters;
            ++i;
        }
    }
    return counts;
}

// Not a child of the document: its owner (a window, a test) decides its lifetime, and
// the connection ends with whichever of the two goes first.
WordCounter::WordCounter(QTextDocument& document) : m_document(document)
{
    connect(&document, &QTextDocument::contentsChange, this, &WordCounter::onContentsChange);
    recountAll();
}

TextCounts WordCounter::counts() const
{
    TextCounts total = m_total;
    total.separators += 2 * (int(m_blocks.size()) - 1); // CR LF between paragraphs
    return total;
}

void WordCounter::add(const TextCounts& block, int sign)
{
    m_total.words += sign * block.words;
    m_total.wordCharacters += sign * block.wordCharacters;
    m_total.separators += sign * block.separators;
}

void WordCounter::recountAll()
{
    m_blocks.clear();
    m_blocks.reserve(std::size_t(m_document.blockCount()));
    m_total = {};
    for (QTextBlock b = m_document.begin(); b.isValid(); b = b.next()) {
        m_blocks.push_back(countBlock(b));
        add(m_blocks.back(), 1);
    }
}

void WordCounter::onContentsChange(int position, int, int added)
{
    // The blocks from the one holding `position` to the one holding the end of the
    // inserted text are new or changed; the blocks after them only moved. The blocks
    // that disappeared are the difference in the block count.
    const QTextBlock first = m_document.findBlock(position);
    const QTextBlock last = m_document.findBlock(position + added);
    const int oldCount = int(m_blocks.size());
    const int newCount = m_document.blockCount();
    if (!first.isValid() || !last.isValid()) {
        recountAll();
        return;
    }
    const int from = first.blockNumber();
    const int toNew = last.blockNumber() + 1;
    const int toOld = toNew - (newCount - oldCount);
    if (toOld < from || toOld > oldCount) {
        recountAll();
        return;
    }
    for (int i = from; i < toOld; ++i)
        add(m_blocks[std::size_t(i)], -1);
    std::vector<TextCounts> changed;
    changed.reserve(std::size_t(toNew - from));
    for (QTextBlock b = first; b.isValid() && b.blockNumber() < toNew; b = b.next()) {
        changed.push_back(countBlock(b));
        add(changed.back(), 1);
    }
    m_blocks.erase(m_blocks.begin() + from, m_blocks.begin() + toOld);
    m_blocks.insert(m_blocks.begin() + from, changed.begin(), changed.end());
}

} // namespace scrivolt
