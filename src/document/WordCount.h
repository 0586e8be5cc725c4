// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Word and character counts of the editor's Text (paragraph ends as CR LF), for the
// status bar and the word-count window. A word is a maximal run of characters outside
// the separator set: codes 0 to 32 and ! # $ % ( ) * , . / : ; ? @ \ ^.

#include <QObject>
#include <QStringView>

#include <vector>

class QTextDocument;

namespace scrivolt {

bool isWordSeparator(QChar c);

struct TextCounts {
    int words = 0;
    int wordCharacters = 0;
    int separators = 0;
    int characters() const { return wordCharacters + separators; }
    bool operator==(const TextCounts&) const = default;
};

// One pass over the text.
TextCounts countWords(QStringView text);

// The counts of a document's Text, kept up to date paragraph by paragraph from the
// document's changes, so that reading them costs nothing however long the text is.
// Words never span paragraphs (a paragraph end is CR LF, two separators), so the
// document's counts are the sum of its paragraphs' counts plus two separators per
// paragraph end.
class WordCounter : public QObject {
public:
    explicit WordCounter(QTextDocument& document);

    TextCounts counts() const;

private:
    void recountAll();
    void onContentsChange(int position, int removed, int added);
    void add(const TextCounts& block, int sign);

    QTextDocument& m_document;
    std::vector<TextCounts> m_blocks; // by block number
    TextCounts m_total;               // of the paragraphs' texts, without paragraph ends
};

} // namespace scrivolt
