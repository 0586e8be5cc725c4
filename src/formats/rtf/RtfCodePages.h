// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringDecoder>

#include <memory>
#include <string_view>
#include <unordered_map>

namespace scrivolt {

// Code pages of RTF text: the character-set numbers of fonts, and decoders for the code
// pages, made once per reader and reused for every run.
class RtfCodePages {
public:
    static constexpr int kSymbol = -2;  // a symbol font: bytes are glyph numbers
    static constexpr int kDefault = -1; // the document's \ansicpg

    // The code page a font's \fcharset means, kSymbol or kDefault.
    static int forCharset(int charset);
    // The character set a font name's suffix ("Arial CE", "Times New Roman Cyr") stands
    // for, which Word trusts over \fcharset; -1 when the name has none.
    static int charsetOfName(const QString& name);

    // Decodes bytes in a Windows code page; unknown code pages read as Windows-1252.
    QString decode(int codePage, std::string_view bytes);
    // Bytes of a symbol font: the Symbol face through its own table, other faces to the
    // private-use characters U+F000 + byte, as Windows shows them.
    static QString decodeSymbol(std::string_view bytes, bool symbolFace);

private:
    QStringDecoder* decoderFor(int codePage);

    std::unordered_map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

} // namespace scrivolt
