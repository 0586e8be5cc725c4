// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

class QTextDocument;

namespace scrivolt {

// Copies a document into an empty one by walking it: the same blocks, fragments, lists,
// tables, frames and pictures, at the same positions. Building anew costs about half of
// QTextDocument::clone(), which copies everything twice through a fragment.
void copyDocumentContent(const QTextDocument& source, QTextDocument& target);

} // namespace scrivolt
