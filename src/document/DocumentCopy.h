// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

class QTextDocument;

namespace scrivolt {

// Copies a document into an empty one by walking it: the same blocks, fragments, lists,
// tables, frames and pictures, at the same positions. Building anew costs about half of
// QTextDocument::clone(), which copies everything twice through a fragment.
void copyDocumentContent(const QTextDocument& source, QTextDocument& target);

// Qt scales fonts, pictures, vertical spacing, line heights, tab stops and tables to the
// paint device's resolution, but takes a paragraph's left and right margins and its
// first-line indent as device pixels. The model holds them in 1/96 inch, so a document
// laid out on a device of another resolution has those multiplied by dpi / 96 first.
void scaleLayoutLengths(QTextDocument& document, double factor);

} // namespace scrivolt
