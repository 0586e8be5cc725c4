// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/ExportError.h"
#include "export/TiffWriter.h"

#include "TestImages.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace scrivolt;

namespace {

using Entry = std::tuple<int, std::uint32_t, std::uint32_t>; // type, count, value
using Directory = std::map<int, Entry>;                             // by tag

// Reads a little-endian 16-bit value at byte offset at; every file the writer makes starts with
// "II", so no big-endian reader is needed here.
std::uint16_t u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<std::uint16_t>(b.constData() + at);
}

// Same as u16 for 32-bit values such as offsets, counts and the next-directory link.
std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(b.constData() + at);
}

// Parses only the header and the first image file directory of a little-endian TIFF, so tests can
// compare each entry's field type, count and value-or-offset with expected numbers.
struct Tiff {
    QByteArray bytes;
    std::uint32_t ifd = 0;
    int count = 0;
    std::vector<int> tags; // in file order
    Directory entries;

    explicit Tiff(const QByteArray& b)
        : bytes(b)
    {
        // On a short or non-little-endian header, ifd and count stay zero, so the tests'
        // entry-count checks fail instead of a directory being read.
        if (b.size() < 8 || b.left(4) != QByteArray("II\x2a\x00", 4))
            return;
        ifd = u32(b, 4);
        count = u16(b, ifd);
        for (int i = 0; i < count; ++i) {
            // Each directory entry is 12 bytes after the 2-byte entry count: tag, field type,
            // count, then a 4-byte value or offset.
            const qsizetype at = ifd + 2 + 12 * i;
            tags.push_back(u16(b, at));
            // A repeated tag would overwrite its map entry but still appear twice in tags.
            entries[u16(b, at)] = Entry{u16(b, at + 2), u32(b, at + 4), u32(b, at + 8)};
        }
    }
    // Uses map::at, so asking for a tag the file lacks throws and the test fails at that point.
    std::uint32_t value(int tag) const { return std::get<2>(entries.at(tag)); }
};

// The writer fills the buffer's own byte array; tests pass QImages here directly because a
// PageBitmap is built from them implicitly.
QByteArray tiffOf(const PageBitmap& bitmap)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    writeBitmapAsTiff(buffer, bitmap);
    return buffer.data();
}

// Builds an 8-bit indexed image with a palette of colours entries. Pixel (x, y) takes index (x +
// 2y) mod colours, so neighbouring pixels differ. Entry 5, for example, is red 15, green 250, blue
// 35.
QImage indexedImage(int width, int height, int colours)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.append(qRgb(i * 3, 255 - i, i * 7 % 256));
    image.setColorTable(table);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x + 2 * y) % colours));
    }
    return image;
}

// Checks the entries every page shares: one strip holding all rows, compression 1, resolution unit
// 2, a 13-byte Software string, and both resolutions as the rational 877/10. Tags must be
// ascending, the next-directory link must be zero, and the directory must be the last bytes of the
// file.
void expectCommonEntries(const Tiff& tiff, int width, int height, std::uint32_t stripBytes)
{
    EXPECT_EQ(tiff.entries.at(254), (Entry{4, 1, 0}));
    EXPECT_EQ(tiff.entries.at(256), (Entry{3, 1, std::uint32_t(width)}));
    EXPECT_EQ(tiff.entries.at(257), (Entry{3, 1, std::uint32_t(height)}));
    EXPECT_EQ(tiff.entries.at(259), (Entry{3, 1, 1}));
    EXPECT_EQ(tiff.entries.at(278), (Entry{4, 1, std::uint32_t(height)}));
    EXPECT_EQ(tiff.entries.at(279), (Entry{4, 1, stripBytes}));
    EXPECT_EQ(tiff.entries.at(296), (Entry{3, 1, 2}));
    EXPECT_EQ(std::get<1>(tiff.entries.at(305)), 13u);
    for (int tag : {282, 283}) {
        EXPECT_EQ(u32(tiff.bytes, tiff.value(tag)), 877u);
        EXPECT_EQ(u32(tiff.bytes, tiff.value(tag) + 4), 10u);
    }
    EXPECT_EQ(tiff.bytes.mid(tiff.value(305), 13), "Orvane Office");
    EXPECT_TRUE(std::is_sorted(tiff.tags.begin(), tiff.tags.end()));
    EXPECT_EQ(u32(tiff.bytes, tiff.ifd + 2 + 12 * tiff.count), 0u) << "no next directory";
    EXPECT_EQ(tiff.bytes.size(), qsizetype(tiff.ifd) + 2 + 12 * tiff.count + 4) << "the directory ends the file";
}

