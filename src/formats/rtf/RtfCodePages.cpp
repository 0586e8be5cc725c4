// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "formats/rtf/RtfCodePages.h"

#include <QByteArray>

#include <array>

namespace scrivolt {

namespace {

// Unicode of the Symbol font's glyphs 0x20..0xFF; 0 where the font has no glyph.
constexpr std::array<char16_t, 224> kSymbolGlyphs = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, // 20
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, // 40
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, // 50
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, // 60
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, // 70
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 90
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, // A0
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, // B0
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, // C0
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, // D0
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, // E0
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, // F0
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// True for empty input as well; decode uses it to skip the decoder lookup when every byte is below
// 0x80.
bool isAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Names handed to QStringDecoder. Any code page not listed becomes "windows-" plus its number, so
// 1251 gives "windows-1251" and 874 gives "windows-874". Whether a name is usable is only found
// out in decoderFor.
QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1361: return "johab";
    case 10000: return "macintosh";
    // ICU has no decoders for the Mac CJK code pages; their Windows relatives read them.
    case 10001: return "Shift_JIS";
    case 10002: return "Big5";
    case 10003: return "windows-949";
    case 10008: return "GBK";
    case 10007: return "x-mac-cyrillic";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

// Charset numbers not listed, 1 among them, give kDefault, so the document's \ansicpg applies to
// them. Charset 0 maps to 1252 outright rather than to the default. Example: 204 gives 1251.
int RtfCodePages::forCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;
    case 2: return kSymbol;
    case 77: return 10000;
    case 78: return 10001;
    case 79: return 10003;
    case 80: return 10008;
    case 81: return 10002;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return kDefault;
    }
}

// The match is case-sensitive and includes the leading space, so "Arial CE" gives 238 while
// "ArialCE" or "Arial ce" give -1. The first suffix in the table that matches wins.
int RtfCodePages::charsetOfName(const QString& name)
{
    static const struct {
        const char* suffix;
        int charset;
    } kSuffixes[] = {{" CE", 238}, {" Cyr", 204}, {" Greek", 161}, {" Tur", 162}, {" Baltic", 186}};
    for (const auto& s : kSuffixes)
        if (name.endsWith(QLatin1String(s.suffix)))
            return s.charset;
    return -1;
}

// A code page whose name QStringDecoder cannot use is stored as a null entry, so it is tried once
// and every later call returns null at once. The returned pointer stays valid for the life of this
// object, since the map owns each decoder through a unique_ptr and rehashing moves only the
// pointer.
QStringDecoder* RtfCodePages::decoderFor(int codePage)
{
    auto it = m_decoders.find(codePage);
    if (it == m_decoders.end()) {
        // Stateless keeps no state between calls, so each run decodes on its own and a multibyte
        // character split across two runs is not joined.
        auto decoder = std::make_unique<QStringDecoder>(decoderName(codePage).constData(),
                                                        QStringDecoder::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
        it = m_decoders.emplace(codePage, std::move(decoder)).first;
    }
    return it->second.get();
}

QString RtfCodePages::decode(int codePage, std::string_view bytes)
{
    // Latin-1 maps each byte below 0x80 to the same code point, so pure-ASCII text skips the
    // decoder entirely.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder* decoder = decoderFor(codePage);
    // Fallback order: the requested code page, then Windows-1252, then Latin-1 byte for byte if
    // even that decoder is missing.
    if (!decoder)
        decoder = decoderFor(1252);
    if (!decoder)
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    return decoder->decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// One character per byte, so the output always has exactly as many characters as the input has
// bytes.
QString RtfCodePages::decodeSymbol(std::string_view bytes, bool symbolFace)
{
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        char16_t u = 0;
        // The table starts at 0x20, so byte 0x41 reads entry 0x21. Bytes below 0x20, zero entries,
        // and every byte of a non-Symbol face take U+F000 + byte; for example, 0x41 in a
        // non-Symbol face becomes U+F041.
        if (symbolFace && byte >= 0x20)
            u = kSymbolGlyphs[byte - 0x20];
        out.append(QChar(u ? u : char16_t(0xF000 + byte)));
    }
    return out;
}

} // namespace scrivolt
