// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/DeviceIndependentBits.h"

#include <cstring>

namespace scrivolt {

namespace {

// Rows of `source` (already in a format whose scan lines hold exactly the DIB pixels)
// copied bottom first.
void copyRowsBottomUp(const QImage& source, DeviceIndependentBits& dib, qsizetype bytesPerRow)
{
    for (int y = 0; y < dib.height; ++y)
        std::memcpy(dib.row(y), source.constScanLine(dib.height - 1 - y), size_t(bytesPerRow));
}

bool copyPalette(const QImage& image, DeviceIndependentBits& dib)
{
    // One bit uses the mono format directly. Both 4 and 8 bits go through 8-bit indices, and 4-bit
    // rows are packed below.
    const QImage indexed = dib.bitsPerPixel == 1 ? image.convertToFormat(QImage::Format_Mono)
                                                 : image.convertToFormat(QImage::Format_Indexed8);
    const qsizetype entries = qsizetype(1) << dib.bitsPerPixel;
    // More colours than the depth can index makes the copy fail, for example 17 colours at 4 bits.
    if (indexed.isNull() || indexed.colorCount() > entries)
        return false;
    dib.colorTable = indexed.colorTable();
    // Pads to 2^bits entries with black: a 2-colour image at 8 bits gets 254 extra black entries.
    dib.colorTable.resize(entries, qRgb(0, 0, 0));
    if (dib.bitsPerPixel != 4) {
        // Worked case: width 10 at 1 bit gives (10 + 7) / 8 = 2 bytes per row; at 8 bits it gives
        // 10 bytes.
        copyRowsBottomUp(indexed, dib, (qsizetype(dib.width) * dib.bitsPerPixel + 7) / 8);
        return true;
    }
    for (int y = 0; y < dib.height; ++y) {
        const uchar* in = indexed.constScanLine(dib.height - 1 - y);
        uchar* out = dib.row(y);
        for (int x = 0; x < dib.width; ++x)
            out[x / 2] |= uchar((in[x] & 0x0F) << (x % 2 == 0 ? 4 : 0));
    }
    return true;
}

} // namespace

std::optional<DeviceIndependentBits> deviceIndependentBits(const QImage& image, int bitsPerPixel)
{
    if (image.isNull())
        return std::nullopt;
    DeviceIndependentBits dib;
    dib.width = image.width();
    dib.height = image.height();
    dib.bitsPerPixel = bitsPerPixel;
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        // stride rounds each row up to whole 32-bit words: width 10 at 24 bits is 240 bits, which
        // becomes 32 bytes. The zero fill also gives the padding.
        dib.bits = QByteArray(dib.stride() * dib.height, '\0');
        if (!copyPalette(image, dib))
            return std::nullopt;
        return dib;
    case 24: {
        dib.bits = QByteArray(dib.stride() * dib.height, '\0');
        // Format_BGR888 already stores bytes blue, green, red, so rows copy straight across.
        copyRowsBottomUp(image.convertToFormat(QImage::Format_BGR888), dib, qsizetype(dib.width) * 3);
        return dib;
    }
    case 32: {
        dib.bits = QByteArray(dib.stride() * dib.height, '\0');
        // The fourth byte of each pixel is never written and keeps its zero, so no alpha is
        // carried.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < dib.height; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(dib.height - 1 - y));
            uchar* out = dib.row(y);
            for (int x = 0; x < dib.width; ++x, out += 4) {
                out[0] = uchar(qBlue(in[x]));
                out[1] = uchar(qGreen(in[x]));
                out[2] = uchar(qRed(in[x]));
            }
        }
        return dib;
    }
    default:
        return std::nullopt;
    }
}

} // namespace scrivolt
