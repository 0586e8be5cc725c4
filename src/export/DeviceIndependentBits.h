// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "export/PageBitmap.h"

#include <QByteArray>
#include <QList>
#include <QRgb>

#include <optional>

namespace scrivolt {

// The device-independent copy of a bitmap that the file formats are built from: rows
// bottom of the picture first, each padded to a multiple of 4 bytes; pixels of 24 and
// 32 bits stored blue, green, red (and a reserved zero byte); palette depths with a
// colour table of 2^bits entries (unused entries black), 1 and 4 bits packed from the
// high bit down.
struct DeviceIndependentBits {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    QList<QRgb> colorTable;
    QByteArray bits;

    qsizetype stride() const { return (qsizetype(width) * bitsPerPixel + 31) / 32 * 4; }
    // Row y of the copy; row 0 is the bottom of the picture.
    uchar* row(int y) { return reinterpret_cast<uchar*>(bits.data()) + y * stride(); }
    const uchar* row(int y) const { return reinterpret_cast<const uchar*>(bits.constData()) + y * stride(); }
};

// The copy at the given depth (1, 4, 8, 24 or 32), or nothing when the bitmap has no
// image, the depth is another one, or a 4-bit copy is asked of more than 16 colours.
std::optional<DeviceIndependentBits> deviceIndependentBits(const QImage& image, int bitsPerPixel);

} // namespace scrivolt
