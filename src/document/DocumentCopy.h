// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QTextBlock>
#include <QTextFrame>

#include <chrono>
#include <memory>
#include <vector>

class QTextCharFormat;
class QTextDocument;
class QTextFrameFormat;
class QTextTable;
class QTextTableFormat;

namespace scrivolt {

// Copies a document into an empty one by walking it: the same blocks, fragments, lists,
// tables, frames and pictures, at the same positions. Building anew costs about half of
// QTextDocument::clone(), which copies everything twice through a fragment.
void copyDocumentContent(const QTextDocument& source, QTextDocument& target);

// Several threads may read a document at once (to copy or lay out parts of it) once this
// has run: a table works its cell grid out on first reading, which is a write.
void settleForSharedReading(const QTextDocument& document);

// True when every character of `text` is drawn as its own glyph, so that shaping could
// only add ligatures and kerning: alphabets written letter by letter, symbols and private
// use (symbol fonts). Joining scripts, combining marks, joiners, variation selectors and
// anything outside the basic plane need shaping.
bool needsNoShaping(QStringView text);

// What a partial copy leaves out or adapts; the defaults copy everything as it is.
class CopyPolicy {
public:
    virtual ~CopyPolicy() = default;
    // Text left out of the copy.
    virtual bool omits(const QTextCharFormat&) const { return false; }
    // A paragraph left out whole, its paragraph end with it.
    virtual bool omitsParagraph(const QTextBlock&) const { return false; }
    virtual void adapt(QTextBlockFormat&) const {}
    virtual void adapt(QTextCharFormat&) const {}
    virtual void adaptRoot(QTextFrameFormat&) const {}
    virtual void adaptTable(QTextTableFormat&, const QTextTable&) const {}
    // Whether the copy's paragraphs keep their shaped glyphs once laid out.
    virtual bool keepsGlyphs() const { return false; }
    // Whether text that shaping would not change, but for ligatures and kerning, is laid
    // out glyph by glyph (QFont::PreferNoShaping), as most word processors draw it.
    virtual bool skipsNeedlessShaping() const { return false; }
    // Whether a words-only underline leaves the spaces between words bare in the copy: Qt
    // underlines every character of a run.
    virtual bool underlinesWordsOnly() const { return false; }
    // The source's positions [position, position + length) have no counterpart in the copy.
    virtual void omitted(int position, int length) = 0;
};

// A piece of the source's root frame: a frame (a table or another frame) whole, or the
// characters [from, to) of a paragraph of the root frame. A piece that ends before the
// paragraph's end (to < block.length() - 1) ends at a character that becomes a paragraph
// end of the copy, so positions stay where they were; a piece that starts after the
// paragraph's start continues it without the first line's indent or spacing above.
struct CopyPiece {
    QTextFrame* frame = nullptr;
    QTextBlock block;
    int from = 0;
    int to = 0;
};

// Copies consecutive pieces into an empty document. The first piece must be a paragraph.
void copyDocumentPieces(const QTextDocument& source, const std::vector<CopyPiece>& pieces,
                        QTextDocument& target, CopyPolicy& policy);

namespace detail {
class DocumentCopier;
}

// copyDocumentContent in slices, for a thread that must stay responsive meanwhile. The
// source must not change between steps (the copy would mix two states): a caller that sees
// a change drops this object and starts again.
class SteppedDocumentCopy {
public:
    SteppedDocumentCopy(const QTextDocument& source, QTextDocument& target);
    ~SteppedDocumentCopy();
    SteppedDocumentCopy(const SteppedDocumentCopy&) = delete;
    SteppedDocumentCopy& operator=(const SteppedDocumentCopy&) = delete;

    // Copies paragraphs and tables until about `budget` has passed (a large table is copied
    // whole); true once the copy is complete.
    bool step(std::chrono::nanoseconds budget);

private:
    std::unique_ptr<detail::DocumentCopier> m_copier;
    QTextFrame::iterator m_item;
    QTextFrame::iterator m_end;
};

} // namespace scrivolt
