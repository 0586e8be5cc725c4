// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/TiffWriter.h"

#include "export/DeviceIndependentBits.h"
#include "export/ExportError.h"
#include "export/OutputFile.h"

#include <QIODevice>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace scrivolt {

namespace {

// TIFF field types for the directory entries. An entry's value slot holds the datum itself when it
// fits in four bytes, otherwise the file offset where the data was written: RATIONALs, the
// Software text, three BitsPerSample shorts and the ColorMap all go by offset.
enum : std::uint16_t { tiffAscii = 2, tiffShort = 3, tiffLong = 4, tiffRational = 5 };

constexpr char kSoftware[] = "Orvane Office"; // written without its terminating zero
// The count given in the Software entry, matching exactly the bytes software() writes.
constexpr qsizetype kSoftwareLength = sizeof(kSoftware) - 1;
// One RATIONAL, numerator then denominator, written once for each axis; tag 296 in directory()
// sets its unit.
constexpr std::uint32_t kResolutionNumerator = 877;
constexpr std::uint32_t kResolutionDenominator = 10;

// One 12-byte directory entry. Because the file is little-endian, a SHORT kept in `value` lands in
// the entry's first two bytes, where a reader expects it.
struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t value;
};

// Writes the pieces of one file and keeps the offset each of them lands at.
class TiffFile {
public:
    // Seeks to the stream start so that m_offset, which counts every byte passed through bytes(),
    // equals the stream position. The header is "II" for little-endian, the number 42 the format
    // requires, and a first-directory offset of 8 that directory() later overwrites with the real
    // one.
    explicit TiffFile(QIODevice& stream)
        : m_stream(stream)
    {
        if (!m_stream.seek(0))
            throw ExportError(QStringLiteral("Stream write error. %1").arg(m_stream.errorString()));
        bytes("II", 2);
        u16(42);
        u32(8);
    }

    std::uint32_t offset() const { return m_offset; }

    // Every write goes through here, so m_offset stays the offset of the next byte and can be
    // handed out as a field's location.
    void bytes(const void* data, qsizetype size)
    {
        writeAll(m_stream, static_cast<const char*>(data), size);
        m_offset += std::uint32_t(size);
    }

    void u16(std::uint16_t value)
    {
        const std::uint16_t le = qToLittleEndian(value);
        bytes(&le, 2);
    }

    void u32(std::uint32_t value)
    {
        const std::uint32_t le = qToLittleEndian(value);
        bytes(&le, 4);
    }

    // Writes one 8-byte RATIONAL and returns where it starts, for an entry's value slot; each call
    // writes its own copy.
    std::uint32_t resolution()
    {
        const std::uint32_t at = m_offset;
        u32(kResolutionNumerator);
        u32(kResolutionDenominator);
        return at;
    }

    std::uint32_t software()
    {
        const std::uint32_t at = m_offset;
        bytes(kSoftware, kSoftwareLength);
        return at;
    }

    // The directory at the current position, then the header's pointer to it.
    void directory(const std::vector<Entry>& entries)
    {
        // Layout: a 2-byte entry count, 12 bytes per entry, then a zero next-directory offset,
        // which makes this the only directory. For 15 entries that is 2 + 180 + 4 = 186 bytes.
        const std::uint32_t at = m_offset;
        u16(std::uint16_t(entries.size()));
        for (const Entry& e : entries) {
            u16(e.tag);
            u16(e.type);
            u32(e.count);
            u32(e.value);
        }
        u32(0);
        // Patches the header's first-directory field at byte 4; the entries must already be in
        // ascending tag order, as the writers build them.
        if (!m_stream.seek(4))
            throw ExportError(QStringLiteral("Stream write error. %1").arg(m_stream.errorString()));
        u32(at);
    }

private:
    QIODevice& m_stream;
    std::uint32_t m_offset = 0;
};

// The entries every kind shares, in tag order around the kind's own ones.
std::vector<Entry> directory(const DeviceIndependentBits& dib, int width, std::uint32_t bitsPerSample,
                             std::uint32_t samples, std::uint16_t photometric, std::uint32_t strip,
                             std::uint32_t stripBytes, std::uint32_t xResolution, std::uint32_t yResolution,
                             std::uint32_t software)
{
    // Tag order is ascending. 259 = 1 means no compression, 278 equal to the height puts every row
    // in one strip, and 296 = 2 gives the resolution in inches. 258 takes `samples` as its count,
    // so RGB points at three shorts while palette and bilevel store one inline.
    return {
        {254, tiffLong, 1, 0},
        {256, tiffShort, 1, std::uint32_t(width)},
        {257, tiffShort, 1, std::uint32_t(dib.height)},
        {258, tiffShort, samples, bitsPerSample},
        {259, tiffShort, 1, 1},
        {262, tiffShort, 1, photometric},
        {273, tiffLong, 1, strip},
        {277, tiffShort, 1, samples},
        {278, tiffLong, 1, std::uint32_t(dib.height)},
        {279, tiffLong, 1, stripBytes},
        {282, tiffRational, 1, xResolution},
        {283, tiffRational, 1, yResolution},
        {296, tiffShort, 1, 2},
        {305, tiffAscii, std::uint32_t(kSoftwareLength), software},
    };
}

// Rows from the top of the picture down, `bytesPerRow` of each, without the padding.
void writeRowsTopFirst(TiffFile& file, const DeviceIndependentBits& dib, qsizetype bytesPerRow)
{
    // row(y) counts from the bottom, so height 3 writes rows 2, 1, 0 in that order.
    for (int y = dib.height - 1; y >= 0; --y)
        file.bytes(dib.row(y), bytesPerRow);
}

