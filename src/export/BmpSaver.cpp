// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/BmpSaver.h"

#include "export/DeviceIndependentBits.h"
#include "export/ExportError.h"
#include "export/OutputFile.h"

#include <QtEndian>

#include <cstdint>

namespace scrivolt {

namespace {

// The pixel data starts at 14 + 40 = 54 bytes, directly after both headers.
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

void put16(QByteArray& out, std::uint16_t value)
{
    // BMP fields are little-endian; qToLittleEndian makes the byte order independent of the host.
    const std::uint16_t le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, std::uint32_t value)
{
    const std::uint32_t le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

} // namespace

QByteArray bmpFileBytes(const QImage& bitmap)
{
    // At 32 bits there is no colour table, and every row is already a multiple of 4 bytes.
    const std::optional<DeviceIndependentBits> dib = deviceIndependentBits(bitmap, 32);
    if (!dib)
        throw ExportError(QStringLiteral("The bitmap to save is empty."));
    const std::uint32_t offBits = kFileHeaderSize + kInfoHeaderSize;
    QByteArray out;
    out.reserve(offBits + dib->bits.size());
    out += "BM";
    // Worked case: a 10 by 2 bitmap has 40-byte rows and 80 bytes of pixels, so the file size
    // field is 54 + 80 = 134.
    put32(out, offBits + std::uint32_t(dib->bits.size()));
    put16(out, 0);
    put16(out, 0);
    put32(out, offBits);
    put32(out, kInfoHeaderSize);
    put32(out, std::uint32_t(dib->width));
    // A positive height marks bottom-first rows, which is how the copy stores them.
    put32(out, std::uint32_t(dib->height));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // BI_RGB
    put32(out, std::uint32_t(dib->bits.size()));
    // QImage keeps resolution in dots per metre, the same unit as this field, so no conversion is
    // needed.
    put32(out, std::uint32_t(bitmap.dotsPerMeterX()));
    put32(out, std::uint32_t(bitmap.dotsPerMeterY()));
    put32(out, 0);
    put32(out, 0);
    out += dib->bits;
    return out;
}

void saveBitmapAsBmp(const QString& fileName, const QImage& bitmap)
{
    // The bytes are built before the file is opened, so an empty bitmap throws before any file is
    // touched.
    const QByteArray bytes = bmpFileBytes(bitmap);
    OutputFile file(fileName);
    file.openOrThrow();
    writeAll(file.device(), bytes);
    // A throw from openOrThrow or writeAll skips this commit.
    file.commit();
}

} // namespace scrivolt
