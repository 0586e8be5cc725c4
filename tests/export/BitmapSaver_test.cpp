// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/BmpSaver.h"
#include "export/ExportError.h"
#include "export/JpegSaver.h"

#include "TestImages.h"
#include "TestSupport.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace scrivolt;

// Fields are read little-endian at BMP offsets: a 14-byte file header plus a 40-byte info header
// put the pixel data at 54.
TEST(BmpSaver, WritesAnUncompressed32BitBitmapFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.bmp"));
    const QImage page = test::patternImage(37, 11);
    saveBitmapAsBmp(path, page);

    const QByteArray b = test::readFile(path);
    const auto u32 = [&](int at) { return qFromLittleEndian<std::uint32_t>(b.constData() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<std::uint16_t>(b.constData() + at); };
    EXPECT_EQ(b.left(2), "BM");
    EXPECT_EQ(u32(2), std::uint32_t(b.size()));
    EXPECT_EQ(u32(10), 54u);
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 37u);
    EXPECT_EQ(u32(22), 11u) << "positive height: rows bottom first";
    EXPECT_EQ(u16(28), 32);
    EXPECT_EQ(u32(30), 0u) << "no compression";
    // 37 pixels at 4 bytes make 148 bytes per row, already a multiple of 4, so 11 rows add 1628
    // bytes with no padding.
    EXPECT_EQ(b.size(), 54 + 37 * 4 * 11);
    // With rows stored bottom first, the first pixel in the data is the image's bottom-left one,
    // at y = 10.
    const QRgb bottomLeft = page.pixel(0, 10);
    const char pixel[] = {char(qBlue(bottomLeft)), char(qGreen(bottomLeft)), char(qRed(bottomLeft)), 0};
    EXPECT_EQ(b.mid(54, 4), QByteArray(pixel, 4)) << "blue, green, red, reserved";
    // Decoding the file back must reproduce the source image exactly.
    EXPECT_TRUE(QImage(path).convertToFormat(QImage::Format_RGB32) == page);
}

TEST(JpegSaver, WritesABaselineJpegAtQualityHundred)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.jpg"));
    // Flat 16 x 16 blocks of distinct colours, so that chroma subsampling loses nothing
    // and every difference is the codec's rounding.
    QImage page(64, 48, QImage::Format_RGB888);
    // Each 16-pixel block takes its colour from its block column and row. For example, block
    // column 1, row 2 is qRgb(80, 240, 255 - 60 - 40 = 155).
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x)
            page.setPixel(x, y, qRgb(x / 16 * 80, y / 16 * 120, 255 - x / 16 * 60 - y / 16 * 20));
    }
    saveBitmapAsJpeg(path, page);

    const QByteArray b = test::readFile(path);
    // The checks are that the file starts with the start-of-image marker, has a baseline frame
    // marker and has no progressive frame marker.
    EXPECT_TRUE(b.startsWith("\xFF\xD8"));
    EXPECT_TRUE(b.contains("\xFF\xC0")) << "baseline frame";
    EXPECT_FALSE(b.contains("\xFF\xC2")) << "not progressive";
    // The 64 table entries begin five bytes after the table marker: two marker bytes, a two-byte
    // length, then one precision and table-id byte.
    const qsizetype dqt = b.indexOf("\xFF\xDB");
    ASSERT_GT(dqt, 0);
    EXPECT_EQ(b.mid(dqt + 5, 64), QByteArray(64, '\x01')) << "quality 100: every quantiser 1";

    const QImage read = QImage(path).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(read.size(), page.size());
    EXPECT_FALSE(read.isGrayscale());
    int worst = 0;
    // Block interiors only: the decoder's chroma upsampling blends across block edges.
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Only offsets 4 to 11 inside each 16-pixel block are compared, and a difference of at
            // most 3 per channel is allowed.
            if (x % 16 < 4 || x % 16 > 11 || y % 16 < 4 || y % 16 > 11)
                continue;
            const QRgb a = page.pixel(x, y), c = read.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(c)), std::abs(qGreen(a) - qGreen(c)),
                              std::abs(qBlue(a) - qBlue(c))});
        }
    }
    EXPECT_LE(worst, 3);

    const test::ToolRun djpeg = test::runTool(QStringLiteral("djpeg"), {QStringLiteral("-outfile"),
                                                                         QStringLiteral("/dev/null"), path});
    // Without the external decoder the pixel checks above still count, and only the independent
    // decode is skipped.
    if (!djpeg.found)
        GTEST_SKIP() << "djpeg (Debian package libjpeg-turbo-progs) is not installed: no independent check";
    EXPECT_EQ(djpeg.exitCode, 0) << djpeg.output.constData();
}

// Saving into a missing folder, or saving a null QImage over an existing file, must throw
// ExportError and leave the existing file's bytes as they were.
TEST(BitmapSavers, FailuresThrowAndKeepTheEarlierFile)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none/page"));
    EXPECT_THROW(saveBitmapAsBmp(missing + ".bmp", test::patternImage(2, 2)), ExportError);
    EXPECT_THROW(saveBitmapAsJpeg(missing + ".jpg", test::patternImage(2, 2)), ExportError);

    const QString kept = dir.filePath(QStringLiteral("kept"));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();
    EXPECT_THROW(saveBitmapAsBmp(kept, QImage()), ExportError);
    EXPECT_THROW(saveBitmapAsJpeg(kept, QImage()), ExportError);
    EXPECT_EQ(test::readFile(kept), "earlier");
}
