// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "metafile/WmfPlayer.h"

#include "metafile/DibDecoder.h"
#include "metafile/MetafileCanvas.h"
#include "metafile/MetafileObjects.h"
#include "metafile/RecordReader.h"

#include <QPainter>

#include <vector>

namespace scrivolt {

namespace {

// Record function numbers; a function not listed here reaches the default case of playRecord,
// where it is skipped.
enum : quint16 {
    metaEof = 0x0000,
    metaSaveDc = 0x001E,
    metaCreatePalette = 0x00F7,
    metaSetBkMode = 0x0102,
    metaSetMapMode = 0x0103,
    metaSetPolyFillMode = 0x0106,
    metaRestoreDc = 0x0127,
    metaSelectObject = 0x012D,
    metaSetTextAlign = 0x012E,
    metaDibCreatePatternBrush = 0x0142,
    metaDeleteObject = 0x01F0,
    metaCreatePatternBrush = 0x01F9,
    metaSetBkColor = 0x0201,
    metaSetTextColor = 0x0209,
    metaSetWindowOrg = 0x020B,
    metaSetWindowExt = 0x020C,
    metaOffsetWindowOrg = 0x020F,
    metaLineTo = 0x0213,
    metaMoveTo = 0x0214,
    metaOffsetClipRgn = 0x0220,
    metaCreatePenIndirect = 0x02FA,
    metaCreateFontIndirect = 0x02FB,
    metaCreateBrushIndirect = 0x02FC,
    metaPolygon = 0x0324,
    metaPolyline = 0x0325,
    metaScaleWindowExt = 0x0410,
    metaExcludeClipRect = 0x0415,
    metaIntersectClipRect = 0x0416,
    metaEllipse = 0x0418,
    metaRectangle = 0x041B,
    metaPatBlt = 0x061D,
    metaTextOut = 0x0521,
    metaPolyPolygon = 0x0538,
    metaRoundRect = 0x061C,
    metaCreateRegion = 0x06FF,
    metaArc = 0x0817,
    metaPie = 0x081A,
    metaChord = 0x0830,
    metaDibBitBlt = 0x0940,
    metaExtTextOut = 0x0A32,
    metaDibStretchBlt = 0x0B41,
    metaSetDibToDev = 0x0D33,
    metaStretchDib = 0x0F43,
};

// The placeable header starts with this 32-bit value; without it, the standard header starts at
// offset 0.
constexpr quint32 placeableKey = 0x9AC6CDD7;
// Each record begins with a 32-bit size counted in 16-bit words, followed by a 16-bit function
// number.
constexpr qsizetype recordHeaderSize = 6;

// WMF parameters run in reverse: the last coordinate comes first.
QPointF readPointYx(RecordReader& in)
{
    // The y value comes first in the record, so the fields 20 then 10 give the point (10, 20).
    const double y = in.i16();
    const double x = in.i16();
    return {x, y};
}

// The fields run bottom, right, top, left. The rectangle is not normalized, so an inverted box
// stays inverted.
QRectF readRectBrtl(RecordReader& in)
{
    const double bottom = in.i16();
    const double right = in.i16();
    const double top = in.i16();
    const double left = in.i16();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool readPoints(RecordReader& in, quint32 count, std::vector<QPointF>& points)
{
    // The whole count*4 bytes are checked before the vector is resized, so a huge count fails
    // without allocating; a count of 3 needs 12 bytes.
    if (!in.has(qsizetype(count) * 4))
        return false;
    points.resize(count);
    for (auto& p : points) {
        const double x = in.i16();
        p = QPointF(x, in.i16());
    }
    return true;
}

// Hands the DIB decoder every byte from the current position to the end of the record; the reader
// itself does not move.
QImage remainingDib(RecordReader& in)
{
    const qsizetype at = in.position();
    return DibDecoder::decodePacked(in.data() + at, in.size() - at);
}

bool textOut(RecordReader& in, MetafileCanvas& canvas)
{
    // The length is in bytes, and the string is padded to a whole word before the y,x position; a
    // count of 5 skips 6 bytes.
    const qint16 count = in.i16();
    if (count < 0 || !in.has((count + 1) / 2 * 2))
        return false;
    // The text is taken straight from the record bytes before they are skipped. It is drawn with
    // no options, no rectangle and no advances.
    const QString text = decodeAnsi(QByteArrayView(reinterpret_cast<const char*>(in.data() + in.position()), count));
    in.skip((count + 1) / 2 * 2);
    const QPointF at = readPointYx(in);
    if (!in.ok())
        return false;
    canvas.text(at, text, 0, std::nullopt, {});
    return true;
}

bool extTextOut(RecordReader& in, MetafileCanvas& canvas)
{
    constexpr quint16 etoOpaque = 2;
    constexpr quint16 etoClipped = 4;
    // Unlike TEXTOUT, the position comes first, and the string follows the options and the
    // optional rectangle.
    const QPointF at = readPointYx(in);
    const qint16 count = in.i16();
    const quint16 options = in.u16();
    std::optional<QRectF> rect;
    // The rectangle is present only when the opaque or clipped flag is set. Its fields run left,
    // top, right, bottom, not in the reversed order used elsewhere.
    if (options & (etoOpaque | etoClipped)) {
        const double left = in.i16();
        const double top = in.i16();
        const double right = in.i16();
        const double bottom = in.i16();
        rect = QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // A negative count, or one longer than the bytes that remain, stops playback.
    if (!in.ok() || count < 0 || !in.has(count))
        return false;
    const QString text = decodeAnsi(QByteArrayView(reinterpret_cast<const char*>(in.data() + in.position()), count));
    // The string is padded to a whole word; the advances, when present, follow it.
    in.skip(std::min<qsizetype>((count + 1) / 2 * 2, in.size() - in.position()));
    // Advances are read only when count 16-bit values remain after the padded string; otherwise
    // the vector stays empty and the canvas gets none.
    std::vector<double> advances;
    if (in.has(qsizetype(count) * 2)) {
        advances.resize(size_t(count));
        for (auto& a : advances)
            a = in.i16();
    }
    canvas.text(at, text, options, rect, advances);
    return true;
}

bool blit(quint16 function, RecordReader& in, MetafileCanvas& canvas)
{
    // The parameter size in words, with the 6-byte header excluded, decides below whether a bitmap
    // follows: 12 for DIBBITBLT and 14 for DIBSTRETCHBLT mean none. STRETCHDIB always carries one.
    const qsizetype words = in.size() / 2;
    // SETDIBTODEV has no raster operation and draws the whole DIB, so its source rectangle is
    // passed empty.
    if (function == metaSetDibToDev) {
        in.skip(10); // colour usage, scan count, start scan, DIB origin
        const double height = in.i16();
        const double width = in.i16();
        const QPointF dest = readPointYx(in);
        if (!in.ok())
            return false;
        canvas.image(QRectF(dest, QSizeF(width, height)), remainingDib(in), QRectF());
        return true;
    }
    const quint32 rop = in.u32();
    // STRETCHDIB has one more 16-bit field after the raster operation, which is read and dropped.
    if (function == metaStretchDib)
        in.u16();
    QSizeF srcSize;
    // Only the stretch records carry a source size, stored height first; DIBBITBLT later takes the
    // destination size as its source size.
    if (function != metaDibBitBlt) {
        const double h = in.i16();
        srcSize = QSizeF(in.i16(), h);
    }
    const QPointF srcPos = readPointYx(in);
    const bool withBitmap = function == metaStretchDib || words != (function == metaDibBitBlt ? 12 : 14);
    // Without a bitmap, one spare word sits before the destination fields, and the raster
    // operation fills the target through patternBlt.
    if (!withBitmap)
        in.skip(2);
    const double height = in.i16();
    const double width = in.i16();
    const QPointF dest = readPointYx(in);
    if (!in.ok())
        return false;
    const QRectF target(dest, QSizeF(width, height));
    if (function == metaDibBitBlt)
        srcSize = target.size();
    if (!withBitmap) {
        canvas.patternBlt(target, rop);
        return true;
    }
    canvas.image(target, remainingDib(in), QRectF(srcPos, srcSize));
    return true;
}

// The first window the records set, for metafiles without a placeable header.
QRectF firstWindow(const QByteArray& data, qsizetype start)
{
    // Records are walked only to find a window. The last origin seen before the first SETWINDOWEXT
    // is used, so an origin of (10,20) and then an extent of (400,300) give a 400x300 rectangle at
    // (10,20). A bad size or EOF ends the scan with an empty rectangle.
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    QPointF org;
    qsizetype pos = start;
    while (data.size() - pos >= recordHeaderSize) {
        RecordReader in(bytes + pos, data.size() - pos);
        // The word count is doubled in 64 bits, so even 0xFFFFFFFF words cannot overflow and is
        // rejected against the bytes that remain.
        const quint64 size = quint64(in.u32()) * 2;
        const quint16 function = in.u16();
        if (size < recordHeaderSize || size > quint64(data.size() - pos) || function == metaEof)
            break;
        if (function == metaSetWindowOrg)
            org = readPointYx(in);
        else if (function == metaSetWindowExt)
        {
            const QPointF ext = readPointYx(in);
            return QRectF(org, QSizeF(ext.x(), ext.y()));
        }
        pos += qsizetype(size);
    }
    return {};
}

} // namespace

std::optional<WmfPlayer::Header> WmfPlayer::readHeader(const QByteArray& data)
{
    RecordReader in(reinterpret_cast<const uchar*>(data.constData()), data.size());
    Header header;
    // With the key present, the frame is the header's box, normalized. The natural size turns
    // logical units into hundredths of a millimetre at 2540 per inch, so a 1440x720 box at 1440
    // per inch gives 2540x1270.
    if (in.u32() == placeableKey) {
        in.u16();
        const double left = in.i16();
        const double top = in.i16();
        const double right = in.i16();
        const double bottom = in.i16();
        const double inch = in.u16();
        in.skip(6);
        header.frame = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
        if (inch > 0 && !header.frame.isEmpty())
            header.sizeHundredthsMm = header.frame.size() * 2540 / inch;
    } else {
        // Without the key, the standard header is read from the start of the data.
        in.seek(0);
    }
    header.recordsStart = in.position();
    // The type must be 1 or 2 and the header size 9 words. The object count read here later sizes
    // the canvas's object table.
    const quint16 type = in.u16();
    const quint16 headerWords = in.u16();
    in.skip(2 + 4);
    header.objects = in.u16();
    in.skip(6);
    if (!in.ok() || (type != 1 && type != 2) || headerWords != 9)
        return std::nullopt;
    // Records begin right after the 18-byte standard header.
    header.recordsStart = in.position();
    // A frame that is still empty falls back to the first window. A window with zero width or
    // height leaves the frame empty, so play then uses target units.
    if (header.frame.isEmpty()) {
        const QRectF window = firstWindow(data, header.recordsStart);
        header.frame = window.normalized().isEmpty() ? QRectF() : window;
    }
    return header;
}

void WmfPlayer::play(const QByteArray& data, const Header& header, QPainter& painter, const QRectF& target,
                     double hairline)
{
    // Without any frame, one logical unit is one unit of the target.
    const QRectF frame = header.frame.isEmpty() ? QRectF(QPointF(0, 0), target.size()) : header.frame;
    // Logical units go to the target. A frame of (0,0,1000x500) into a target of (10,10,200x100)
    // scales by 0.2, mapping (500,250) to (110,60).
    const QTransform frameToTarget = QTransform::fromTranslate(-frame.left(), -frame.top())
        * QTransform::fromScale(target.width() / frame.width(), target.height() / frame.height())
        * QTransform::fromTranslate(target.left(), target.top());
    MetafileCanvas canvas(painter, frameToTarget, 96 / 25.4, hairline);
    // The viewport and the window both start equal to the frame, so before any record one logical
    // unit is one frame unit; records then change only the window, which is stretched onto the
    // frame.
    canvas.setMapMode(8);
    canvas.setViewportOrg(frame.topLeft());
    canvas.setViewportExt(frame.size());
    canvas.setWindowOrg(frame.topLeft());
    canvas.setWindowExt(frame.size());
    // The table is sized from the header before any record creates an object in it.
    canvas.resizeObjectTable(header.objects);

    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    qsizetype pos = header.recordsStart;
    // Playback stops at EOF, when fewer than 6 bytes remain, when a size is smaller than the
    // header or runs past the data, or when a record fails to parse; whatever was drawn before
    // stays.
    while (data.size() - pos >= recordHeaderSize) {
        RecordReader head(bytes + pos, recordHeaderSize);
        const quint64 size = quint64(head.u32()) * 2;
        const quint16 function = head.u16();
        if (size < quint64(recordHeaderSize) || size > quint64(data.size() - pos) || function == metaEof)
            return;
        // Parameters are read from their own reader, so that offsets count from them.
        RecordReader params(bytes + pos + recordHeaderSize, qsizetype(size) - recordHeaderSize);
        if (!playRecord(function, params, canvas))
            return;
        pos += qsizetype(size);
    }
}

bool WmfPlayer::playRecord(quint16 function, RecordReader& in, MetafileCanvas& canvas)
{
    // Returning false stops playback. Records left out of the switch are skipped, and the rest
    // report failure through in.ok() at the end.
    switch (function) {
    case metaSaveDc: canvas.saveState(); break;
    case metaRestoreDc: canvas.restoreState(in.i16()); break;
    case metaSetBkMode: canvas.setBackgroundMode(in.u16()); break;
    case metaSetMapMode: {
        // The player owns the viewport; only the isotropic constraint changes the picture.
        const quint16 mode = in.u16();
        canvas.setMapMode(mode == 7 ? 7 : 8);
        break;
    }
    case metaSetPolyFillMode: canvas.setPolyFillMode(in.u16()); break;
    case metaSetTextAlign: canvas.setTextAlign(in.u16()); break;
    case metaSetBkColor: canvas.setBackgroundColor(colorRef(in.u32())); break;
    case metaSetTextColor: canvas.setTextColor(colorRef(in.u32())); break;
    case metaSetWindowOrg: canvas.setWindowOrg(readPointYx(in)); break;
    case metaSetWindowExt: {
        const QPointF ext = readPointYx(in);
        // The extent is applied only when both values were read, so a short record does not set a
        // zero extent.
        if (in.ok())
            canvas.setWindowExt({ext.x(), ext.y()});
        break;
    }
    case metaOffsetWindowOrg: canvas.offsetWindowOrg(readPointYx(in)); break;
    case metaScaleWindowExt: {
        // The fields run y denominator, y numerator, x denominator, x numerator. They are passed
        // on only when all four were read, so a short record passes no zeros.
        const double yDenom = in.i16();
        const double yNum = in.i16();
        const double xDenom = in.i16();
        const double xNum = in.i16();
        if (in.ok())
            canvas.scaleWindowExt(xNum, xDenom, yNum, yDenom);
        break;
    }
    case metaMoveTo: canvas.moveTo(readPointYx(in)); break;
    case metaLineTo: canvas.lineTo(readPointYx(in)); break;
    case metaPolygon:
    case metaPolyline: {
        // A negative count stops playback; a count of 0 gives an empty point list.
        const qint16 count = in.i16();
        std::vector<QPointF> points;
        if (count < 0 || !readPoints(in, quint32(count), points))
            return false;
        if (function == metaPolygon)
            canvas.polygons({points});
        else
            canvas.polyline(points);
        break;
    }
    case metaPolyPolygon: {
        const quint16 polys = in.u16();
        if (!in.has(qsizetype(polys) * 2))
            return false;
        // All counts are read before any points. Each polygon's length is checked on its own, so a
        // short later polygon stops playback before anything is drawn.
        std::vector<quint16> counts(polys);
        for (auto& c : counts)
            c = in.u16();
        std::vector<std::vector<QPointF>> shapes(polys);
        for (size_t i = 0; i < polys; ++i) {
            if (!readPoints(in, counts[i], shapes[i]))
                return false;
        }
        canvas.polygons(shapes);
        break;
    }
    case metaRectangle: canvas.rectangle(readRectBrtl(in)); break;
    case metaEllipse: canvas.ellipse(readRectBrtl(in)); break;
    case metaRoundRect: {
        // The corner height comes before its width, and the bounding rectangle follows them.
        const double height = in.i16();
        const double width = in.i16();
        canvas.roundRectangle(readRectBrtl(in), {width, height});
        break;
    }
    case metaArc:
    case metaChord:
    case metaPie: {
        // The parameters are reversed: the end point, then the start point, then the bounding
        // rectangle.
        const QPointF end = readPointYx(in);
        const QPointF start = readPointYx(in);
        const QRectF rect = readRectBrtl(in);
        if (!in.ok())
            return false;
        canvas.arc(rect, start, end,
                   function == metaChord ? MetafileCanvas::ArcKind::Chord
                                         : (function == metaPie ? MetafileCanvas::ArcKind::Pie
                                                                : MetafileCanvas::ArcKind::Arc));
        break;
    }
    case metaTextOut: return textOut(in, canvas);
    case metaExtTextOut: return extTextOut(in, canvas);
    case metaCreatePenIndirect: {
        const quint16 style = in.u16();
        // The pen width is a 16-bit x value, followed by a second field that is read and dropped
        // before the colour.
        const qint16 width = in.i16();
        in.i16();
        const quint32 color = in.u32();
        if (!in.ok())
            return false;
        canvas.createObject(-1, MetafilePen{makePen(style, width, colorRef(color))});
        break;
    }
    case metaCreateBrushIndirect: {
        const quint16 style = in.u16();
        const quint32 color = in.u32();
        const quint16 hatch = in.u16();
        if (!in.ok())
            return false;
        canvas.createObject(-1, MetafileBrush{makeBrush(style, colorRef(color), hatch)});
        break;
    }
    case metaCreateFontIndirect: {
        const std::optional<MetafileFont> font = readLogFont(in, false);
        if (!font)
            return false;
        canvas.createObject(-1, *font);
        break;
    }
    case metaDibCreatePatternBrush: {
        // Four bytes are skipped before the packed DIB; a DIB that does not decode leaves a grey
        // brush.
        in.skip(4);
        const QImage pattern = remainingDib(in);
        canvas.createObject(-1, MetafileBrush{pattern.isNull() ? QBrush(Qt::gray) : QBrush(pattern)});
        break;
    }
    // This brush's bitmap is not decoded, so it is always grey, but it still takes its slot in the
    // table.
    case metaCreatePatternBrush: canvas.createObject(-1, MetafileBrush{QBrush(Qt::gray)}); break;
    // These hold a slot in the table that later indices count on.
    case metaCreatePalette:
    case metaCreateRegion: canvas.createObject(-1, MetafileOtherObject{}); break;
    case metaSelectObject: canvas.selectObject(in.u16()); break;
    case metaDeleteObject: canvas.deleteObject(in.u16()); break;
    case metaIntersectClipRect: canvas.intersectClipRect(readRectBrtl(in)); break;
    case metaExcludeClipRect: canvas.excludeClipRect(readRectBrtl(in)); break;
    case metaOffsetClipRgn: canvas.offsetClip(readPointYx(in)); break;
    case metaPatBlt: {
        // The fields are the raster operation, then height, width and the y,x position, in that
        // order.
        const quint32 rop = in.u32();
        const double height = in.i16();
        const double width = in.i16();
        const QPointF at = readPointYx(in);
        if (!in.ok())
            return false;
        canvas.patternBlt(QRectF(at, QSizeF(width, height)), rop);
        break;
    }
    case metaDibBitBlt:
    case metaDibStretchBlt:
    case metaStretchDib:
    case metaSetDibToDev: return blit(function, in, canvas);
    default: break;
    }
    // For records handled inline, the canvas call has already run with zeros for any missing
    // field; false then ends playback.
    return in.ok();
}

} // namespace scrivolt
