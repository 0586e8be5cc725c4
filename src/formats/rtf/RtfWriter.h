// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

class QTextDocument;

namespace scrivolt {

struct RtfWriteOptions {
    int from = 0;          // first document position
    int to = -1;           // end position (exclusive); -1 for the end of the document
    bool plainRtf = false; // smPlainRtf: no language-specific parts
    bool noObjects = false; // smNoObjects: embedded objects left out
};

// Writes the range as rich-edit-style RTF that Word, LibreOffice and AbiWord read.
//
// What a reader of ours must know about the output:
// - Every paragraph starts with \pard and explicit alignment, indents and spacing;
//   single line spacing is written as no \sl at all (\pard resets it).
// - A paragraph that starts a new page is preceded by \page, right after the \par of
//   the paragraph before it (or at the start of the body).
// - Runs: the paragraph's first run (or the paragraph mark of an empty paragraph)
//   sets the character state after \pard with \plain; other runs are groups that
//   start with \plain. Disabled text carries the rich-edit control's own word
//   \disabled, which other readers ignore as an unknown word.
// - Back colours that are one of Word's sixteen highlight colours are \highlightN,
//   others \chshdng0\chcbpatN\cbN.
// - Each list is one \ls with its own \listid; every item carries {\pntext ...\tab}
//   and {\*\pn ...} as well.
// - Every paragraph ends with \par. The document's last one gets it only when the
//   range runs to the end by request (to = -1: readers drop a final \par, so an empty
//   last paragraph survives only this way); a range with an explicit end never writes
//   a paragraph end it does not hold.
// - Headers, footers and footnotes kept from a file go out as they were read, with
//   the font and colour numbers of this file; a footnote replaces the number of its
//   mark (\chftn), and the character styles they name form the style sheet.
// - Fields other than links go out as {\field{\*\fldinst ...}{\fldrslt ...}} with their
//   instruction as read, around the text that carries them; a result that runs over
//   paragraphs stays one field, and the paragraph it ends in is stated again after it.
//   A paragraph that starts with such a field and a new page says \pagebb, not \page.
QByteArray writeRtf(const QTextDocument& document, const RtfWriteOptions& options = {});

} // namespace scrivolt
