// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Finding a string in a document by positions. The string may hold paragraph ends in
// any of the forms Text and selectedText give them (CR LF, CR, LF) and line breaks as
// VT; each matches one position, as the document counts them.

#include <QString>

class QTextDocument;

namespace scrivolt {

struct TextMatch {
    int start = -1;
    int length = 0; // in positions
    bool found() const { return start >= 0; }
};

struct TextSearchRequest {
    QString pattern;
    int from = 0; // the match lies entirely inside [from, to)
    int to = 0;
    bool backward = false; // the last match in the range instead of the first
    bool wholeWord = false;
    bool matchCase = false;
};

TextMatch findInDocument(const QTextDocument& document, const TextSearchRequest& request);

} // namespace scrivolt
