// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The document as the spelling pass sees it: its text with paragraph ends as CR LF and a
// selection in document positions, where a paragraph end is one position.

#include <QString>

namespace scrivolt {

class SpellingDocument {
public:
    virtual ~SpellingDocument() = default;
    virtual QString text() const = 0;
    // The selection the next replacement acts on; the document may show it only when
    // showSelection() asks, since a pass selects every word.
    virtual void select(int start, int length) = 0;
    // Shows the selection in the document and brings it into view.
    virtual void showSelection() = 0;
    virtual void replaceSelection(const QString& text) = 0;
    virtual void takeFocus() = 0;
};

} // namespace scrivolt
