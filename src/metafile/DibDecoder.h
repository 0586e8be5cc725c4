// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace scrivolt {

// Device-independent bitmaps as metafiles embed them: a BITMAPINFOHEADER or
// BITMAPCOREHEADER, the colour table, then the bits (which may lie elsewhere). Only
// bitmaps whose every row is present decode; anything else gives a null image.
class DibDecoder {
public:
    // header/headerSize: the info header with its colour table; bits/bitsSize: the pixels.
    static QImage decode(const uchar* header, qsizetype headerSize, const uchar* bits, qsizetype bitsSize);
    // A packed DIB: the header, the colour table and the bits one after the other.
    static QImage decodePacked(const uchar* data, qsizetype size);
};

} // namespace scrivolt
