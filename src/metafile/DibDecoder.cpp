// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "metafile/DibDecoder.h"

#include "metafile/RecordReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <bit>
#include <vector>

namespace scrivolt {

namespace {

// Compression codes from the header; decode accepts these four and returns a null image for any
// other value.
constexpr quint32 biRgb = 0;
constexpr quint32 biBitfields = 3;
constexpr quint32 biJpeg = 4;
constexpr quint32 biPng = 5;
// Cap on width times height, checked before any image is allocated; at four bytes a pixel it comes
// to 256 MiB.
constexpr qint64 maxPixels = 64ll * 1024 * 1024;

// Fields gathered from either header form. tableOffset is where the colour table starts in the
// header buffer, and tableEntrySize is 3 for the 12-byte header and 4 otherwise.
struct DibHeader {
    qint64 width = 0;
    qint64 height = 0; // negative: rows run top-down
    int bitCount = 0;
    quint32 compression = biRgb;
    quint32 colorsUsed = 0;
    quint32 masks[3] = {0, 0, 0};
    qsizetype tableOffset = 0;
    int tableEntrySize = 4;
};

// Tells the two header forms apart by the leading size field. 12 means 16-bit dimensions, and 40
// or more means 32-bit ones with compression and masks; any size in between is rejected. Succeeds
// only with a positive width, a non-zero height and the reader still ok.
bool readHeader(RecordReader& in, DibHeader& h)
{
    const quint32 size = in.u32();
    if (size == 12) {
        h.width = in.u16();
        h.height = in.i16();
        in.u16();
        h.bitCount = in.u16();
        h.tableEntrySize = 3;
    } else if (size >= 40) {
        h.width = in.i32();
        h.height = in.i32();
        in.u16();
        h.bitCount = in.u16();
        h.compression = in.u32();
        in.skip(12);
        h.colorsUsed = in.u32();
        in.u32();
        if (size >= 52) {
            h.masks[0] = in.u32();
            h.masks[1] = in.u32();
            h.masks[2] = in.u32();
        }
        // Seeks to the end of the declared header, so any larger header's extra fields are passed
        // over and the reader lands on the colour table.
        in.seek(size);
        // A 40-byte header keeps the bitfield masks where the colour table would be.
        if (size == 40 && h.compression == biBitfields) {
            h.masks[0] = in.u32();
            h.masks[1] = in.u32();
            h.masks[2] = in.u32();
        }
    } else {
        return false;
    }
    h.tableOffset = in.position();
    return in.ok() && h.width > 0 && h.height != 0;
}

// Scales each masked field to 0..255 by its own width. With mask 0x7C00, shift is 10 and maxValue
// 31, so a field of 16 gives 16 * 255 / 31 = 131 and 31 gives 255; a zero mask yields 0.
QRgb maskedColor(quint32 pixel, const quint32 (&masks)[3])
{
    int channels[3];
    for (int c = 0; c < 3; ++c) {
        const quint32 mask = masks[c];
        if (mask == 0) {
            channels[c] = 0;
            continue;
        }
        const int shift = std::countr_zero(mask);
        const quint32 maxValue = mask >> shift;
        channels[c] = int(((pixel & mask) >> shift) * 255 / maxValue);
    }
    return qRgb(channels[0], channels[1], channels[2]);
}

QImage decodeEmbedded(const uchar* bits, qsizetype size)
{
    // fromRawData wraps the bytes without copying, so bits must stay valid while the reader runs.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(bits), size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is taken from the embedded stream's header, so an oversized image is turned down
    // before any pixel is decoded.
    const QSize declared = reader.size();
    if (!declared.isValid() || qint64(declared.width()) * declared.height() > maxPixels)
        return {};
    // The limit is in megabytes: 64 Mi pixels times 4 bytes over 1 MiB gives 256.
    reader.setAllocationLimit(int(maxPixels * 4 / (1024 * 1024)));
    return reader.read();
}

} // namespace

QImage DibDecoder::decode(const uchar* header, qsizetype headerSize, const uchar* bits, qsizetype bitsSize)
{
    RecordReader in(header, headerSize);
    DibHeader h;
    if (!readHeader(in, h))
        return {};
    if (h.compression == biJpeg || h.compression == biPng)
        return decodeEmbedded(bits, bitsSize);
    if (h.compression != biRgb && h.compression != biBitfields)
        return {};
    const qint64 rows = h.height < 0 ? -h.height : h.height;
    // Both factors are below 2^32, so the product fits in qint64.
    if (h.width * rows > maxPixels)
        return {};
    const int bpp = h.bitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return {};
    // Rows are padded to whole 32-bit words. Width 3 at 24 bpp is 72 bits, so (72 + 31) / 32 = 3
    // words, or 12 bytes; width 10 at 1 bpp takes 4 bytes.
    const qint64 stride = ((h.width * bpp + 31) / 32) * 4;
    // Every row must lie within bitsSize, so the pixel loops below need no bounds checks of their
    // own.
    if (stride * rows > bitsSize)
        return {};

    std::vector<QRgb> table;
    if (bpp <= 8) {
        // A colorsUsed of zero means a full table of 2^bpp entries, and a larger count is capped
        // there.
        const qint64 entries = h.colorsUsed ? std::min<qint64>(h.colorsUsed, 1 << bpp) : (1 << bpp);
        // The table always has 2^bpp entries, so any index a pixel can hold is in range; entries
        // the header does not supply stay black.
        table.assign(size_t(1) << bpp, qRgb(0, 0, 0));
        in.seek(h.tableOffset);
        for (qint64 i = 0; i < entries && in.has(h.tableEntrySize); ++i) {
            const quint8 b = in.u8();
            const quint8 g = in.u8();
            const quint8 r = in.u8();
            if (h.tableEntrySize == 4)
                in.u8();
            table[size_t(i)] = qRgb(r, g, b);
        }
    }
    quint32 masks[3] = {h.masks[0], h.masks[1], h.masks[2]};
    // Without usable bitfield masks, 16 bpp falls back to 5-bit fields and 32 bpp to the low three
    // bytes; 24 bpp never uses masks.
    if (h.compression != biBitfields || (masks[0] | masks[1] | masks[2]) == 0) {
        if (bpp == 16) {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
        } else {
            masks[0] = 0xFF0000;
            masks[1] = 0x00FF00;
            masks[2] = 0x0000FF;
        }
    }

    QImage image(int(h.width), int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (qint64 row = 0; row < rows; ++row) {
        const uchar* src = bits + row * stride;
        // A positive height stores rows bottom-up, so stored row 0 goes to the last scanline.
        const qint64 y = h.height < 0 ? row : rows - 1 - row;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(int(y)));
        for (qint64 x = 0; x < h.width; ++x) {
            switch (bpp) {
            // The leftmost pixel is in the highest bit, and at 4 bpp it is in the high nibble.
            case 1: dst[x] = table[(src[x / 8] >> (7 - x % 8)) & 1]; break;
            case 4: dst[x] = table[(src[x / 2] >> (x % 2 ? 0 : 4)) & 0xF]; break;
            case 8: dst[x] = table[src[x]]; break;
            case 16: dst[x] = maskedColor(quint32(src[2 * x] | (src[2 * x + 1] << 8)), masks); break;
            case 24: dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
            default:
                dst[x] = maskedColor(quint32(src[4 * x]) | (quint32(src[4 * x + 1]) << 8)
                                         | (quint32(src[4 * x + 2]) << 16) | (quint32(src[4 * x + 3]) << 24),
                                     masks);
                break;
            }
        }
    }
    return image;
}

// Works out where the bits start from the header alone. For 8 bpp or less, they follow a table of
// colorsUsed entries, capped at 2^bitCount and full-sized when zero. Above 8 bpp, a non-zero
// colorsUsed below 65536 still reserves table space. The header-plus-table slice and the remaining
// bytes then go to decode.
QImage DibDecoder::decodePacked(const uchar* data, qsizetype size)
{
    RecordReader in(data, size);
    DibHeader h;
    if (!readHeader(in, h))
        return {};
    qsizetype bitsOffset = h.tableOffset;
    if (h.bitCount <= 8) {
        const qint64 entries = h.colorsUsed ? std::min<qint64>(h.colorsUsed, 1 << h.bitCount) : (1 << h.bitCount);
        bitsOffset += qsizetype(entries) * h.tableEntrySize;
    } else if (h.colorsUsed && h.colorsUsed < 65536) {
        bitsOffset += qsizetype(h.colorsUsed) * h.tableEntrySize;
    }
    // A table running past the data gives a null image rather than a negative bits size.
    if (bitsOffset > size)
        return {};
    return decode(data, bitsOffset, data + bitsOffset, size - bitsOffset);
}

} // namespace scrivolt
