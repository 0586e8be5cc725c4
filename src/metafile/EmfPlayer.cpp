// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "metafile/EmfPlayer.h"

#include "metafile/DibDecoder.h"
#include "metafile/MetafileCanvas.h"
#include "metafile/MetafileObjects.h"
#include "metafile/RecordReader.h"

#include <QPainter>

#include <cmath>
#include <vector>

namespace scrivolt {

namespace {

// Record type codes, read from the first field of every record; playRecord skips any type not
// listed here.
enum : quint32 {
    emrHeader = 1,
    emrPolyBezier = 2,
    emrPolygon = 3,
    emrPolyline = 4,
    emrPolyBezierTo = 5,
    emrPolylineTo = 6,
    emrPolyPolyline = 7,
    emrPolyPolygon = 8,
    emrSetWindowExtEx = 9,
    emrSetWindowOrgEx = 10,
    emrSetViewportExtEx = 11,
    emrSetViewportOrgEx = 12,
    emrEof = 14,
    emrSetMapMode = 17,
    emrSetBkMode = 18,
    emrSetPolyFillMode = 19,
    emrSetTextAlign = 22,
    emrSetTextColor = 24,
    emrSetBkColor = 25,
    emrOffsetClipRgn = 26,
    emrMoveToEx = 27,
    emrExcludeClipRect = 29,
    emrIntersectClipRect = 30,
    emrScaleViewportExtEx = 31,
    emrScaleWindowExtEx = 32,
    emrSaveDc = 33,
    emrRestoreDc = 34,
    emrSetWorldTransform = 35,
    emrModifyWorldTransform = 36,
    emrSelectObject = 37,
    emrCreatePen = 38,
    emrCreateBrushIndirect = 39,
    emrDeleteObject = 40,
    emrEllipse = 42,
    emrRectangle = 43,
    emrRoundRect = 44,
    emrArc = 45,
    emrChord = 46,
    emrPie = 47,
    emrCreatePalette = 49,
    emrLineTo = 54,
    emrArcTo = 55,
    emrBeginPath = 59,
    emrEndPath = 60,
    emrCloseFigure = 61,
    emrFillPath = 62,
    emrStrokeAndFillPath = 63,
    emrStrokePath = 64,
    emrSelectClipPath = 67,
    emrAbortPath = 68,
    emrExtSelectClipRgn = 75,
    emrBitBlt = 76,
    emrStretchBlt = 77,
    emrSetDiBitsToDevice = 80,
    emrStretchDiBits = 81,
    emrExtCreateFontIndirectW = 82,
    emrExtTextOutA = 83,
    emrExtTextOutW = 84,
    emrPolyBezier16 = 85,
    emrPolygon16 = 86,
    emrPolyline16 = 87,
    emrPolyBezierTo16 = 88,
    emrPolylineTo16 = 89,
    emrPolyPolyline16 = 90,
    emrPolyPolygon16 = 91,
    emrCreateMonoBrush = 93,
    emrCreateDibPatternBrushPt = 94,
    emrExtCreatePen = 95,
};

constexpr quint32 emfSignature = 0x464D4520;
// Every record starts with a 32-bit type and a 32-bit size, and the size counts these eight bytes.
constexpr qsizetype recordHeaderSize = 8;

// Reads left, top, right and bottom, then builds the rectangle from its two corners, so right
// equal to left gives width 0.
QRectF readRect(RecordReader& in)
{
    const double left = in.i32();
    const double top = in.i32();
    const double right = in.i32();
    const double bottom = in.i32();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPointF readPoint(RecordReader& in)
{
    const double x = in.i32();
    const double y = in.i32();
    return {x, y};
}

// Six 32-bit floats in the order QTransform's constructor takes them, with the translation last.
QTransform readXform(RecordReader& in)
{
    const double m11 = in.f32();
    const double m12 = in.f32();
    const double m21 = in.f32();
    const double m22 = in.f32();
    const double dx = in.f32();
    const double dy = in.f32();
    return QTransform(m11, m12, m21, m22, dx, dy);
}

// count points of 8 (32-bit) or 4 (16-bit) bytes; false when the record cannot hold them.
bool readPoints(RecordReader& in, quint64 count, bool small, std::vector<QPointF>& points)
{
    // The byte check comes before the resize, so a huge count cannot force an allocation. The cap
    // at 2^40 keeps count times 8 within qsizetype. For count 3 in 16-bit form it asks for 12
    // bytes.
    if (!in.has(qsizetype(std::min<quint64>(count, quint64(1) << 40) * (small ? 4 : 8))))
        return false;
    points.resize(size_t(count));
    for (auto& p : points) {
        if (small) {
            // x goes into its own variable first, since the order in which function arguments are
            // evaluated is unspecified.
            const double x = in.i16();
            p = QPointF(x, in.i16());
        } else {
            p = readPoint(in);
        }
    }
    return in.ok();
}

// Skips the bounds, reads the polygon count, the total point count and one count per polygon, then
// reads all points in one run and slices them in order. Fails when the counts do not add up to the
// total, so the slicing cannot overrun.
bool readPolyPoly(RecordReader& in, bool small, std::vector<std::vector<QPointF>>& shapes)
{
    in.skip(16);
    const quint32 polys = in.u32();
    const quint32 total = in.u32();
    if (!in.ok() || !in.has(qsizetype(polys) * 4))
        return false;
    std::vector<quint32> counts(polys);
    quint64 sum = 0;
    for (auto& c : counts) {
        c = in.u32();
        sum += c;
    }
    if (sum != total)
        return false;
    std::vector<QPointF> points;
    if (!readPoints(in, total, small, points))
        return false;
    shapes.resize(polys);
    size_t at = 0;
    for (size_t i = 0; i < polys; ++i) {
        // Counts 3 and 2 with a total of 5 give points 0..2 to the first shape and 3..4 to the
        // second.
        shapes[i].assign(points.begin() + qsizetype(at), points.begin() + qsizetype(at + counts[i]));
        at += counts[i];
    }
    return true;
}

// A DIB at offsets from the record's start; null when the offsets point outside it.
QImage recordDib(const RecordReader& record, quint32 offBmi, quint32 cbBmi, quint32 offBits, quint32 cbBits)
{
    const qsizetype size = record.size();
    // Offsets count from the record's type field. Each size is compared with what remains after
    // its offset, so no sum can overflow: with size 100, offBmi 80 and cbBmi 30 the check fails,
    // since 30 > 20.
    if (cbBmi == 0 || offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits)
        return {};
    return DibDecoder::decode(record.data() + offBmi, cbBmi, record.data() + offBits, cbBits);
}

// Reads the reference point, character count, string offset, options, rectangle and advances
// offset. It then decodes the string from its place in the record and hands it all to the canvas.
// Returns false only when the fixed fields or the string fall outside the record.
bool extTextOut(RecordReader& in, MetafileCanvas& canvas, bool wide)
{
    in.skip(16 + 12); // bounds, graphics mode, scales
    const QPointF reference = readPoint(in);
    const quint32 chars = in.u32();
    const quint32 offString = in.u32();
    const quint32 options = in.u32();
    const QRectF rect = readRect(in);
    const quint32 offDx = in.u32();
    if (!in.ok())
        return false;
    const qsizetype bytes = qsizetype(chars) * (wide ? 2 : 1);
    // Compared as size minus offset, so offString plus bytes cannot overflow.
    if (offString > in.size() || bytes > in.size() - offString)
        return false;
    QString text;
    const uchar* s = in.data() + offString;
    if (wide) {
        text.resize(qsizetype(chars));
        // Wide strings are assembled from little-endian 16-bit code units; the narrow form is read
        // as Latin-1.
        for (quint32 i = 0; i < chars; ++i)
            text[i] = QChar(char16_t(s[2 * i] | (s[2 * i + 1] << 8)));
    } else {
        text = QString::fromLatin1(reinterpret_cast<const char*>(s), bytes);
    }
    std::vector<double> advances;
    // Advances are used only when the whole array of 4-byte values fits in the record; otherwise
    // the canvas gets an empty list.
    if (offDx != 0 && offDx <= in.size() && qsizetype(chars) * 4 <= in.size() - offDx) {
        RecordReader dx(in.data() + offDx, qsizetype(chars) * 4);
        advances.resize(chars);
        for (auto& a : advances)
            a = dx.i32();
    }
    // A rectangle with zero width or height counts as absent.
    const bool hasRect = rect.width() != 0 && rect.height() != 0;
    canvas.text(reference, text, options, hasRect ? std::optional<QRectF>(rect) : std::nullopt, advances);
    return true;
}

// Handles two layouts. The DIB records give destination, source position and size, then the bitmap
// offsets, and StretchDIBits adds a destination size. BitBlt and StretchBlt give a destination
// rectangle, a raster operation and a source position, and StretchBlt adds a source size.
bool blit(quint32 type, RecordReader& in, MetafileCanvas& canvas)
{
    // Skips the bounds rectangle.
    in.skip(16);
    if (type == emrStretchDiBits || type == emrSetDiBitsToDevice) {
        // Both start alike; only the stretching one goes on to a size of its own.
        const QPointF dest = readPoint(in);
        const QPointF srcPos = readPoint(in);
        const QSizeF srcSize(in.i32(), in.i32());
        const quint32 offBmi = in.u32();
        const quint32 cbBmi = in.u32();
        const quint32 offBits = in.u32();
        const quint32 cbBits = in.u32();
        QSizeF destSize = srcSize;
        if (type == emrStretchDiBits) {
            in.u32(); // colour usage
            in.u32(); // raster operation
            destSize = QSizeF(in.i32(), in.i32());
        }
        if (!in.ok())
            return false;
        const QImage image = recordDib(in, offBmi, cbBmi, offBits, cbBits);
        canvas.image(QRectF(dest, destSize), image, QRectF(srcPos, srcSize));
        return true;
    }
    const QRectF dest(readPoint(in), QSizeF(in.i32(), in.i32()));
    const quint32 rop = in.u32();
    const QPointF srcPos = readPoint(in);
    in.skip(24 + 8); // source transform, background colour, colour usage
    const quint32 offBmi = in.u32();
    const quint32 cbBmi = in.u32();
    const quint32 offBits = in.u32();
    const quint32 cbBits = in.u32();
    // BitBlt copies one-to-one, so its source size is the destination's.
    QSizeF srcSize = dest.size();
    if (type == emrStretchBlt)
        srcSize = QSizeF(in.i32(), in.i32());
    if (!in.ok())
        return false;
    // With no bitmap info there is no source image, so only the destination and the raster
    // operation reach the canvas.
    if (cbBmi == 0) {
        canvas.patternBlt(dest, rop);
        return true;
    }
    canvas.image(dest, recordDib(in, offBmi, cbBmi, offBits, cbBits), QRectF(srcPos, srcSize));
    return true;
}

// A data size under the 32-byte region header means no region, passed on as nullopt together with
// the combine mode.
bool clipRegion(RecordReader& in, MetafileCanvas& canvas)
{
    const quint32 dataSize = in.u32();
    const quint32 mode = in.u32();
    if (!in.ok())
        return false;
    if (dataSize < 32) {
        canvas.setDeviceClip(std::nullopt, mode);
        return true;
    }
    if (!in.has(dataSize))
        return false;
    // Skips the region header's own size and type, reads the rectangle count, then skips a byte
    // count and the bounds.
    in.skip(8);
    const quint32 count = in.u32();
    in.skip(4 + 16);
    // count rectangles of 16 bytes each must fit in the data after the header; the 64-bit product
    // cannot overflow.
    if (!in.ok() || quint64(count) * 16 > dataSize - 32)
        return false;
    QPainterPath region;
    // Winding fill makes overlapping rectangles form their union instead of cancelling.
    region.setFillRule(Qt::WindingFill);
    for (quint32 i = 0; i < count; ++i)
        region.addRect(readRect(in).normalized());
    canvas.setDeviceClip(region, mode);
    return true;
}

} // namespace

// Reads the bounds, frame, signature, handle count and the reference device's size in units and
// millimetres. Rejects data whose first record is not a header, whose signature differs, or whose
// header size is under 88 or past the data's end.
std::optional<EmfPlayer::Header> EmfPlayer::readHeader(const QByteArray& data)
{
    RecordReader in(reinterpret_cast<const uchar*>(data.constData()), data.size());
    if (in.u32() != emrHeader)
        return std::nullopt;
    const quint32 size = in.u32();
    const QRectF bounds = readRect(in);
    const QRectF frame = readRect(in);
    if (in.u32() != emfSignature)
        return std::nullopt;
    in.skip(12); // version, bytes, records
    Header header;
    header.handles = in.u16();
    in.skip(2 + 12); // reserved, description, palette
    const double deviceWidth = in.i32();
    const double deviceHeight = in.i32();
    const double mmWidth = in.i32();
    const double mmHeight = in.i32();
    if (!in.ok() || size < 88 || size > data.size())
        return std::nullopt;
    // Device units per millimetre come from the reference device, falling back to 96 / 25.4, about
    // 3.78, when either value is not positive. The y ratio falls back to x's.
    header.deviceUnitsPerMm = mmWidth > 0 && deviceWidth > 0 ? deviceWidth / mmWidth : 96 / 25.4;
    const double perMmY = mmHeight > 0 && deviceHeight > 0 ? deviceHeight / mmHeight : header.deviceUnitsPerMm;
    // The frame is in hundredths of a millimetre: at 3.78 units per mm, a frame 2540 wide becomes
    // 2540 * 3.78 / 100 = 96 device units.
    if (frame.width() > 0 && frame.height() > 0) {
        header.sizeHundredthsMm = frame.size();
        header.frameDevice = QRectF(frame.left() * header.deviceUnitsPerMm / 100, frame.top() * perMmY / 100,
                                    frame.width() * header.deviceUnitsPerMm / 100, frame.height() * perMmY / 100);
    } else if (bounds.width() >= 0 && bounds.height() >= 0) {
        // Without a usable frame, the bounds are widened by one unit on the right and bottom and
        // converted back to hundredths of a millimetre.
        header.frameDevice = bounds.adjusted(0, 0, 1, 1);
        header.sizeHundredthsMm = QSizeF(header.frameDevice.width() * 100 / header.deviceUnitsPerMm,
                                         header.frameDevice.height() * 100 / perMmY);
    } else {
        return std::nullopt;
    }
    return header;
}

// Maps the frame onto target and sizes the object table from the header. It then plays records in
// order until end-of-file, a malformed size or a failing record. Whatever was drawn before the
// stop stays drawn.
void EmfPlayer::play(const QByteArray& data, const Header& header, QPainter& painter, const QRectF& target,
                     double hairline)
{
    const QRectF frame = header.frameDevice;
    // Moves the frame's corner to the origin, scales, then moves to the target's corner, with the
    // left factor applied first. Frame (0,0,200,100) onto target (10,10,400,200) scales by 2, so
    // device point (100,50) lands at (210,110).
    const QTransform deviceToTarget = QTransform::fromTranslate(-frame.left(), -frame.top())
        * QTransform::fromScale(target.width() / frame.width(), target.height() / frame.height())
        * QTransform::fromTranslate(target.left(), target.top());
    MetafileCanvas canvas(painter, deviceToTarget, header.deviceUnitsPerMm, hairline);
    canvas.resizeObjectTable(header.handles);
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    qsizetype pos = 0;
    while (data.size() - pos >= recordHeaderSize) {
        RecordReader head(bytes + pos, recordHeaderSize);
        const quint32 type = head.u32();
        const quint32 size = head.u32();
        // A size under eight or past the data's end stops playback, so pos always advances and
        // never passes the end.
        if (size < recordHeaderSize || size > data.size() - pos)
            return;
        if (type == emrEof)
            return;
        // The reader spans the whole record, so offsets stored in it count from its type field;
        // the skip leaves the reader at the first parameter.
        RecordReader record(bytes + pos, size);
        record.skip(recordHeaderSize);
        if (!playRecord(type, record, canvas))
            return;
        pos += size;
    }
}

bool EmfPlayer::playRecord(quint32 type, RecordReader& in, MetafileCanvas& canvas)
{
    switch (type) {
    case emrPolyBezier:
    case emrPolygon:
    case emrPolyline:
    case emrPolyBezierTo:
    case emrPolylineTo:
    case emrPolyBezier16:
    case emrPolygon16:
    case emrPolyline16:
    case emrPolyBezierTo16:
    case emrPolylineTo16: {
        // The 16-bit variants follow in the same order as the 32-bit ones, so subtracting maps
        // each back: emrPolyline16 gives 87 - 85 + 2 = 4, emrPolyline.
        const bool small = type >= emrPolyBezier16;
        const quint32 kind = small ? type - emrPolyBezier16 + emrPolyBezier : type;
        // Skips the bounds rectangle.
        in.skip(16);
        const quint32 count = in.u32();
        std::vector<QPointF> points;
        if (!in.ok() || !readPoints(in, count, small, points))
            return false;
        // A polygon is passed as a one-element list of shapes. PolyBezier and PolyBezierTo share
        // one call, told apart by the flag.
        if (kind == emrPolygon)
            canvas.polygons({points});
        else if (kind == emrPolyline)
            canvas.polyline(points);
        else if (kind == emrPolylineTo)
            canvas.polylineTo(points);
        else
            canvas.polyBezier(points, kind == emrPolyBezierTo);
        return true;
    }
    case emrPolyPolyline:
    case emrPolyPolygon:
    case emrPolyPolyline16:
    case emrPolyPolygon16: {
        std::vector<std::vector<QPointF>> shapes;
        // Types from emrPolyPolyline16 on use the 16-bit point form.
        if (!readPolyPoly(in, type >= emrPolyPolyline16, shapes))
            return false;
        if (type == emrPolyPolygon || type == emrPolyPolygon16)
            canvas.polygons(shapes);
        else
            canvas.polylines(shapes);
        return true;
    }
    case emrSetWindowExtEx: {
        const QPointF p = readPoint(in);
        // The extent is stored as a point and passed on as a size.
        canvas.setWindowExt({p.x(), p.y()});
        break;
    }
    case emrSetWindowOrgEx: canvas.setWindowOrg(readPoint(in)); break;
    case emrSetViewportExtEx: {
        const QPointF p = readPoint(in);
        canvas.setViewportExt({p.x(), p.y()});
        break;
    }
    case emrSetViewportOrgEx: canvas.setViewportOrg(readPoint(in)); break;
    case emrScaleViewportExtEx:
    case emrScaleWindowExtEx: {
        const double xNum = in.i32();
        const double xDenom = in.i32();
        const double yNum = in.i32();
        const double yDenom = in.i32();
        // The scale is applied only when all four values were read.
        if (in.ok()) {
            if (type == emrScaleWindowExtEx)
                canvas.scaleWindowExt(xNum, xDenom, yNum, yDenom);
            else
                canvas.scaleViewportExt(xNum, xDenom, yNum, yDenom);
        }
        break;
    }
    case emrSetMapMode: canvas.setMapMode(in.u32()); break;
    case emrSetBkMode: canvas.setBackgroundMode(in.u32()); break;
    case emrSetPolyFillMode: canvas.setPolyFillMode(in.u32()); break;
    case emrSetTextAlign: canvas.setTextAlign(in.u32()); break;
    case emrSetTextColor: canvas.setTextColor(colorRef(in.u32())); break;
    case emrSetBkColor: canvas.setBackgroundColor(colorRef(in.u32())); break;
    case emrOffsetClipRgn: canvas.offsetClip(readPoint(in)); break;
    case emrMoveToEx: canvas.moveTo(readPoint(in)); break;
    case emrLineTo: canvas.lineTo(readPoint(in)); break;
    case emrExcludeClipRect: canvas.excludeClipRect(readRect(in)); break;
    case emrIntersectClipRect: canvas.intersectClipRect(readRect(in)); break;
    case emrSaveDc: canvas.saveState(); break;
    // The saved-state index is signed, so it is read with i32.
    case emrRestoreDc: canvas.restoreState(in.i32()); break;
    case emrSetWorldTransform: canvas.setWorldTransform(readXform(in)); break;
    case emrModifyWorldTransform: {
        const QTransform t = readXform(in);
        canvas.modifyWorldTransform(t, in.u32());
        break;
    }
    case emrSelectObject: canvas.selectObject(in.u32()); break;
    case emrDeleteObject: canvas.deleteObject(in.u32()); break;
    // Reads the slot, style, width and colour, skipping the second coordinate of the width point.
    // A short record creates nothing and then fails at the final ok check.
    case emrCreatePen: {
        const quint32 index = in.u32();
        const quint32 style = in.u32();
        const qint32 width = in.i32();
        in.i32();
        const quint32 color = in.u32();
        if (in.ok())
            canvas.createObject(index, MetafilePen{makePen(style, width, colorRef(color))});
        break;
    }
    case emrExtCreatePen: {
        const quint32 index = in.u32();
        in.skip(16);
        const quint32 style = in.u32();
        const quint32 width = in.u32();
        const quint32 brushStyle = in.u32();
        const quint32 color = in.u32();
        if (in.ok()) {
            // A hollow brush draws nothing, whatever the pen's style says.
            const quint32 effective = brushStyle == 1 ? 5 : style;
            // The width is capped at 2^30 so it fits the signed width makePen takes.
            canvas.createObject(index, MetafilePen{makePen(effective, qint32(std::min<quint32>(width, 1u << 30)),
                                                           colorRef(color))});
        }
        break;
    }
    case emrCreateBrushIndirect: {
        const quint32 index = in.u32();
        const quint32 style = in.u32();
        const quint32 color = in.u32();
        const quint32 hatch = in.u32();
        if (in.ok())
            canvas.createObject(index, MetafileBrush{makeBrush(style, colorRef(color), hatch)});
        break;
    }
    case emrCreateMonoBrush:
    case emrCreateDibPatternBrushPt: {
        const quint32 index = in.u32();
        // The 32-bit field after the slot is skipped.
        in.u32();
        const quint32 offBmi = in.u32();
        const quint32 cbBmi = in.u32();
        const quint32 offBits = in.u32();
        const quint32 cbBits = in.u32();
        if (!in.ok())
            return false;
        const QImage pattern = recordDib(in, offBmi, cbBmi, offBits, cbBits);
        // A bitmap that does not decode still fills the slot, with a plain gray brush, so later
        // selections of that index find an object.
        canvas.createObject(index, MetafileBrush{pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern)});
        break;
    }
    // A palette only fills its slot, so later select and delete records for that index find an
    // object.
    case emrCreatePalette: canvas.createObject(in.u32(), MetafileOtherObject{}); break;
    case emrExtCreateFontIndirectW: {
        const quint32 index = in.u32();
        // A font that cannot be read fails the record and so ends playback.
        const std::optional<MetafileFont> font = readLogFont(in, true);
        if (!font)
            return false;
        canvas.createObject(index, *font);
        break;
    }
    case emrEllipse: canvas.ellipse(readRect(in)); break;
    case emrRectangle: canvas.rectangle(readRect(in)); break;
    case emrRoundRect: {
        const QRectF rect = readRect(in);
        const QPointF corner = readPoint(in);
        canvas.roundRectangle(rect, {corner.x(), corner.y()});
        break;
    }
    case emrArc:
    case emrChord:
    case emrPie:
    case emrArcTo: {
        const QRectF rect = readRect(in);
        const QPointF start = readPoint(in);
        const QPointF end = readPoint(in);
        if (!in.ok())
            return false;
        // Arc and ArcTo both reach the canvas as ArcKind::Arc.
        canvas.arc(rect, start, end,
                   type == emrChord ? MetafileCanvas::ArcKind::Chord
                                    : (type == emrPie ? MetafileCanvas::ArcKind::Pie : MetafileCanvas::ArcKind::Arc));
        break;
    }
    case emrBeginPath: canvas.beginPath(); break;
    case emrEndPath: canvas.endPath(); break;
    case emrAbortPath: canvas.abortPath(); break;
    case emrCloseFigure: canvas.closeFigure(); break;
    case emrFillPath: canvas.fillPath(); break;
    case emrStrokePath: canvas.strokePath(); break;
    case emrStrokeAndFillPath: canvas.strokeAndFillPath(); break;
    case emrSelectClipPath: canvas.selectClipPath(in.u32()); break;
    case emrExtSelectClipRgn: return clipRegion(in, canvas);
    case emrBitBlt:
    case emrStretchBlt:
    case emrStretchDiBits:
    case emrSetDiBitsToDevice: return blit(type, in, canvas);
    case emrExtTextOutA:
    case emrExtTextOutW: return extTextOut(in, canvas, type == emrExtTextOutW);
    // Types not handled here fall through, and play steps past them by their record size.
    default: break;
    }
    // Setter records end here: one too short for its fields stops playback, after the canvas has
    // already been called with what was read.
    return in.ok();
}

} // namespace scrivolt
