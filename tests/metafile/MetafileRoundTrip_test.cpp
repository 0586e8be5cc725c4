// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "document/TextModel.h"
#include "export/EnhancedMetafile.h"
#include "formats/rtf/RtfReader.h"
#include "metafile/MetafilePlayer.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>

namespace scrivolt {
namespace {

// Checks MetafilePlayer against pictures made elsewhere in the program. drawScene paints one fixed
// scene twice, once into an EnhancedMetafile and once straight into an image. The metafile's bytes
// are then played into a second image and compared with the first at chosen points and by the
// share of clearly different pixels. The corpus test reads RTF documents with readRtf and picks
// out their EMF and WMF pictures by character format. It then requires that their image resources
// carry transparency and contain painted pixels.
void drawScene(QPainter& painter)
{
    painter.fillRect(QRect(10, 10, 60, 40), Qt::red);
    painter.setPen(QPen(Qt::blue, 4));
    painter.drawLine(QPoint(0, 100), QPoint(200, 100));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkGreen);
    painter.drawPolygon(QPolygon({QPoint(120, 10), QPoint(190, 10), QPoint(190, 80)}));
    painter.drawEllipse(QRect(20, 120, 60, 60));
    QImage bitmap(4, 4, QImage::Format_RGB32);
    bitmap.fill(Qt::magenta);
    painter.drawImage(QRect(120, 120, 40, 40), bitmap);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(100, 190), QStringLiteral("Scrivolt"));
}

// The share of pixels whose colours differ by more than a little between the two images.
double differingShare(const QImage& a, const QImage& b)
{
    // Sums the absolute red, green and blue differences of each pixel and counts pixels whose sum
    // exceeds 96: one channel off by 97 counts, small blending differences do not. Alpha is
    // ignored, and a's size is used for both images.
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            differing += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green())
                    + std::abs(p.blue() - q.blue())
                > 96;
        }
    return double(differing) / (a.width() * a.height());
}

TEST(MetafileRoundTrip, OurEnhancedMetafilesPlayBackAsDrawn)
{
    EnhancedMetafile emf(200, 200, QStringLiteral("Scrivolt"), QStringLiteral("round trip"));
    {
        // The painter's block ends before emf.data() is read.
        QPainter painter(&emf);
        drawScene(painter);
    }
    QImage expected(200, 200, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        drawScene(painter);
    }
    const MetafilePlayer player(emf.data());
    ASSERT_EQ(player.format(), MetafileFormat::Emf);
    QImage played(200, 200, QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        QPainter painter(&played);
        ASSERT_TRUE(player.play(painter, QRectF(0, 0, 200, 200)));
    }
    // One point inside each shape (the red rectangle, the blue line, the triangle whose diagonal
    // runs y - 10 = x - 120, the ellipse and the magenta bitmap) plus two blank points.
    for (const QPoint p : {QPoint(40, 30), QPoint(100, 100), QPoint(180, 20), QPoint(50, 150), QPoint(140, 140),
                           QPoint(100, 60), QPoint(5, 5)})
        EXPECT_EQ(played.pixelColor(p), expected.pixelColor(p)) << p.x() << "," << p.y();
    // Only edges may differ: the player anti-aliases, and the writer turns ellipses into polygons.
    EXPECT_LT(differingShare(played, expected), 0.04);
    // The text sits on baseline 190 with 24-pixel glyphs, so its ink falls within x 100..199 and y
    // 165..199; more than 100 pixels darker than grey 100 must appear there.
    int textInk = 0;
    for (int y = 165; y < 200; ++y)
        for (int x = 100; x < 200; ++x)
            textInk += qGray(played.pixel(x, y)) < 100;
    EXPECT_GT(textInk, 100);
}

// Metafile pictures of the corpus documents show their drawing, not a framed box.
TEST(MetafileRoundTrip, CorpusPicturesAreDrawn)
{
    int pictures = 0;
    int drawn = 0;
    // Walks every fragment of every block in three corpus documents and keeps those whose picture
    // type is EMF or WMF.
    for (const char* name : {"/richedit/pictures.rtf", "/libreoffice/pictures.rtf",
                             "/public/rtfjs/test_rtf-test-files_wmf_source.rtf"}) {
        QFile file(QStringLiteral(SCRIVOLT_CORPUS) + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QTextDocument document;
        QTextCursor cursor(&document);
        ASSERT_TRUE(readRtf(file.readAll(), cursor)) << name;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!isPicture(format))
                    continue;
                const PictureInfo info = readPicture(format.toImageFormat());
                if (info.type != PictureType::Emf && info.type != PictureType::Wmf)
                    continue;
                // The picture is fetched as the document's image resource under the image format's
                // name.
                const QImage image = document.resource(QTextDocument::ImageResource,
                                                       QUrl(format.toImageFormat().name()))
                                         .value<QImage>();
                ASSERT_FALSE(image.isNull()) << name;
                // A placeholder is opaque; a drawn metafile leaves what it does not paint clear.
                EXPECT_TRUE(image.hasAlphaChannel()) << name;
                int painted = 0;
                // Samples every second pixel each way; one sample with any alpha marks the picture
                // as drawn.
                for (int y = 0; y < image.height(); y += 2)
                    for (int x = 0; x < image.width(); x += 2)
                        painted += qAlpha(image.pixel(x, y)) > 0;
                drawn += painted > 0;
                ++pictures;
            }
        }
    }
    // The corpus holds one empty EMF and two bitmaps stretched onto an empty window.
    EXPECT_GE(pictures, 15);
    EXPECT_GE(drawn, pictures - 3);
}

} // namespace
} // namespace scrivolt
