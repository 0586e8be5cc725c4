// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfEmitter.h"

#include "formats/PlainText.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace scrivolt {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kSymbolCharset = 2;
// Lines are broken at a space after this many bytes, and anywhere after the second
// figure, which keeps them near the 250 characters old readers handle.
constexpr qsizetype kSoftLineLength = 200;
constexpr qsizetype kHardLineLength = 250;

} // namespace

void RtfEmitter::number(qint64 value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr - buffer);
}

void RtfEmitter::word(const char* name, qint64 value)
{
    m_out.append('\\');
    m_out.append(name);
    number(value);
}

void RtfEmitter::newline()
{
    m_out.append("\r\n");
    m_lineStart = m_out.size();
}

namespace {

char* put(char* p, std::string_view text)
{
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// \uN with its fallback: the Windows-1252 byte for ANSI fonts, the glyph byte for
// symbol fonts, '?' otherwise. N is signed 16-bit; surrogates go out one by one.
char* putUnicode(char* p, char16_t ch, int charset)
{
    p = put(p, "\\u");
    p = std::to_chars(p, p + 8, static_cast<qint16>(ch)).ptr;
    int fallback = -1;
    if (charset == kSymbolCharset) {
        if (ch >= 0xF020 && ch <= 0xF0FF)
            fallback = ch & 0xFF;
    } else if (charset == 0 || charset == 1) {
        fallback = unicodeToWindows1252(ch);
    }
    if (fallback < 0x80) {
        *p++ = '?';
    } else {
        p = put(p, "\\'");
        *p++ = kHexDigits[fallback >> 4];
        *p++ = kHexDigits[fallback & 0xF];
    }
    return p;
}

} // namespace

void RtfEmitter::text(QStringView text, int charset)
{
    // Written in place: the longest form of a character, "\u-32768\'hh", is 11 bytes,
    // and a line end may come before it.
    constexpr qsizetype kWorstBytesPerChar = 13;
    const qsizetype start = m_out.size();
    m_out.resize(start + text.size() * kWorstBytesPerChar);
    char* const base = m_out.data();
    char* p = base + start;
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        const qsizetype length = (p - base) - m_lineStart;
        if (length >= kHardLineLength || (length >= kSoftLineLength && ch == u' ')) {
            p = put(p, "\r\n");
            m_lineStart = p - base;
        }
        // Plain bytes in a symbol font are glyph numbers, read back as U+F0xx: text that
        // reads as letters goes out as \u so that it stays what it is.
        if (ch >= 0x20 && ch < 0x80 && charset != kSymbolCharset) {
            if (ch == u'\\' || ch == u'{' || ch == u'}')
                *p++ = '\\';
            *p++ = char(ch);
            continue;
        }
        switch (ch) {
        case u'\t': p = put(p, "\\tab "); break;
        case 0x2028: p = put(p, "\\line "); break;
        case 0x00A0: p = put(p, "\\~"); break;
        case 0x00AD: p = put(p, "\\-"); break;
        case 0x2011: p = put(p, "\\_"); break;
        case 0xFFFC: break; // an object character without its object has nothing to write
        default: p = putUnicode(p, ch, charset); break;
        }
    }
    m_out.truncate(p - base);
}

void RtfEmitter::hex(const QByteArray& data)
{
    constexpr qsizetype kBytesPerLine = 64;
    const qsizetype size = data.size();
    m_out.reserve(m_out.size() + size * 2 + size / kBytesPerLine * 2 + 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    for (qsizetype i = 0; i < size; ++i) {
        if (i % kBytesPerLine == 0)
            newline();
        m_out.append(kHexDigits[bytes[i] >> 4]);
        m_out.append(kHexDigits[bytes[i] & 0xF]);
    }
}

const char* blipWord(PictureType type)
{
    switch (type) {
    case PictureType::Jpeg: return "\\jpegblip";
    case PictureType::Bmp: return "\\dibitmap0";
    case PictureType::Emf: return "\\emfblip";
    case PictureType::Wmf: return "\\wmetafile8";
    case PictureType::Png: break;
    }
    return "\\pngblip";
}

} // namespace scrivolt
