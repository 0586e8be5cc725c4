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
    for (int y = 0; y < dib.Height; ++y)
        std::memcpy(dib.row(y), source.constScanLine(dib.Height - 1 - y), size_t(bytesPerRow));
}

bool copyPalette(const QImage& image, DeviceIndependentBits& dib)
{
    const QImage indexed = dib.BitsPerPixel == 1 ? image.convertToFormat(QImage::Format_Mono)
                                                 : image.convertToFormat(QImage::Format_Indexed8);
    const qsizetype entries = qsizetype(1) << dib.BitsPerPixel;
    if (indexed.isNull() || indexed.colorCount() > entries)
        return false;
    dib.ColorTable = indexed.colorTable();
    dib.ColorTable.resize(entries, qRgb(0, 0, 0));
    if (dib.BitsPerPixel != 4) {
        copyRowsBottomUp(indexed, dib, (qsizetype(dib.Width) * dib.BitsPerPixel + 7) / 8);
        return true;
    }
    for (int y = 0; y < dib.Height; ++y) {
        const uchar* in = indexed.constScanLine(dib.Height - 1 - y);
        uchar* out = dib.row(y);
        for (int x = 0; x < dib.Width; ++x)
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
    dib.Width = image.width();
    dib.Height = image.height();
    dib.BitsPerPixel = bitsPerPixel;
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        dib.Bits = QByteArray(dib.stride() * dib.Height, '\0');
        if (!copyPalette(image, dib))
            return std::nullopt;
        return dib;
    case 24: {
        dib.Bits = QByteArray(dib.stride() * dib.Height, '\0');
        copyRowsBottomUp(image.convertToFormat(QImage::Format_BGR888), dib, qsizetype(dib.Width) * 3);
        return dib;
    }
    case 32: {
        dib.Bits = QByteArray(dib.stride() * dib.Height, '\0');
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < dib.Height; ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(dib.Height - 1 - y));
            uchar* out = dib.row(y);
            for (int x = 0; x < dib.Width; ++x, out += 4) {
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
