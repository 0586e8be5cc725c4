// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The links detected in the editor's text. They are shown as links by display-only
// formats of the block layouts, so detecting them changes neither the document, nor its
// undo history, nor its modified flag, nor what is saved. Qt re-runs the detection on
// every paragraph a change touches, for typing and for loads alike.

#include <QSyntaxHighlighter>

#include <optional>
#include <utility>

namespace scrivolt {

class RichEditLinks : public QSyntaxHighlighter {
public:
    explicit RichEditLinks(QTextDocument* document);

    // Re-laying out the display formats of the whole text makes the document report a
    // change of its contents; the caller keeps that from its own change event.
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }

    // The range [start, end) of the link holding the character at `position`.
    std::optional<std::pair<int, int>> linkAt(int position) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    QTextDocument* m_document;
    bool m_enabled = false;
};

} // namespace scrivolt
