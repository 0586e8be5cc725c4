// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The part of a document a page shows: a range of a hidden editor copy and the rectangle
// its lines were fitted into.

#include "preview/Value.h"

#include <QRect>

class QTextDocument;

namespace scrivolt {

class EditorCopyList;

class PageRtfInfo {
public:
    explicit PageRtfInfo(EditorCopyList& copies);
    // Gives up the page's reference to its copy.
    ~PageRtfInfo();
    PageRtfInfo(const PageRtfInfo&) = delete;
    PageRtfInfo& operator=(const PageRtfInfo&) = delete;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    int startChar() const { return m_startChar; }
    // Where the next page starts (exclusive).
    int endChar() const { return m_endChar; }
    void setRange(int startChar, int endChar);

    // In inches from the paper's top-left corner.
    ValueRect& formatRect() { return m_formatRect; }
    const ValueRect& formatRect() const { return m_formatRect; }

    // The copy the positions refer to, null until the page is laid out.
    const QTextDocument* editorCopy() const { return m_editorCopy; }
    // A page holds one reference to its copy, so that a copy stays alive while any page
    // shows it, even after other pages moved on to a newer copy. Throws
    // std::invalid_argument for a document that is not a copy of the list.
    void setEditorCopy(const QTextDocument* copy);

    // The text rectangle in twips as the range formatter takes it. Laying the page out
    // and drawing it both pass this one rectangle, so that they share one cached layout
    // and place the same lines.
    QRect formatAreaTwips() const;

    bool wrapLines() const { return m_wrapLines; }
    void setWrapLines(bool wrap) { m_wrapLines = wrap; }

private:
    EditorCopyList& m_copies;
    int m_startChar = 0;
    int m_endChar = 0;
    ValueRect m_formatRect;
    const QTextDocument* m_editorCopy = nullptr;
    bool m_wrapLines = true;
    ChangeHandler m_onChange;
};

} // namespace scrivolt
