// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Plain text files: how their bytes become paragraphs and back.
//
// Reading: a UTF-8 or UTF-16 byte-order mark decides; without one the bytes are UTF-8
// when they are valid UTF-8 and Windows-1252 otherwise. LF, CR LF and a lone CR each end
// a paragraph.
//
// Writing: UTF-8 without a byte-order mark and with LF line ends (the Linux convention),
// or UTF-16 little-endian with its byte-order mark when 16-bit characters are asked for
// (the same LF line ends). A line break inside a paragraph is written as a line end
// too, and pictures and objects are left out.

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

namespace scrivolt {

enum class PlainTextEncoding { Utf8, Utf16 };

// The text of the bytes, with every line end (LF, CR LF, CR) made a single '\n'.
QString decodePlainText(const QByteArray& bytes);

// The text of the document range [from, to) (to = -1: the end), paragraphs and line
// breaks as '\n', object characters left out.
QString plainTextOfRange(const QTextDocument& document, int from, int to);

QByteArray encodePlainText(const QString& text, PlainTextEncoding encoding);

// Replaces the cursor's selection with the text, as paragraphs in the default format.
void insertPlainText(QTextCursor& cursor, const QString& text);

// Windows-1252: the character of a byte, and the byte of a character (-1 when the code
// page has none).
char16_t windows1252ToUnicode(unsigned char byte);
int unicodeToWindows1252(char16_t ch);

} // namespace scrivolt