void writeRgb(TiffFile& file, DeviceIndependentBits& dib)
{
    // The data blocks are written before the directory so their offsets are known when the entries
    // are built; the three 8s are the array entry 258 points at.
    const std::uint32_t xResolution = file.resolution();
    const std::uint32_t yResolution = file.resolution();
    const std::uint32_t bitsPerSample = file.offset();
    for (int i = 0; i < 3; ++i)
        file.u16(8);
    const std::uint32_t software = file.software();
    const std::uint32_t strip = file.offset();

    // Blue-green-red to red-green-blue in place, 32-bit pixels packed to 3 bytes.
    const int step = dib.bitsPerPixel / 8;
    // step is 4 for 32-bit and 3 for 24-bit pixels. Writing at x*3 never overtakes the read at
    // x*step, so rows repack in place: with step 4, pixel 2 is read from bytes 8..10 and written
    // to 6..8.
    for (int y = 0; y < dib.height; ++y) {
        uchar* row = dib.row(y);
        for (int x = 0; x < dib.width; ++x) {
            const uchar blue = row[x * step];
            const uchar green = row[x * step + 1];
            const uchar red = row[x * step + 2];
            row[x * 3] = red;
            row[x * 3 + 1] = green;
            row[x * 3 + 2] = blue;
        }
    }
    // Only width*3 bytes of each row go out, leaving the padding and any bytes freed by repacking
    // behind.
    const qsizetype rowBytes = qsizetype(dib.width) * 3;
    writeRowsTopFirst(file, dib, rowBytes);

    std::vector<Entry> entries = directory(dib, dib.width, bitsPerSample, 3, 2, strip,
                                           std::uint32_t(rowBytes * dib.height), xResolution, yResolution,
                                           software);
    // Index 12 is tag 296 in the shared list, so 284 (value 1: samples interleaved) lands between
    // 283 and 296 and the order stays ascending.
    entries.insert(entries.begin() + 12, Entry{284, tiffShort, 1, 1});
    file.directory(entries);
}

void writePalette(TiffFile& file, const DeviceIndependentBits& dib)
{
    const int bits = dib.bitsPerPixel;
    // A 4-bit width is cut down to a multiple of 4 and the row to half that many bytes: width 10
    // gives 8 pixels and 4 bytes. The width entry carries the reduced value.
    const int width = bits == 4 ? dib.width / 4 * 4 : dib.width;
    const qsizetype rowBytes = bits == 4 ? width / 2 : width;

    const std::uint32_t colorMap = file.offset();
    // The map holds every red, then every green, then every blue as 16-bit values. Shifts 16, 8
    // and 0 pick those channels out of the QRgb, and << 8 turns 0xFF into 0xFF00.
    for (int shift : {16, 8, 0}) {
        for (QRgb colour : dib.colorTable)
            file.u16(std::uint16_t(((colour >> shift) & 0xFF) << 8));
    }
    const std::uint32_t xResolution = file.resolution();
    const std::uint32_t yResolution = file.resolution();
    const std::uint32_t software = file.software();
    const std::uint32_t strip = file.offset();
    writeRowsTopFirst(file, dib, rowBytes);

    std::vector<Entry> entries = directory(dib, width, std::uint32_t(bits), 1, 3, strip,
                                           std::uint32_t(rowBytes * dib.height), xResolution, yResolution,
                                           software);
    // 320 is the highest tag, so appending keeps the order; the photometric value 3 passed above
    // marks a palette image.
    entries.push_back({320, tiffShort, std::uint32_t(3 * dib.colorTable.size()), colorMap});
    file.directory(entries);
}

void writeBilevel(TiffFile& file, const DeviceIndependentBits& dib)
{
    // One bit per pixel rounded up to whole bytes: width 10 needs 2 bytes per row. Photometric 1
    // makes 0 black.
    const qsizetype rowBytes = (qsizetype(dib.width) + 7) / 8;
    const std::uint32_t strip = file.offset();
    writeRowsTopFirst(file, dib, rowBytes);
    const std::uint32_t xResolution = file.resolution();
    const std::uint32_t yResolution = file.resolution();
    const std::uint32_t software = file.software();
    file.directory(directory(dib, dib.width, 1, 1, 1, strip, std::uint32_t(rowBytes * dib.height), xResolution,
                             yResolution, software));
}

} // namespace

void writeBitmapAsTiff(QIODevice& stream, const PageBitmap& bitmap)
{
    // Any other depth, or a bitmap for which deviceIndependentBits gives nothing, returns before a
    // byte is written.
    const int bits = bitmap.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return;
    std::optional<DeviceIndependentBits> dib = deviceIndependentBits(bitmap.image, bits);
    if (!dib)
        return;
    // Width and length are SHORT values.
    if (dib->width > 0xFFFF || dib->height > 0xFFFF)
        throw ExportError(QStringLiteral("A TIFF page cannot be larger than 65535 pixels either way."));
    TiffFile file(stream);
    // 24 and 32 bits both end in writeRgb, which packs them to three samples.
    if (bits == 1)
        writeBilevel(file, *dib);
    else if (bits <= 8)
        writePalette(file, *dib);
    else
        writeRgb(file, *dib);
}

void saveBitmapAsTiff(const QString& fileName, const PageBitmap& bitmap)
{
    // commit is reached only when writing finished; an ExportError from writeBitmapAsTiff leaves
    // without it.
    OutputFile file(fileName);
    file.openOrThrow();
    writeBitmapAsTiff(file.device(), bitmap);
    file.commit();
}

} // namespace scrivolt
