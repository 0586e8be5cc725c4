// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "metafile/MetafileObjects.h"

#include "metafile/RecordReader.h"

#include <algorithm>

namespace scrivolt {

// The low byte is red, the next green and the third blue, and the top byte is dropped; so
// 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
QColor colorRef(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QPen makePen(quint32 style, qint32 width, QColor color)
{
    QPen pen(color);
    // Only the low nibble picks the line style. Style 5 returns an empty pen at once, so its cap,
    // join and width are never set.
    switch (style & 0x0F) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: return QPen(Qt::NoPen);
    default: pen.setStyle(Qt::SolidLine); break;
    }
    // Cap and join come from their own nibbles, each falling back to round; a style of 0x1201
    // gives a dashed line with a flat cap and a bevel join.
    switch (style & 0x0F00) {
    case 0x0100: pen.setCapStyle(Qt::SquareCap); break;
    case 0x0200: pen.setCapStyle(Qt::FlatCap); break;
    default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (style & 0xF000) {
    case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
    default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
    // The sign of the width is dropped, so -3 and 3 draw alike. A width of 0 stays 0, which QPen
    // treats as a cosmetic line.
    pen.setWidthF(std::abs(double(width)));
    return pen;
}

QBrush makeBrush(quint32 style, QColor color, quint32 hatch)
{
    switch (style) {
    case 0: return QBrush(color);
    case 1: return QBrush(Qt::NoBrush);
    case 2: {
        static constexpr Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // Hatch indices 0 to 5 pick a pattern from the table; any larger index draws solid in the
        // given colour instead of reading past the table.
        return QBrush(color, hatch < 6 ? hatches[hatch] : Qt::SolidPattern);
    }
    default: return QBrush(Qt::gray);
    }
}

std::optional<MetafileFont> readLogFont(RecordReader& in, bool wide)
{
    MetafileFont font;
    // In both layouts the fourth field is read and dropped. A weight of 0 becomes 400, and any
    // weight is clamped to 100..900, so 1000 becomes 900.
    if (wide) {
        font.height = in.i32();
        font.width = in.i32();
        font.escapement = in.i32();
        in.i32();
        const qint32 weight = in.i32();
        font.font.setWeight(QFont::Weight(std::clamp(weight == 0 ? 400 : weight, 100, 900)));
    } else {
        font.height = in.i16();
        font.width = in.i16();
        font.escapement = in.i16();
        in.i16();
        const qint16 weight = in.i16();
        font.font.setWeight(QFont::Weight(std::clamp(weight == 0 ? 400 : int(weight), 100, 900)));
    }
    // Each flag is one byte, and any nonzero value turns it on.
    font.font.setItalic(in.u8() != 0);
    font.font.setUnderline(in.u8() != 0);
    font.font.setStrikeOut(in.u8() != 0);
    in.skip(5); // charset, precisions, quality, pitch and family
    // Only a record too short for the fixed fields gives nullopt; the face name after them may be
    // cut short or missing without failing.
    if (!in.ok())
        return std::nullopt;
    QString face;
    // The name stops after 32 characters, at a NUL, or where the record ends; an empty name falls
    // back to a generic family.
    for (int i = 0; i < 32 && in.has(wide ? 2 : 1); ++i) {
        const char16_t c = wide ? in.u16() : in.u8();
        if (c == 0)
            break;
        const char narrow = char(c);
        face.append(wide ? QString(QChar(c)) : decodeAnsi(QByteArrayView(&narrow, 1)));
    }
    font.font.setFamily(face.isEmpty() ? QStringLiteral("Sans Serif") : face);
    return font;
}

// Each byte becomes exactly one UTF-16 unit, so the text is as long as the input; bytes outside
// 0x80..0x9F keep their own value.
QString decodeAnsi(QByteArrayView bytes)
{
    // Windows-1252 differs from Latin-1 only in 0x80..0x9F.
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t(c));
    }
    return text;
}

} // namespace scrivolt
