// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "MetafileBuilders.h"

#include "metafile/MetafilePlayer.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

namespace scrivolt {
namespace {

using test::EmfBuilder;
using test::rgb;
using test::WmfBuilder;

// Plays hand-built EMF and WMF records through MetafilePlayer into white images, then checks
// single pixels or counts dark pixels where each record should or should not have drawn. With
// EmfBuilder's default frame, one EMF logical unit is one pixel of the 100 x 100 image. With the
// default 1000-unit placeable box, ten WMF units make one pixel. So every expected coordinate
// follows from the record parameters by simple division. The EMF tests start from redBrush and the
// WMF tests from wmfRedBrush, so shapes fill red without an outline unless a test selects
// something else. The last tests feed invalid, lying, truncated and damaged bytes, and require
// only that nothing after a bad record is drawn and that playing returns.
enum : quint32 {
    emrSetWindowExtEx = 9,
    emrSetWindowOrgEx = 10,
    emrSetViewportExtEx = 11,
    emrSetMapMode = 17,
    emrSetBkMode = 18,
    emrSetTextColor = 24,
    emrMoveToEx = 27,
    emrIntersectClipRect = 30,
    emrSaveDc = 33,
    emrRestoreDc = 34,
    emrSetWorldTransform = 35,
    emrSelectObject = 37,
    emrCreatePen = 38,
    emrCreateBrushIndirect = 39,
    emrEllipse = 42,
    emrRectangle = 43,
    emrLineTo = 54,
    emrSetDiBitsToDevice = 80,
    emrStretchDiBits = 81,
    emrExtCreateFontIndirectW = 82,
    emrExtTextOutW = 84,
    emrPolygon16 = 86,
    emrPolyPolygon16 = 91,
};

// Passed to select-object in place of a slot number; as a positive qint64 it fits record's
// parameter list and is written as its 32-bit pattern.
constexpr qint64 nullPen = 0x80000008;

// Plays the whole picture into a white ARGB image the size of the target rectangle. A false return
// from play counts as a test failure, but the image is still returned, so the pixel checks run
// either way.
QImage render(const QByteArray& data, QSize size = {100, 100})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(MetafilePlayer(data).play(painter, QRectF(QPointF(0, 0), QSizeF(size))));
    return image;
}

// Tests compare this colour exactly with pure colours, so they sample points well inside shapes,
// away from anti-aliased edges.
QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// A red solid brush in slot 1, selected, without an outline.
EmfBuilder redBrush()
{
    // The brush parameters are slot 1, style 0, the colour and a trailing 0; callers receive this
    // builder holding three records and append to it.
    EmfBuilder emf;
    emf.record(emrCreateBrushIndirect, {1, 0, rgb(255, 0, 0), 0}).record(emrSelectObject, {1});
    emf.record(emrSelectObject, {nullPen});
    return emf;
}

int darkPixels(const QImage& image, const QRect& area)
{
    // Counts pixels with a grey level below 128, both edges included, because QRect's right and
    // bottom are its last column and row: QRect(10, 20, 80, 30) covers x 10 to 89 and y 20 to 49.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

TEST(EmfPlayer, DrawsFilledShapesAndLines)
{
    EmfBuilder emf = redBrush();
    emf.record(emrRectangle, {10, 10, 40, 40});
    // Blue pen of width 5 in slot 2. From here the polygon and the ellipse also get this outline,
    // so their samples sit at least 5 units inside their edges. The line along y = 80 makes (50,
    // 80) blue and leaves y = 90 white.
    emf.record(emrCreatePen, {2, 0, 5, 0, rgb(0, 0, 255)}).record(emrSelectObject, {2});
    emf.record(emrMoveToEx, {0, 80}).record(emrLineTo, {100, 80});
    // A 16-bit polygon and an ellipse with the same brush.
    QByteArray polygon;
    // Polygon16 body: a zero bounds rectangle, the point count, then 16-bit x, y pairs. The
    // corners (60,10), (90,10) and (90,40) give the diagonal y = x - 50, so (85,15) lies inside
    // and (65,35) lies outside.
    for (int v : {0, 0, 0, 0})
        test::put32(polygon, quint32(v));
    test::put32(polygon, 3);
    for (int v : {60, 10, 90, 10, 90, 40})
        test::put16(polygon, quint16(v));
    emf.raw(emrPolygon16, polygon);
    // Bounded by 10..30 by 50..70, so the centre (20, 60) is filled red.
    emf.record(emrEllipse, {10, 50, 30, 70});
    const QImage image = render(emf.bytes());
    EXPECT_EQ(at(image, 25, 25), QColor(Qt::red));
    EXPECT_EQ(at(image, 50, 25), QColor(Qt::white));
    EXPECT_EQ(at(image, 50, 80), QColor(Qt::blue));
    EXPECT_EQ(at(image, 50, 90), QColor(Qt::white));
    EXPECT_EQ(at(image, 85, 15), QColor(Qt::red));
    EXPECT_EQ(at(image, 65, 35), QColor(Qt::white)); // outside the triangle's diagonal
    EXPECT_EQ(at(image, 20, 60), QColor(Qt::red));
    EXPECT_EQ(at(image, 9, 49), QColor(Qt::white)); // beyond the ellipse's outline, in its box
}

TEST(EmfPlayer, PolyPolygonFillsEachPart)
{
    EmfBuilder emf = redBrush();
    QByteArray body;
    // Bounds, then 2 polygons holding 8 points in all, then each polygon's count (4 and 4) and the
    // points. These are two squares, 0..20 and 50..70, which leave (35, 35) between them white.
    for (int v : {0, 0, 0, 0, 2, 8})
        test::put32(body, quint32(v));
    test::put32(body, 4);
    test::put32(body, 4);
    for (int v : {0, 0, 20, 0, 20, 20, 0, 20, 50, 50, 70, 50, 70, 70, 50, 70})
        test::put16(body, quint16(v));
    emf.raw(emrPolyPolygon16, body);
    const QImage image = render(emf.bytes());
    EXPECT_EQ(at(image, 10, 10), QColor(Qt::red));
    EXPECT_EQ(at(image, 60, 60), QColor(Qt::red));
    EXPECT_EQ(at(image, 35, 35), QColor(Qt::white));
}

TEST(EmfPlayer, DrawsTextWithItsFont)
{
    EmfBuilder emf;
    QByteArray font;
    // Slot 3, then a LOGFONT layout: height -30, three zeros, weight 700, eight single-byte
    // fields, and a 32-unit UTF-16 face name padded with zeros.
    test::put32(font, 3);
    for (int v : {-30, 0, 0, 0, 700})
        test::put32(font, quint32(v));
    font.append(QByteArray(8, '\0'));
    const QString face = QStringLiteral("DejaVu Sans");
    for (int i = 0; i < 32; ++i)
        test::put16(font, i < face.size() ? face.at(i).unicode() : 0);
    emf.raw(emrExtCreateFontIndirectW, font).record(emrSelectObject, {3});
    // Black text in background mode 1 (transparent), so only glyph ink darkens the white image.
    emf.record(emrSetTextColor, {rgb(0, 0, 0)}).record(emrSetBkMode, {1});
    const QString text = QStringLiteral("HHHH");
    QByteArray out;
    for (int v : {0, 0, 0, 0, 1, 0, 0, 10, 20}) // bounds, mode, scales, reference
        test::put32(out, quint32(v));
    // The offset 76 counts from the record start: 8 header bytes, 16 of bounds, 4 of mode, 8 of
    // scales, 8 of reference point, 12 for count, offset and options, 16 of rectangle and 4 of
    // advance offset.
    test::put32(out, quint32(text.size()));
    test::put32(out, 76); // string right after the fixed part
    test::put32(out, 0);
    for (int v : {0, 0, 0, 0, 0})
        test::put32(out, quint32(v)); // rectangle, no advances
    for (QChar c : text)
        test::put16(out, c.unicode());
    emf.raw(emrExtTextOutW, out);
    const QImage image = render(emf.bytes());
    // Aligned at the top by default: the glyphs lie below the reference point.
    EXPECT_GT(darkPixels(image, QRect(10, 20, 80, 30)), 100);
    EXPECT_EQ(darkPixels(image, QRect(0, 0, 100, 18)), 0);
    EXPECT_EQ(darkPixels(image, QRect(0, 60, 100, 40)), 0);
}

TEST(EmfPlayer, DrawsDeviceIndependentBitmaps)
{
    // dib2x2 returns the 40-byte header and fills bits with 16 pixel bytes: two rows of 6 bytes,
    // each padded to 8, stored bottom-up, so the first row in bits is blue, white.
    QByteArray bits;
    const QByteArray info = test::dib2x2(&bits);
    QByteArray body;
    // Bounds, destination (20, 20), source origin (0, 0) and size 2 x 2, then header and bits
    // offsets and sizes, usage 0, the raster operation and destination size 60 x 60. The fixed
    // part is 80 bytes: 8 header, 16 bounds, 24 of positions, 16 of offsets and sizes, 8 of usage
    // and raster operation, and 8 of destination size.
    for (int v : {0, 0, 0, 0, 20, 20, 0, 0, 2, 2})
        test::put32(body, quint32(v));
    const int fixed = 80;
    for (int v : {fixed, int(info.size()), fixed + int(info.size()), int(bits.size()), 0, 0x00CC0020, 60, 60})
        test::put32(body, quint32(v));
    body += info + bits;
    EmfBuilder emf;
    emf.raw(emrStretchDiBits, body);
    const QImage image = render(emf.bytes());
    // Each source pixel covers 30 x 30. Red spans 20..50 both ways, green lies to its right, blue
    // below it and white at the bottom right; (10,10) is outside the 20..80 box.
    EXPECT_EQ(at(image, 30, 30), QColor(Qt::red));
    EXPECT_EQ(at(image, 70, 30), QColor(Qt::green));
    EXPECT_EQ(at(image, 30, 70), QColor(Qt::blue));
    EXPECT_EQ(at(image, 70, 70), QColor(Qt::white));
    EXPECT_EQ(at(image, 10, 10), QColor(Qt::white));

    // The unstretched record puts the same bitmap down at its own size.
    QByteArray unstretched;
    for (int v : {0, 0, 0, 0, 40, 40, 0, 0, 2, 2})
        test::put32(unstretched, quint32(v));
    const int header = 76;
    for (int v : {header, int(info.size()), header + int(info.size()), int(bits.size()), 0, 0, 2})
        test::put32(unstretched, quint32(v));
    unstretched += info + bits;
    EmfBuilder small;
    small.raw(emrSetDiBitsToDevice, unstretched);
    const QImage placed = render(small.bytes());
    // At its own size the bitmap covers only pixels 40..41: (40,40) is its red top-left and
    // (41,41) its white bottom-right pixel, while (38,38) and (43,43) lie outside it.
    EXPECT_EQ(at(placed, 40, 40), QColor(Qt::red));
    EXPECT_EQ(at(placed, 41, 41), QColor(Qt::white));
    EXPECT_EQ(at(placed, 43, 43), QColor(Qt::white));
    EXPECT_EQ(at(placed, 38, 38), QColor(Qt::white));
}

// Each case draws the logical rectangle 0,0 - 500,500 under a different mapping.
TEST(EmfPlayer, MapsLogicalUnitsThroughWindowAndViewport)
{
    // The records are held as vectors because record takes only an initializer list; the loop
    // below writes them with raw instead.
    struct Case {
        const char* name;
        std::vector<std::pair<quint32, std::vector<qint64>>> records;
        QPoint inside;
        QPoint outside;
    };
    // With window 1000 x 2000 on viewport 100 x 100, the scales are x 0.1 and y 0.05, so the
    // rectangle covers x 0..50 and y 0..25. Isotropic uses 0.05 both ways, giving 0..25. A window
    // origin of 250 shifts it to -25..25. In low metric one unit is 0.1 pixel, with logical y 500
    // at the top and y growing upward, so the rectangle covers 0..50 both ways.
    const std::vector<Case> cases = {
        {"anisotropic", {{emrSetMapMode, {8}}, {emrSetWindowExtEx, {1000, 2000}}, {emrSetViewportExtEx, {100, 100}}},
         {45, 20}, {45, 30}},
        {"isotropic keeps the smaller scale", {{emrSetMapMode, {7}}, {emrSetWindowExtEx, {1000, 2000}},
                                               {emrSetViewportExtEx, {100, 100}}},
         {20, 20}, {30, 20}},
        {"window origin", {{emrSetMapMode, {8}}, {emrSetWindowExtEx, {1000, 1000}}, {emrSetViewportExtEx, {100, 100}},
                           {emrSetWindowOrgEx, {250, 250}}},
         {10, 10}, {30, 30}},
        // One unit 0.1 mm, y up from the top: the rectangle lies above the picture.
        {"low metric", {{emrSetMapMode, {2}}, {emrSetWindowOrgEx, {0, 500}}}, {25, 25}, {75, 75}},
    };
    for (const Case& c : cases) {
        // A fresh builder for each case, so no mapping carries over from the previous one.
        EmfBuilder emf = redBrush();
        for (const auto& [type, params] : c.records) {
            QByteArray body;
            for (qint64 p : params)
                test::put32(body, quint32(p));
            emf.raw(type, body);
        }
        emf.record(emrRectangle, {0, 0, 500, 500});
        const QImage image = render(emf.bytes());
        EXPECT_EQ(at(image, c.inside.x(), c.inside.y()), QColor(Qt::red)) << c.name;
        EXPECT_EQ(at(image, c.outside.x(), c.outside.y()), QColor(Qt::white)) << c.name;
    }
}

TEST(EmfPlayer, ScalesThePictureIntoTheTarget)
{
    EmfBuilder emf = redBrush();
    // The top-right quarter of the picture. The target at 100,50 of size 200 x 50 scales x by 2
    // and y by 0.5, which puts the rectangle at x 200..300 and y 50..75. Point (250,90) lies below
    // it, and (50,10) lies outside the target.
    emf.record(emrRectangle, {50, 0, 100, 50});
    const QByteArray data = emf.bytes();
    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    MetafilePlayer(data).play(painter, QRectF(100, 50, 200, 50));
    // Painting ends before pixels are read.
    painter.end();
    EXPECT_EQ(at(image, 250, 60), QColor(Qt::red));
    EXPECT_EQ(at(image, 150, 60), QColor(Qt::white));
    EXPECT_EQ(at(image, 250, 90), QColor(Qt::white));
    EXPECT_EQ(at(image, 50, 10), QColor(Qt::white));
}

TEST(EmfPlayer, RestoresTheSavedState)
{
    EmfBuilder emf = redBrush();
    // Created before the save; it is selected after the save, so undoing that selection is up to
    // the restore.
    emf.record(emrCreateBrushIndirect, {4, 0, rgb(0, 255, 0), 0});
    emf.record(emrSaveDc, {}).record(emrSelectObject, {4}).record(emrIntersectClipRect, {0, 0, 50, 100});
    emf.record(emrSetWorldTransform, {0x3f800000, 0, 0, 0x3f800000, 0x41a00000, 0}); // shift by 20
    // Under the shift the 0..100 by 0..20 rectangle lands at x 20..120, and the clip at 50 leaves
    // green only in x 20..50.
    emf.record(emrRectangle, {0, 0, 100, 20});
    // A relative -1 returns to the latest save.
    emf.record(emrRestoreDc, {-1});
    emf.record(emrRectangle, {0, 50, 100, 100});
    const QImage image = render(emf.bytes());
    EXPECT_EQ(at(image, 10, 10), QColor(Qt::white)); // shifted away
    EXPECT_EQ(at(image, 30, 10), QColor(Qt::green));
    EXPECT_EQ(at(image, 70, 10), QColor(Qt::white)); // clipped
    EXPECT_EQ(at(image, 10, 75), QColor(Qt::red)); // brush, clip and transform restored
    EXPECT_EQ(at(image, 90, 75), QColor(Qt::red));
}

enum : quint16 {
    metaSetWindowOrg = 0x020B,
    metaSetWindowExt = 0x020C,
    metaSelectObject = 0x012D,
    metaCreateBrushIndirect = 0x02FC,
    metaCreatePenIndirect = 0x02FA,
    metaCreateFontIndirect = 0x02FB,
    metaRectangle = 0x041B,
    metaLineTo = 0x0213,
    metaMoveTo = 0x0214,
    metaTextOut = 0x0521,
    metaStretchDib = 0x0F43,
    metaSaveDc = 0x001E,
    metaRestoreDc = 0x0127,
    metaDeleteObject = 0x01F0,
};

// Red brush in the lowest free slot, a null pen in the next.
WmfBuilder wmfRedBrush(int box = 1000, bool placeable = true)
{
    WmfBuilder wmf(box, placeable);
    // WMF create records carry no slot number, so the brush fills slot 0 and the pen slot 1. The
    // colour is split into two 16-bit words: low word 0x00FF gives red 255, and green and blue
    // stay 0.
    wmf.record(metaCreateBrushIndirect, {0, 0x00FF, 0, 0}).record(metaSelectObject, {0});
    wmf.record(metaCreatePenIndirect, {5, 0, 0, 0, 0}).record(metaSelectObject, {1});
    return wmf;
}

TEST(WmfPlayer, DrawsShapesTextAndBitmapsInThePlaceableBox)
{
    // The 1000-unit box maps to 100 pixels, ten units per pixel, so the rectangle 100..400 covers
    // pixels 10..40.
    WmfBuilder wmf = wmfRedBrush();
    wmf.record(metaRectangle, {400, 400, 100, 100}); // bottom, right, top, left
    // A blue pen replaces the freed slot of the null pen.
    wmf.record(metaDeleteObject, {1}).record(metaCreatePenIndirect, {0, 50, 0, 0, 0x00FF}).record(metaSelectObject, {1});
    // WMF points come y first: y 800 with x 0 to 1000 is a horizontal line on pixel row 80. The
    // pen above is 50 units wide, five pixels, and its colour words 0 and 0x00FF put 255 in the
    // blue byte.
    wmf.record(metaMoveTo, {800, 0}).record(metaLineTo, {800, 1000});
    QByteArray font;
    // Height -200 units, which is 20 pixels, and weight 400, then eight byte fields and a 32-byte
    // ANSI face name padded with zeros; selected from slot 2.
    for (int v : {-200, 0, 0, 0, 400})
        test::put16(font, quint16(v));
    font.append(QByteArray(8, '\0'));
    font.append("DejaVu Sans");
    font.append(QByteArray(32 - 11, '\0'));
    wmf.raw(metaCreateFontIndirect, font).record(metaSelectObject, {2});
    QByteArray text;
    // Count 4 and the four text bytes, already even, then y 500 and x 450: the text starts at
    // pixel (45, 50), where the ink check looks.
    test::put16(text, 4);
    text.append("HHHH");
    test::put16(text, 500); // y
    test::put16(text, 450); // x
    wmf.raw(metaTextOut, text);
    QByteArray bits;
    const QByteArray info = test::dib2x2(&bits);
    QByteArray blit;
    // The raster operation as one 32-bit value, then 16-bit words. The destination, 300 x 300 at x
    // 100 and y 700, is pixels 10..40 by 70..100, so each bitmap pixel spans 15 x 15, putting
    // (17,77) in red and (33,93) in white.
    test::put32(blit, 0x00CC0020);
    for (int v : {0, 2, 2, 0, 0, 300, 300, 700, 100}) // usage, src h w y x, dest h w y x
        test::put16(blit, quint16(v));
    blit += info + bits;
    wmf.raw(metaStretchDib, blit);
    const QImage image = render(wmf.bytes());
    EXPECT_EQ(at(image, 25, 25), QColor(Qt::red));
    EXPECT_EQ(at(image, 45, 25), QColor(Qt::white));
    EXPECT_EQ(at(image, 60, 80), QColor(Qt::blue)); // the line: pen created into slot 1
    EXPECT_GT(darkPixels(image, QRect(45, 50, 30, 25)), 20);
    EXPECT_EQ(at(image, 17, 77), QColor(Qt::red)); // bitmap's top-left quadrant
    EXPECT_EQ(at(image, 33, 93), QColor(Qt::white));
}

TEST(WmfPlayer, WithoutPlaceableHeaderTheWindowIsThePicture)
{
    // No placeable header, so the picture's extent comes only from the window records below.
    WmfBuilder wmf(0, false);
    // Window x -100..300 and y -100..100 fill the 100 x 100 image: x scale 0.25 and y scale 0.5.
    wmf.record(metaSetWindowOrg, {-100, -100}).record(metaSetWindowExt, {200, 400}); // y, x
    wmf.record(metaCreateBrushIndirect, {0, 0x00FF, 0, 0}).record(metaSelectObject, {0});
    // The green brush in slot 1, selected between save and restore, is undone by the restore, so
    // the rectangle fills red.
    wmf.record(metaSaveDc, {});
    wmf.record(metaCreateBrushIndirect, {0, 0xFF00, 0, 0}).record(metaSelectObject, {1});
    wmf.record(metaRestoreDc, {-1});
    // x 100..300 and y 0..100 become pixels 50..100 each way, so (40,75) lies left of the
    // rectangle and (75,40) above it.
    wmf.record(metaRectangle, {100, 300, 0, 100}); // x 100..300, y 0..100
    const QImage image = render(wmf.bytes());
    EXPECT_EQ(at(image, 75, 75), QColor(Qt::red));
    EXPECT_EQ(at(image, 40, 75), QColor(Qt::white));
    EXPECT_EQ(at(image, 75, 40), QColor(Qt::white));
}

TEST(MetafilePlayer, RefusesWhatIsNoMetafile)
{
    // Empty, plain text, 200 bytes of 0xFF, an EMF cut at 60 of its 88 header bytes, and a
    // placeable WMF cut at 30, inside the 18-byte standard header that follows the 22-byte
    // placeable one. An invalid player renders a null image.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("hello world, no picture"), QByteArray(200, '\xff'),
                                    EmfBuilder().bytes().left(60), WmfBuilder().bytes().left(30)}) {
        const MetafilePlayer player(bytes);
        EXPECT_FALSE(player.isValid());
        EXPECT_TRUE(player.render({10, 10}).isNull());
    }
}

