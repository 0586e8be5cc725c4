// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/ExportError.h"
#include "export/PngWriter.h"

#include "TestImages.h"
#include "TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace scrivolt;

namespace {

// The decimal value is the packed colour 0xF7F7F7, which the comparisons below use.
constexpr std::uint32_t kPageTransparent = 16250871; // RGB(247, 247, 247)

// A page: the pattern, with a block of the transparent colour and pixels one step
// away from it, which must stay opaque.
QImage pageWithBackground()
{
    QImage image = test::patternImage(693, 950);
    // A 100 by 100 block, x 50 to 149 and y 100 to 199, in the transparent colour.
    for (int y = 100; y < 200; ++y) {
        for (int x = 50; x < 150; ++x)
            image.setPixel(x, y, qRgb(247, 247, 247));
    }
    // Three pixels that each miss the colour by one step in a different channel: each must stay
    // opaque.
    image.setPixel(0, 0, qRgb(247, 247, 246));
    image.setPixel(1, 0, qRgb(246, 247, 247));
    image.setPixel(2, 0, qRgb(247, 246, 247));
    return image;
}

int colourType(const QByteArray& png)
{
    // The PNG signature takes 8 bytes and the chunk length 4, so the type sits at 12 to 15; IHDR's
    // data then holds width and height at 16 to 23, the bit depth at 24 and the colour type at 25.
    // Anything shorter or not IHDR gives -1.
    return png.size() > 25 && png.mid(12, 4) == "IHDR" ? uchar(png[25]) : -1;
}

} // namespace

TEST(PngWriter, TransparentColourMakesOnlyExactMatchesTransparent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.png"));
    const QImage page = pageWithBackground();
    saveBitmapAsPng(path, page, kPageTransparent);

    const QByteArray bytes = test::readFile(path);
    // Colour type 6 is RGB with alpha, needed once any pixel is transparent.
    EXPECT_EQ(colourType(bytes), 6);
    EXPECT_EQ(uchar(bytes[24]), 8) << "bit depth";
    const qsizetype text = bytes.indexOf("tEXtSoftware\0PngUnit ");
    EXPECT_GT(text, 0);
    EXPECT_LT(text, bytes.indexOf("IDAT")) << "the text chunk comes before the image data";

    const QImage read(path);
    ASSERT_EQ(read.size(), QSize(693, 950));
    ASSERT_TRUE(read.hasAlphaChannel());
    // Mismatches are counted instead of reported one by one, so a wrong result fails with one
    // figure rather than many messages.
    int wrong = 0;
    for (int y = 0; y < 950; ++y) {
        for (int x = 0; x < 693; ++x) {
            const QRgb in = page.pixel(x, y);
            const QRgb out = read.pixel(x, y);
            const bool transparent = (in & 0xFFFFFF) == 0xF7F7F7;
            // Exactly 0xF7F7F7 must read back with alpha 0; every other pixel must be fully opaque
            // with its colour unchanged.
            if (qAlpha(out) != (transparent ? 0 : 255) || (!transparent && (out & 0xFFFFFF) != (in & 0xFFFFFF)))
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PngWriter, NoColourGivesRgbWithTheTopRowFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.png"));
    const QImage page = pageWithBackground().convertToFormat(QImage::Format_RGB888);
    saveBitmapAsPng(path, page, pngNoTransparentColor);

    // Colour type 2 is RGB without alpha.
    EXPECT_EQ(colourType(test::readFile(path)), 2);
    const QImage read = QImage(path).convertToFormat(QImage::Format_RGB888);
    EXPECT_FALSE(QImage(path).hasAlphaChannel());
    // Whole-image equality also checks the row order, since a file written bottom row first reads
    // back upside down.
    EXPECT_TRUE(read == page);
}

TEST(PngWriter, FailuresAreReportedAndLeaveNoFileBehind)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/page.png"));
    try {
        saveBitmapAsPng(missing, test::patternImage(4, 4), kPageTransparent);
        FAIL() << "no error";
    } catch (const ExportError& e) {
        // The message carries the path as given.
        EXPECT_EQ(e.message(), "Error Opening File " + missing + "!");
    }

    // libpng refuses a picture of no pixels; the earlier file of that name survives.
    const QString existing = dir.filePath(QStringLiteral("kept.png"));
    saveBitmapAsPng(existing, test::patternImage(4, 4), kPageTransparent);
    const QByteArray before = test::readFile(existing);
    try {
        saveBitmapAsPng(existing, QImage(), kPageTransparent);
        FAIL() << "no error";
    } catch (const ExportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Error Writing PNG File!"));
    }
    // The failed write leaves the earlier file as it was.
    EXPECT_EQ(test::readFile(existing), before);
    // Only the kept file is in the folder: no temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.png")});
}