// Writes the bytes to a temporary file and runs tiffinfo -D on it. A failed ASSERT or the skip
// ends only this helper. The output is searched for "rror" so that "Error" and "error" both count.
void expectTiffinfoAccepts(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.tiff"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const test::ToolRun run = test::runTool(QStringLiteral("tiffinfo"), {QStringLiteral("-D"), path});
    if (!run.found)
        GTEST_SKIP() << "tiffinfo (Debian package libtiff-tools) is not installed: no independent check";
    EXPECT_EQ(run.exitCode, 0) << run.output.constData();
    EXPECT_FALSE(run.output.contains("rror")) << run.output.constData();
}

} // namespace

// Layout for 693 by 950: an 8-byte header, XResolution at 8, YResolution at 16, the three
// BitsPerSample shorts at 24, Software at 30, then pixels at 43 for 693*950*3 = 1975050 bytes. The
// directory starts at 1975093, and its 2 + 15*12 + 4 = 186 bytes end the file at 1975279.
TEST(TiffWriter, PageOf32BitsBecomesA24BitRgbFileWithItsLayout)
{
    const QImage page = test::patternImage(693, 950);
    const QByteArray bytes = tiffOf(page);
    const Tiff tiff(bytes);

    EXPECT_EQ(bytes.size(), 1975279);
    EXPECT_EQ(tiff.ifd, 1975093u);
    ASSERT_EQ(tiff.count, 15);
    expectCommonEntries(tiff, 693, 950, 1975050);
    EXPECT_EQ(tiff.entries.at(258), (Entry{3, 3, 24}));
    EXPECT_EQ(tiff.bytes.mid(24, 6), QByteArray("\x08\x00\x08\x00\x08\x00", 6));
    EXPECT_EQ(tiff.entries.at(262), (Entry{3, 1, 2}));
    EXPECT_EQ(tiff.entries.at(273), (Entry{4, 1, 43}));
    EXPECT_EQ(tiff.entries.at(277), (Entry{3, 1, 3}));
    EXPECT_EQ(tiff.entries.at(282), (Entry{5, 1, 8}));
    EXPECT_EQ(tiff.entries.at(283), (Entry{5, 1, 16}));
    EXPECT_EQ(tiff.entries.at(284), (Entry{3, 1, 1}));
    EXPECT_EQ(tiff.entries.at(305), (Entry{2, 13, 30}));

    // RGB888 stores each pixel as red, green and blue bytes, which is the order the strip is
    // expected to use.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(bytes.mid(43, 3), QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(0)), 3))
        << "red, green, blue of the top-left pixel";
    // Mismatches are collected into one flag so that a failure reports once rather than up to 950
    // times.
    bool rowsMatch = true;
    for (int y = 0; y < 950; ++y)
        rowsMatch &= bytes.mid(43 + y * 693 * 3, 693 * 3) ==
                     QByteArray::fromRawData(reinterpret_cast<const char*>(rgb.constScanLine(y)), 693 * 3);
    EXPECT_TRUE(rowsMatch);
    EXPECT_EQ(tiffOf(rgb), bytes) << "a 24-bit source gives the same file";
    expectTiffinfoAccepts(bytes);
}