// A record that lies about its contents ends the picture: nothing after it is drawn.
TEST(MetafilePlayer, StopsAtLyingRecords)
{
    // Polygon16 claiming 1000000 points, with none following.
    QByteArray overrunCount;
    for (int v : {0, 0, 0, 0, 1000000})
        test::put32(overrunCount, quint32(v));
    QByteArray badOffset;
    // ExtTextOutW in the layout used above, but with 5 characters at string offset 100000, far
    // past the record.
    for (int v : {0, 0, 0, 0, 1, 0, 0, 10, 20, 5, 100000, 0, 0, 0, 0, 0, 0})
        test::put32(badOffset, quint32(v));
    QByteArray badPolyPoly;
    for (int v : {0, 0, 0, 0, 2, 3, 2, 2})
        test::put32(badPolyPoly, quint32(v)); // counts sum to 4, total says 3
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each picture keeps the red brush, adds the bad record, then draws a rectangle over the whole
    // picture, so a white centre shows that play stopped. render still expects play to return
    // true, so stopping at a bad record is not reported as failure.
    const auto emfWith = [](const std::function<void(EmfBuilder&)>& add) {
        EmfBuilder emf = redBrush();
        add(emf);
        emf.record(emrRectangle, {0, 0, 100, 100});
        return emf.bytes();
    };
    // The lying cases state sizes 4000, past the file end, and 4, below the 8-byte type and size
    // header, each ahead of 16 body bytes.
    const std::vector<Case> cases = {
        {"point count past the record", emfWith([&](EmfBuilder& e) { e.raw(emrPolygon16, overrunCount); })},
        {"string offset past the record", emfWith([&](EmfBuilder& e) { e.raw(emrExtTextOutW, badOffset); })},
        {"poly-polygon counts disagree", emfWith([&](EmfBuilder& e) { e.raw(emrPolyPolygon16, badPolyPoly); })},
        {"record size past the file", emfWith([](EmfBuilder& e) { e.lying(emrRectangle, 4000, QByteArray(16, 0)); })},
        {"record size below its header", emfWith([](EmfBuilder& e) { e.lying(emrRectangle, 4, QByteArray(16, 0)); })},
    };
    for (const Case& c : cases) {
        const QImage image = render(c.bytes);
        EXPECT_EQ(at(image, 50, 50), QColor(Qt::white)) << c.name;
    }

    // The WMF case puts its bad record between the brush setup and a rectangle over the whole
    // 0..1000 box.
    WmfBuilder wmf = wmfRedBrush();
    wmf.raw(0x0324, QByteArray::fromHex("ff7f0000")); // a polygon of 32767 points holding one
    wmf.record(metaRectangle, {1000, 1000, 0, 0});
    EXPECT_EQ(at(render(wmf.bytes()), 50, 50), QColor(Qt::white));
}

