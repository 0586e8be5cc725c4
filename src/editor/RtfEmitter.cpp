// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "editor/RtfEmitter.h"

#include "editor/PlainText.h"

#include <charconv>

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
    out_.append(buffer, result.ptr - buffer);
}

void RtfEmitter::word(const char* name, qint64 value)
{
    out_.append('\\');
    out_.append(name);
    number(value);
}

void RtfEmitter::newline()
{
    out_.append("\r\n");
    lineStart_ = out_.size();
}

void RtfEmitter::breakLongLine(char16_t next)
{
    const qsizetype length = out_.size() - lineStart_;
    if (length >= kHardLineLength || (length >= kSoftLineLength && next == u' '))
        newline();
}

void RtfEmitter::unicode(char16_t ch, int charset)
{
    // \u takes a signed 16-bit value; surrogates go out as two of them.
    word("u", static_cast<qint16>(ch));
    int fallback = -1;
    if (charset == kSymbolCharset) {
        if (ch >= 0xF020 && ch <= 0xF0FF)
            fallback = ch & 0xFF;
    } else if (charset == 0 || charset == 1) {
        fallback = unicodeToWindows1252(ch);
    }
    if (fallback < 0x80) {
        out_.append('?');
    } else {
        out_.append("\\'");
        out_.append(kHexDigits[fallback >> 4]);
        out_.append(kHexDigits[fallback & 0xF]);
    }
}

void RtfEmitter::text(QStringView text, int charset)
{
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        breakLongLine(ch);
        if (ch >= 0x20 && ch < 0x80) {
            if (ch == u'\\' || ch == u'{' || ch == u'}')
                out_.append('\\');
            out_.append(char(ch));
            continue;
        }
        switch (ch) {
        case u'\t': out_.append("\\tab "); break;
        case 0x2028: out_.append("\\line "); break;
        case 0x00A0: out_.append("\\~"); break;
        case 0x00AD: out_.append("\\-"); break;
        case 0x2011: out_.append("\\_"); break;
        case 0xFFFC: break; // an object character without its object has nothing to write
        default: unicode(ch, charset); break;
        }
    }
}

void RtfEmitter::hex(const QByteArray& data)
{
    constexpr qsizetype kBytesPerLine = 64;
    const qsizetype size = data.size();
    out_.reserve(out_.size() + size * 2 + size / kBytesPerLine * 2 + 2);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    for (qsizetype i = 0; i < size; ++i) {
        if (i % kBytesPerLine == 0)
            newline();
        out_.append(kHexDigits[bytes[i] >> 4]);
        out_.append(kHexDigits[bytes[i] & 0xF]);
    }
}

} // namespace scrivolt
