// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/PictureFile.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace scrivolt {
namespace {

// Writes value as four little-endian bytes at offset at; the caller must have sized data so that
// at + 4 fits.
void put32(QByteArray& data, qsizetype at, qint32 value)
{
    qToLittleEndian<qint32>(value, data.data() + at);
}

void put16(QByteArray& data, qsizetype at, qint16 value)
{
    qToLittleEndian<qint16>(value, data.data() + at);
}

// A header record framed 2540 x 1270 hundredths of a millimetre, and the end record.
QByteArray smallEmf()
{
    // An 88-byte header record followed by a 20-byte end record, so offset 48 holds the whole size
    // of 108 bytes, a field the refusal test later inflates.
    QByteArray data(88 + 20, '\0');
    put32(data, 0, 1);
    put32(data, 4, 88);
    // 2540 hundredths of a millimetre make one inch, which the table below expects as 1440 twips;
    // 1270 gives 720.
    put32(data, 32, 2540); // frame right
    put32(data, 36, 1270); // frame bottom
    put32(data, 40, 0x464D4520);
    put32(data, 44, 0x10000);
    put32(data, 48, int(data.size()));
    put32(data, 52, 2);
    put32(data, 88, 14);
    put32(data, 92, 20);
    return data;
}

// A placeable metafile of 2 x 1 inches at 1440 units per inch, with only its end record.
QByteArray smallWmf()
{
    // A 22-byte placeable header, an 18-byte metafile header and a 6-byte end record.
    QByteArray data(22 + 18 + 6, '\0');
    put32(data, 0, qint32(0x9AC6CDD7));
    // The frame is 2880 by 1440 units; at the 1440 units per inch set next, that is 2 by 1 inches,
    // or 2880 by 1440 twips.
    put16(data, 10, 2880);
    put16(data, 12, 1440);
    put16(data, 14, 1440);
    put16(data, 22, 1);
    put16(data, 24, 9);
    put16(data, 26, 0x300);
    // The metafile's size is counted in 16-bit words: (18 + 6) / 2 = 12.
    put32(data, 28, (18 + 6) / 2);
    put16(data, 40, 3);
    return data;
}

// Saves a 3 x 2 red image through Qt's writer for format, so each raster case hands the reader
// real file bytes.
QByteArray encoded(const char* format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PictureFile, KeepsTheFileBytesOfEachKindAndTakesMetafileSizesFromTheirHeaders)
{
    struct Case {
        const char* extension;
        QByteArray bytes;
        PictureType type;
        int widthTwips;
        int heightTwips;
    };
    const Case cases[] = {
        {"bmp", encoded("BMP"), PictureType::Bmp, 0, 0},
        {"PNG", encoded("PNG"), PictureType::Png, 0, 0},
        {"jpg", encoded("JPEG"), PictureType::Jpeg, 0, 0},
        {"jpeg", encoded("JPEG"), PictureType::Jpeg, 0, 0},
        {"emf", smallEmf(), PictureType::Emf, 1440, 720},
        {"wmf", smallWmf(), PictureType::Wmf, 2880, 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // The bytes must come back unchanged; raster kinds expect no size, and the upper-case PNG
        // extension must still be recognised.
        const PictureFile picture = pictureFromBytes(QString::fromLatin1(c.extension), c.bytes);
        EXPECT_EQ(picture.type, c.type);
        EXPECT_EQ(picture.data, c.bytes);
        EXPECT_EQ(picture.widthTwips, c.widthTwips);
        EXPECT_EQ(picture.heightTwips, c.heightTwips);
    }
}

TEST(PictureFile, GifBecomesAnEqualPng)
{
    // One red pixel (Qt writes no GIF, so the fixture is spelled out).
    const QByteArray gif = QByteArray::fromHex("474946383961010001008000"
                                               "00ff0000000000"
                                               "2c00000000010001000002024401003b");
    const PictureFile picture = pictureFromBytes(QStringLiteral("gif"), gif);
    EXPECT_EQ(picture.type, PictureType::Png);
    // The converted picture must decode as PNG to the same single red pixel.
    const QImage image = QImage::fromData(picture.data, "PNG");
    ASSERT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
}

TEST(PictureFile, RefusesUnknownKindsDamagedPicturesAndMetafilesThatClaimMoreThanTheyHold)
{
    QByteArray lyingEmf = smallEmf();
    put32(lyingEmf, 48, 1 << 20); // file size beyond the bytes
    QByteArray lyingHeaderEmf = smallEmf();
    // The header record claims 4096 bytes while the file holds 108.
    put32(lyingHeaderEmf, 4, 4096);
    QByteArray lyingWmf = smallWmf();
    // The size in words now far exceeds the 46 bytes present.
    put32(lyingWmf, 28, 1 << 20);
    QByteArray noSizeWmf = smallWmf();
    // With no units per inch, no size in twips can be derived.
    put16(noSizeWmf, 14, 0);
    // The last case hands WMF bytes to the EMF reader, so the extension decides which header is
    // checked.
    const std::pair<const char*, QByteArray> cases[] = {
        {"txt", QByteArray("hello")},
        {"png", encoded("JPEG").left(0)},
        {"png", encoded("PNG").left(20)},
        {"bmp", QByteArray("BM garbage")},
        {"emf", smallEmf().left(60)},
        {"emf", lyingEmf},
        {"emf", lyingHeaderEmf},
        {"wmf", smallWmf().left(30)},
        {"wmf", lyingWmf},
        {"wmf", noSizeWmf},
        {"emf", smallWmf()},
    };
    for (const auto& [extension, bytes] : cases) {
        SCOPED_TRACE(extension);
        EXPECT_THROW(pictureFromBytes(QString::fromLatin1(extension), bytes), PictureError);
    }
}

TEST(PictureFile, UnreadableFileAndMissingExtensionAreErrors)
{
    // The first path names a folder that does not exist; in the second the only dot is in the
    // folder's name, so the file itself has no extension.
    EXPECT_THROW(loadPictureFile(QStringLiteral("/nonexistent/folder/picture.png")), PictureError);
    EXPECT_THROW(loadPictureFile(QStringLiteral("/nonexistent.d/picture")), PictureError);
}

} // namespace
} // namespace scrivolt