// Every prefix of a real picture, and every single-byte change of its records, plays
// without reading past the bytes it is given (run under the address sanitizer).
TEST(MetafilePlayer, SurvivesTruncatedAndDamagedFiles)
{
    EmfBuilder emf = redBrush();
    emf.record(emrRectangle, {10, 10, 40, 40}).record(emrSaveDc, {}).record(emrRestoreDc, {-1});
    WmfBuilder wmf = wmfRedBrush();
    wmf.record(metaRectangle, {400, 400, 100, 100});
    for (const QByteArray& whole : {emf.bytes(), wmf.bytes()}) {
        // Every length from 0 up to one byte short of the whole file.
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const QByteArray prefix(whole.constData(), n); // its own allocation, ending at n
            MetafilePlayer(prefix).render({16, 16});
        }
        for (qsizetype i = 0; i < whole.size(); ++i) {
            QByteArray damaged = whole;
            // 0xFF minus a byte is its bitwise complement, so every position changes. Render
            // results go unchecked; only returning matters.
            damaged[i] = char(0xFF - quint8(damaged[i]));
            MetafilePlayer(damaged).render({16, 16});
        }
    }
    SUCCEED();
}

// Seeds and findings of the fuzz target play through (leaks show under the sanitizers).
TEST(MetafilePlayer, PlaysTheKeptFiles)
{
    // Non-recursive listing of .emf and .wmf files. A file that cannot be opened stops the test,
    // and at least four files must be found.
    QDirIterator files(QStringLiteral(SCRIVOLT_TEST_DATA "/metafile"), {QStringLiteral("*.emf"), QStringLiteral("*.wmf")});
    int played = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        MetafilePlayer(file.readAll()).render({64, 64});
        ++played;
    }
    EXPECT_GE(played, 4);
}

} // namespace
} // namespace scrivolt
