// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSize>
#include <QtEndian>

namespace scrivolt {

namespace {

constexpr quint32 placeableKey = 0x9AC6CDD7;
constexpr quint32 emfSignature = 0x464D4520; // " EMF"

// Reads at a byte offset with no bounds check; emfSize and wmfSize test the data's size before
// each read.
qint32 readInt32(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<qint32>(data.constData() + at);
}

qint16 readInt16(const QByteArray& data, qsizetype at)
{
    return qFromLittleEndian<qint16>(data.constData() + at);
}

// Hundredths of a millimetre to twips, 2540 to the inch against 1440: 2540 becomes 1440, and 21000
// (21 cm) becomes 11905, the fraction dropped.
int hundredthsMmToTwips(qint64 value)
{
    return int(value * 1440 / 2540);
}

QSize emfSize(const QByteArray& data)
{
    // ENHMETAHEADER: type 1, its own size, bounds, then the frame in 0.01 mm at 24..40
    // and the signature at 40; the header size and the file size must agree with the bytes.
    if (data.size() < 88 || readInt32(data, 0) != 1 || quint32(readInt32(data, 40)) != emfSignature)
        return {};
    const qint32 headerSize = readInt32(data, 4);
    const qint32 fileSize = readInt32(data, 48);
    if (headerSize < 88 || headerSize > data.size() || fileSize < headerSize || fileSize > data.size())
        return {};
    // The frame's right minus left and bottom minus top, taken in 64 bits so extreme values cannot
    // overflow; a side above 10,000,000 hundredths is refused.
    const qint64 width = qint64(readInt32(data, 32)) - readInt32(data, 24);
    const qint64 height = qint64(readInt32(data, 36)) - readInt32(data, 28);
    if (width <= 0 || height <= 0 || width > 10'000'000 || height > 10'000'000)
        return {};
    return {hundredthsMmToTwips(width), hundredthsMmToTwips(height)};
}

QSize wmfSize(const QByteArray& data)
{
    qsizetype header = 0;
    QSize size(1440, 1440); // a metafile without placement has no size of its own
    // A placeable header puts 22 bytes before the METAHEADER and gives the bounding box in units
    // at 6..12 and the units per inch at 14; 0..1000 at 1000 per inch gives 1440 twips.
    if (data.size() >= 22 && quint32(readInt32(data, 0)) == placeableKey) {
        const qint64 width = qint64(readInt16(data, 10)) - readInt16(data, 6);
        const qint64 height = qint64(readInt16(data, 12)) - readInt16(data, 8);
        const qint64 unitsPerInch = qFromLittleEndian<quint16>(data.constData() + 14);
        if (width <= 0 || height <= 0 || unitsPerInch == 0)
            return {};
        size = QSize(int(width * 1440 / unitsPerInch), int(height * 1440 / unitsPerInch));
        header = 22;
    }
    // METAHEADER: type 1 (memory) or 2 (disk), header size 9 words, then the size in words.
    if (data.size() < header + 18)
        return {};
    const quint16 type = qFromLittleEndian<quint16>(data.constData() + header);
    const quint16 headerWords = qFromLittleEndian<quint16>(data.constData() + header + 2);
    const qint64 words = qFromLittleEndian<quint32>(data.constData() + header + 6);
    // The stated size in words counts the header, so fewer than 9 is unsound, and it must fit in
    // the bytes after any placeable header.
    if ((type != 1 && type != 2) || headerWords != 9 || words < 9 || header + words * 2 > data.size())
        return {};
    return size;
}

} // namespace

// Other types have no header to check and give an empty size.
QSize metafileSizeTwips(PictureType type, const QByteArray& data)
{
    if (type == PictureType::Emf)
        return emfSize(data);
    if (type == PictureType::Wmf)
        return wmfSize(data);
    return {};
}

PictureFile pictureFromBytes(const QString& extension, const QByteArray& bytes)
{
    const QString ext = extension.toLower();
    PictureFile picture;
    picture.data = bytes;
    // Metafiles keep their bytes and take their size from the header; no pixels are drawn here.
    if (ext == u"emf" || ext == u"wmf") {
        picture.type = ext == u"emf" ? PictureType::Emf : PictureType::Wmf;
        const QSize size = metafileSizeTwips(picture.type, bytes);
        if (!size.isValid())
            throw PictureError(QStringLiteral("Invalid metafile"));
        picture.widthTwips = size.width();
        picture.heightTwips = size.height();
        return picture;
    }
    const char* decoder = nullptr;
    if (ext == u"bmp") {
        picture.type = PictureType::Bmp;
        decoder = "bmp";
    } else if (ext == u"jpg" || ext == u"jpeg") {
        picture.type = PictureType::Jpeg;
        decoder = "jpeg";
    } else if (ext == u"png") {
        // PNG and GIF keep the default type Png.
        decoder = "png";
    } else if (ext == u"gif") {
        decoder = "gif";
    } else {
        throw PictureError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
    }
    // QBuffer needs a modifiable array, so the reader works on a copy.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, decoder);
    const QSize size = reader.size();
    // The header's size is checked at four bytes a pixel before decoding: 2000 by 1500 counts as
    // 12,000,000 bytes.
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > kMaxDecodedPictureBytes)
        throw PictureError(QStringLiteral("Bitmap image is not valid"));
    QImage image;
    // The full read proves that the bitmap decodes; the image itself is used only for GIF.
    if (!reader.read(&image))
        throw PictureError(QStringLiteral("Bitmap image is not valid"));
    if (ext == u"gif") {
        // RTF has no GIF picture; its first frame is kept losslessly as PNG.
        QBuffer png(&picture.data);
        picture.data.clear();
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
    }
    return picture;
}

PictureFile loadPictureFile(const QString& path)
{
    const QString extension = QFileInfo(path).suffix();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    // The file's size is checked against the same limit before readAll, so an oversize file is
    // refused before its bytes are read.
    if (file.size() > kMaxDecodedPictureBytes)
        throw PictureError(QStringLiteral("Bitmap image is not valid"));
    return pictureFromBytes(extension, file.readAll());
}

} // namespace scrivolt
