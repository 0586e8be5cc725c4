// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Byte-level output of the RTF writer: control words, numbers, escaped text and hex
// data appended to one buffer. Everything outside ASCII becomes \uN with a fallback
// for readers that do not know \u (declared by \uc1 in the header), and raw line ends
// are put between tokens so that lines stay short; readers ignore them.

#include "document/TextModel.h"

#include <QByteArray>
#include <QStringView>

namespace scrivolt {

class RtfEmitter {
public:
    QByteArray& bytes() { return m_out; }

    void reserve(qsizetype size) { m_out.reserve(size); }
    void raw(const char* text) { m_out.append(text); }
    void raw(const QByteArray& bytes) { m_out.append(bytes); }
    void number(qint64 value);
    // A control word with a number, e.g. word("fs", 22) gives "\fs22".
    void word(const char* name, qint64 value);
    // A line end between tokens.
    void newline();

    // Text of a run. The charset is the font's (\fcharset), which picks the fallback
    // written after each \uN: the Windows-1252 byte for ANSI fonts, the glyph byte for
    // symbol fonts, '?' otherwise.
    void text(QStringView text, int charset);

    // Hex data of a picture, 128 digits a line.
    void hex(const QByteArray& data);

private:
    QByteArray m_out;
    qsizetype m_lineStart = 0;
};

// The control word that names a picture's format inside \pict; PNG for anything else.
const char* blipWord(PictureType type);

} // namespace scrivolt