// Each case gives bits per sample, source width, the width the writer is expected to store and the
// bytes per stored row. At 4 bits, the 10-pixel source is expected as 8 pixels packed into 4 bytes
// per row.
TEST(TiffWriter, PaletteImagesCarryTheirColourMap)
{
    struct Case {
        int bits;
        int width;
        int writtenWidth;
        int rowBytes;
    };
    for (const Case c : {Case{8, 7, 7, 7}, Case{4, 10, 8, 4}}) {
        SCOPED_TRACE(c.bits);
        const int entries = 1 << c.bits;
        // At 4 bits the palette fills all 16 entries. At 8 bits only 40 of 256 are used, which
        // exercises the padding of the colour map.
        const QImage image = indexedImage(c.width, 3, c.bits == 4 ? 16 : 40);
        const QByteArray bytes = tiffOf(PageBitmap(image, c.bits));
        const Tiff tiff(bytes);
        ASSERT_EQ(tiff.count, 15);
        expectCommonEntries(tiff, c.writtenWidth, 3, std::uint32_t(c.rowBytes * 3));
        EXPECT_EQ(tiff.entries.count(284), 0u);
        EXPECT_EQ(tiff.tags.back(), 320);
        EXPECT_EQ(tiff.entries.at(320), (Entry{3, 3 * entries, 8}));
        EXPECT_EQ(tiff.entries.at(258), (Entry{3, 1, std::uint32_t(c.bits)}));
        EXPECT_EQ(tiff.entries.at(262), (Entry{3, 1, 3}));
        EXPECT_EQ(tiff.entries.at(277), (Entry{3, 1, 1}));
        // The colour map starts at 8 and takes 3 channels times entries times 2 bytes, for example
        // 8 + 6*16 = 104 at 4 bits.
        EXPECT_EQ(tiff.value(282), 8u + 6u * entries) << "resolutions right after the colour map";

        const QRgb c5 = image.color(5);
        // Map entries are 16-bit, so each 8-bit channel is expected scaled by 256: entry 5's red
        // of 15 becomes 3840.
        EXPECT_EQ(u16(bytes, 8 + 2 * 5), qRed(c5) * 256);
        EXPECT_EQ(u16(bytes, 8 + 2 * entries + 2 * 5), qGreen(c5) * 256);
        EXPECT_EQ(u16(bytes, 8 + 4 * entries + 2 * 5), qBlue(c5) * 256);
        if (image.colorCount() < entries) {
            EXPECT_EQ(u16(bytes, 8 + 2 * (entries - 1)), 0) << "unused entries are black";
        }

        const std::uint32_t strip = tiff.value(273);
        EXPECT_EQ(strip, tiff.value(305) + 13);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < c.writtenWidth; ++x) {
                // At 4 bits two pixels share a byte, with the even column in the high nibble.
                const uchar byte = uchar(bytes[strip + y * c.rowBytes + (c.bits == 4 ? x / 2 : x)]);
                const int index = c.bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 0x0F);
                EXPECT_EQ(index, image.pixelIndex(x, y)) << x << "," << y;
            }
        }
        expectTiffinfoAccepts(bytes);
    }
}

// A 13 by 5 mono image has 2 bytes per row, so its 10-byte strip sits at 8, right after the
// header, and XResolution follows at 18. This layout carries no entry 284, which leaves 14
// entries.
TEST(TiffWriter, BilevelImageHasFourteenEntriesAndItsStripFirst)
{
    QImage image(13, 5, QImage::Format_Mono);
    image.fill(0);
    // One set pixel per row, each in a different column, so a shifted or reordered row shows.
    for (int y = 0; y < 5; ++y)
        image.setPixel(y * 2, y, 1);
    const QByteArray bytes = tiffOf(image);
    const Tiff tiff(bytes);
    ASSERT_EQ(tiff.count, 14);
    EXPECT_EQ(u16(bytes, tiff.ifd), 14);
    expectCommonEntries(tiff, 13, 5, 10);
    EXPECT_EQ(tiff.entries.at(273), (Entry{4, 1, 8}));
    EXPECT_EQ(tiff.entries.at(258), (Entry{3, 1, 1}));
    EXPECT_EQ(tiff.entries.at(262), (Entry{3, 1, 1}));
    EXPECT_EQ(tiff.value(282), 18u);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(bytes.mid(8 + 2 * y, 2),
                  QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), 2)) << "row " << y;
    }
    expectTiffinfoAccepts(bytes);
}

// A null image, an RGB16 image and a 40-colour image asked for at 4 bits are all expected to give
// zero bytes. saveBitmapAsTiff still creates an empty file for them; only a path it cannot create
// throws ExportError.
TEST(TiffWriter, BitmapsItCannotWriteGiveAnEmptyFile)
{
    const PageBitmap cases[] = {
        PageBitmap(QImage()),
        PageBitmap(test::patternImage(5, 5, QImage::Format_RGB16)),
        PageBitmap(indexedImage(8, 2, 40), 4),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.tiff"));
    for (const PageBitmap& bitmap : cases) {
        EXPECT_TRUE(tiffOf(bitmap).isEmpty()) << bitmap.bitsPerPixel;
        saveBitmapAsTiff(path, bitmap);
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
    EXPECT_THROW(saveBitmapAsTiff(dir.filePath(QStringLiteral("none/x.tiff")), test::patternImage(2, 2)),
                 ExportError);
}
