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
    virtual void select(int start, int length) = 0;
    virtual void replaceSelection(const QString& text) = 0;
    virtual void takeFocus() = 0;
};

} // namespace scrivolt
