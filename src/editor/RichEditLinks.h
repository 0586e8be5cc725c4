// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The links detected in the editor's text. They are shown as links by display-only
// formats of the block layouts, so detecting them changes neither the document, nor its
// undo history, nor its modified flag, nor what is saved.
//
// Detection runs on the paragraphs an edit touches, inside the edit, so their formats
// join the range the layout redoes anyway. A whole document is detected only before it
// has a layout (a document read detached) or when detection is switched on: a display
// format set on a laid-out paragraph later costs a layout pass of its own.

#include <QObject>

#include <optional>
#include <utility>

class QTextDocument;

namespace scrivolt {

class RichEditLinks : public QObject {
public:
    // A child of the document; detection starts switched off.
    explicit RichEditLinks(QTextDocument& document);

    // Shows the links of a document that has no layout yet, before the editor gets it;
    // the editor's detection then starts switched on without a pass of its own.
    static void showInDetachedDocument(QTextDocument& document);

    // Switching on detects the links of the whole text; switching off clears them. The
    // document reports no change of its contents for either.
    void setEnabled(bool enabled);
    bool enabled() const { return m_enabled; }
    // For a document whose links showInDetachedDocument has shown.
    void setEnabledAsShown() { m_enabled = true; }

    // The range [start, end) of the link holding the character at `position`.
    std::optional<std::pair<int, int>> linkAt(int position) const;

private:
    void onContentsChange(int position, int removed, int added);

    QTextDocument& m_document;
    bool m_enabled = false;
};

} // namespace scrivolt
