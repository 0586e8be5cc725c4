// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "export/EmfPaintEngine.h"

#include "export/DeviceIndependentBits.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtEndian>

#include <cmath>

namespace scrivolt {

namespace {

// The record type numbers written as each record's first field; only the records this engine emits
// are listed.
enum : quint32 {
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYPOLYGON = 8,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_RECTANGLE = 43,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};

// Values for GDI mode and option fields written below; kFaceNameLength is the number of UTF-16
// units a font record reserves for the face name, terminating zero included.
constexpr quint32 kTransparent = 1;
constexpr quint32 kAlignBaseline = 24;
constexpr quint32 kAlternate = 1;
constexpr quint32 kWinding = 2;
constexpr quint32 kRegionCopy = 5;
constexpr quint32 kSourceCopy = 0x00CC0020;
constexpr quint32 kCompatibleGraphics = 1;
constexpr int kFaceNameLength = 32;

// One record: type and size first, the size patched when the record is complete.
class Record {
public:
    // Every record starts with 8 bytes: its type and a zero size that finish() overwrites.
    explicit Record(quint32 type)
    {
        u32(type);
        u32(0);
    }
    // All integer fields are written little-endian, whatever the host's byte order.
    Record& u32(quint32 v)
    {
        const quint32 le = qToLittleEndian(v);
        m_bytes.append(reinterpret_cast<const char*>(&le), 4);
        return *this;
    }
    Record& i32(qint32 v) { return u32(quint32(v)); }
    Record& u16(quint16 v)
    {
        const quint16 le = qToLittleEndian(v);
        m_bytes.append(reinterpret_cast<const char*>(&le), 2);
        return *this;
    }
    Record& u8(quint8 v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    // The float's bit pattern is written unchanged as a 32-bit field.
    Record& f32(float v)
    {
        quint32 bits = 0;
        std::memcpy(&bits, &v, 4);
        return u32(bits);
    }
    // QRect's right() and bottom() are the last pixel inside, so a 10-wide rectangle at x 0 is
    // written as left 0, right 9.
    Record& rect(const QRect& r) // RECTL, inclusive
    {
        return i32(r.left()).i32(r.top()).i32(r.right()).i32(r.bottom());
    }
    Record& point(const QPoint& p) { return i32(p.x()).i32(p.y()); }
    Record& raw(const QByteArray& b)
    {
        m_bytes += b;
        return *this;
    }
    qsizetype size() const { return m_bytes.size(); }
    // The size patched in at byte 4 counts the padding, so 46 bytes of fields become a record of
    // size 48.
    QByteArray finish()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.append('\0');
        qToLittleEndian(quint32(m_bytes.size()), m_bytes.data() + 4);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
};

// GDI colour order puts red in the low byte, then green and blue, with alpha dropped; pure blue
// (0, 0, 255) gives 0x00FF0000.
quint32 colorRef(const QColor& c)
{
    const QRgb rgb = c.rgb();
    return quint32(qRed(rgb)) | quint32(qGreen(rgb)) << 8 | quint32(qBlue(rgb)) << 16;
}

// Solid lines, custom dashes and any other style without a case are written as style 0.
quint32 penStyle(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine:
        return 1;
    case Qt::DotLine:
        return 2;
    case Qt::DashDotLine:
        return 3;
    case Qt::DashDotDotLine:
        return 4;
    default:
        return 0;
    }
}

QRect boundsOf(const QPolygon& polygon)
{
    const QRect r = polygon.boundingRect();
    return QRect(r.left(), r.top(), r.width(), r.height());
}

} // namespace

// These two mode records open every metafile: text leaves its background unpainted, and a text
// record's reference point is on the baseline, which drawTextItem relies on.
EmfPaintEngine::EmfPaintEngine(const QPaintDevice* device)
    : QPaintEngine(PrimitiveTransform | PixmapTransform | PainterPaths | Antialiasing)
    , m_device(device)
{
    add(Record(EMR_SETBKMODE).u32(kTransparent).finish());
    add(Record(EMR_SETTEXTALIGN).u32(kAlignBaseline).finish());
}

QPaintEngine::Type EmfPaintEngine::type() const
{
    return QPaintEngine::User;
}

// No state is kept here; records accumulate from construction on and are read through records().
bool EmfPaintEngine::begin(QPaintDevice*)
{
    return true;
}

bool EmfPaintEngine::end()
{
    return true;
}

// Every record passes through here, so m_recordCount always matches m_records; only records given
// a non-empty drawn area widen m_bounds, so selection and mode records never do.
void EmfPaintEngine::add(const QByteArray& record, const QRect& drawn)
{
    m_records += record;
    ++m_recordCount;
    if (!drawn.isEmpty())
        m_bounds = m_bounds.united(drawn);
}

QPolygon EmfPaintEngine::toDevice(const QPolygonF& polygon) const
{
    return m_transform.map(polygon).toPolygon();
}

// Each edge is rounded on its own and becomes an inclusive corner, so QRectF(0, 0, 10, 10) gives a
// QRect from 0 to 10 whose width() is 11.
QRect EmfPaintEngine::toDevice(const QRectF& rect) const
{
    const QRectF r = m_transform.mapRect(rect);
    return QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()), qRound(r.bottom())));
}

// Only state the painter marks dirty is taken over. The clip is worked out on a copy and handed to
// setClip last, which writes a record only when it differs from the current one.
void EmfPaintEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyTransform)
        m_transform = state.transform();
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyFont)
        m_font = state.font();

    bool enabled = m_clipEnabled;
    QRegion clip = m_clip;
    if (flags & DirtyClipEnabled)
        enabled = state.isClipEnabled();
    if (flags & (DirtyClipRegion | DirtyClipPath)) {
        // When both are dirty the clip path wins; it is flattened to a device-space polygon
        // keeping its fill rule.
        const QRegion region = (flags & DirtyClipPath)
                                   ? QRegion(state.clipPath().toFillPolygon(m_transform).toPolygon(),
                                             state.clipPath().fillRule())
                                   : m_transform.map(state.clipRegion());
        switch (state.clipOperation()) {
        case Qt::NoClip:
            enabled = false;
            clip = QRegion();
            break;
        case Qt::ReplaceClip:
            enabled = true;
            clip = region;
            break;
        case Qt::IntersectClip:
            // Intersecting while no clip is active just takes the new region.
            clip = enabled ? clip.intersected(region) : region;
            enabled = true;
            break;
        }
    }
    setClip(clip, enabled);
}

void EmfPaintEngine::setClip(const QRegion& region, bool enabled)
{
    // Nothing is written when the enabled state is unchanged and, for an enabled clip, the region
    // is the same; disabling writes an empty region, which removes clipping.
    if (enabled == m_clipEnabled && (!enabled || region == m_clip))
        return;
    m_clipEnabled = enabled;
    m_clip = region;
    Record r(EMR_EXTSELECTCLIPRGN);
    if (!enabled) {
        add(r.u32(0).u32(kRegionCopy).finish());
        return;
    }
    // The region data is a 32-byte header plus 16 bytes per rectangle: with three rectangles the
    // size field is 80 and the rectangle byte count 48.
    const int count = int(region.rectCount());
    r.u32(quint32(32 + 16 * count)).u32(kRegionCopy);
    r.u32(32).u32(1).u32(quint32(count)).u32(quint32(16 * count));
    const QRect bound = region.boundingRect();
    // Unlike rect(), region rectangles and their bound end at left + width, one past the last
    // pixel.
    r.i32(bound.left()).i32(bound.top()).i32(bound.left() + bound.width()).i32(bound.top() + bound.height());
    for (const QRect& rect : region)
        r.i32(rect.left()).i32(rect.top()).i32(rect.left() + rect.width()).i32(rect.top() + rect.height());
    add(r.finish());
}

void EmfPaintEngine::useStock(GdiObject& object)
{
    if (object.selected != object.stock) {
        add(Record(EMR_SELECTOBJECT).u32(object.stock).finish());
        object.selected = object.stock;
    }
}

// The object alternates between firstSlot and firstSlot + 1. The first call finds slot 0, takes
// firstSlot and deletes nothing; later changes switch slots and delete the old one. For the pen
// that is 1, 2, 1, 2…, and the font's 5 and 6 keep every slot under handleCount.
void EmfPaintEngine::use(GdiObject& object, const QByteArray& key,
                         const std::function<QByteArray(quint32)>& create)
{
    if (key != object.key) {
        const int old = object.slot;
        object.slot = old == object.firstSlot ? object.firstSlot + 1 : object.firstSlot;
        add(create(quint32(object.slot)));
        add(Record(EMR_SELECTOBJECT).u32(quint32(object.slot)).finish());
        object.selected = quint32(object.slot);
        if (old != 0)
            add(Record(EMR_DELETEOBJECT).u32(quint32(old)).finish());
        object.key = key;
    } else if (object.selected != quint32(object.slot)) {
        add(Record(EMR_SELECTOBJECT).u32(quint32(object.slot)).finish());
        object.selected = quint32(object.slot);
    }
}

void EmfPaintEngine::selectPen(bool visible)
{
    if (!visible || m_pen.style() == Qt::NoPen) {
        useStock(m_penObject);
        return;
    }
    // A non-cosmetic pen is scaled by the square root of the transform's area factor: scales 2 and
    // 3 give about 2.45, so a 1.5-wide pen becomes 4 pixels. Cosmetic widths stay as they are.
    const qreal scale = m_pen.isCosmetic() ? 1.0 : std::sqrt(std::abs(m_transform.determinant()));
    const qint32 width = qRound(m_pen.widthF() * scale);
    const quint32 style = penStyle(m_pen.style());
    const quint32 colour = colorRef(m_pen.color());
    // The key holds every value written into the pen record, so an identical pen is reused rather
    // than recreated.
    const QByteArray key = QByteArray::number(style) + ' ' + QByteArray::number(width) + ' ' + QByteArray::number(colour);
    use(m_penObject, key, [&](quint32 slot) {
        // The width goes in the x field of a point whose y is 0, followed by the colour.
        return Record(EMR_CREATEPEN).u32(slot).u32(style).i32(width).i32(0).u32(colour).finish();
    });
}

void EmfPaintEngine::selectBrush(bool visible)
{
    if (!visible || m_brush.style() == Qt::NoBrush) {
        useStock(m_brushObject);
        return;
    }
    // Gradients and patterns are kept as their solid colour.
    const quint32 colour = colorRef(m_brush.color());
    // Style 0 then the colour, with the hatch field 0.
    use(m_brushObject, QByteArray::number(colour), [&](quint32 slot) {
        return Record(EMR_CREATEBRUSHINDIRECT).u32(slot).u32(0).u32(colour).u32(0).finish();
    });
}

void EmfPaintEngine::selectFont(const QFont& font, qreal pixelHeight)
{
    // A height that rounds to 0 still gives -1; the family is cut to 31 units so at least one
    // terminating zero follows it.
    const qint32 height = -qMax(1, qRound(pixelHeight)); // negative: the character height
    const QString family = font.family().left(kFaceNameLength - 1);
    const QByteArray key = family.toUtf8() + ' ' + QByteArray::number(height) + ' ' +
                           QByteArray::number(font.weight()) + ' ' + QByteArray::number(font.italic());
    use(m_fontObject, key, [&](quint32 slot) {
        Record r(EMR_EXTCREATEFONTINDIRECTW);
        r.u32(slot);
        // Width, escapement and orientation are 0; Qt's weight value is written unchanged.
        r.i32(height).i32(0).i32(0).i32(0).i32(font.weight());
        // Underline and strike-out are drawn by the painter as lines of their own.
        r.u8(font.italic() ? 1 : 0).u8(0).u8(0).u8(1 /* DEFAULT_CHARSET */);
        // Four further byte fields are left at zero.
        r.u8(0).u8(0).u8(0).u8(0);
        // The face name always fills all 32 units, padded with zeros.
        for (int i = 0; i < kFaceNameLength; ++i)
            r.u16(i < family.size() ? family.at(i).unicode() : 0);
        return r.finish();
    });
}

void EmfPaintEngine::drawRects(const QRectF* rects, int rectCount)
{
    // Rotated rectangles go through drawPolygon as four-corner polygons; otherwise pen and brush
    // are selected once for the whole batch.
    if (m_transform.isRotating()) {
        for (int i = 0; i < rectCount; ++i) {
            const QPolygonF polygon(rects[i]);
            drawPolygon(polygon.constData(), int(polygon.size()), OddEvenMode);
        }
        return;
    }
    selectPen(true);
    selectBrush(true);
    for (int i = 0; i < rectCount; ++i) {
        // toDevice gives inclusive corners, and the + 1 below turns them into GDI's exclusive end.
        const QRect r = toDevice(rects[i]);
        // GDI's rectangle ends one pixel before its right and bottom coordinates.
        add(Record(EMR_RECTANGLE).i32(r.left()).i32(r.top()).i32(r.right() + 1).i32(r.bottom() + 1).finish(), r);
    }
}

void EmfPaintEngine::drawLines(const QLineF* lines, int lineCount)
{
    for (int i = 0; i < lineCount; ++i) {
        const QPointF ends[2] = {lines[i].p1(), lines[i].p2()};
        // Each line becomes a two-point polyline, so lines with no pen draw nothing.
        drawPolygon(ends, 2, PolylineMode);
    }
}

// The polygons arrive in device coordinates and are rounded here; all joins their points, and
// input with no points writes no record.
void EmfPaintEngine::polygons(const QList<QPolygonF>& polys, bool fill, bool stroke, Qt::FillRule rule)
{
    QList<QPolygon> device;
    QPolygon all;
    for (const QPolygonF& p : polys) {
        device.append(p.toPolygon());
        all += device.back();
    }
    if (device.isEmpty() || all.isEmpty())
        return;
    if (fill) {
        const int mode = rule == Qt::WindingFill ? kWinding : kAlternate;
        // m_fillMode starts at 0, matching neither mode, so the first fill always writes its mode
        // record.
        if (mode != m_fillMode) {
            add(Record(EMR_SETPOLYFILLMODE).u32(quint32(mode)).finish());
            m_fillMode = mode;
        }
        // Without a stroke the null pen is selected, so the fill record draws no outline.
        selectPen(stroke);
        selectBrush(true);
        // One polygon uses the short record; several write the polygon count, total point count
        // and per-polygon counts first, e.g. two triangles give 2, 6, 3, 3 and then six points.
        Record r(device.size() == 1 ? EMR_POLYGON : EMR_POLYPOLYGON);
        r.rect(boundsOf(all));
        if (device.size() > 1)
            r.u32(quint32(device.size()));
        r.u32(quint32(all.size()));
        if (device.size() > 1) {
            for (const QPolygon& p : device)
                r.u32(quint32(p.size()));
        }
        for (const QPoint& point : all)
            r.point(point);
        add(r.finish(), boundsOf(all));
        return;
    }
    // Stroke only: each polygon becomes its own open polyline, not joined back to its first point.
    selectPen(true);
    for (const QPolygon& p : device) {
        Record r(EMR_POLYLINE);
        r.rect(boundsOf(p)).u32(quint32(p.size()));
        for (const QPoint& point : p)
            r.point(point);
        add(r.finish(), boundsOf(p));
    }
}

void EmfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode)
{
    QPolygonF polygon;
    // Points are mapped here because polygons() expects device coordinates.
    for (int i = 0; i < pointCount; ++i)
        polygon.append(m_transform.map(points[i]));
    const bool stroke = m_pen.style() != Qt::NoPen;
    if (mode == PolylineMode) {
        if (stroke)
            polygons({polygon}, false, true, Qt::OddEvenFill);
        return;
    }
    // The fill depends on the brush and the outline on the pen; a polygon with neither writes only
    // selections.
    polygons({polygon}, m_brush.style() != Qt::NoBrush, stroke,
             mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
}

void EmfPaintEngine::drawPath(const QPainterPath& path)
{
    // Fill and outline are separate passes: the fill records carry no pen, and the outline comes
    // from the subpath polylines.
    if (m_brush.style() != Qt::NoBrush)
        polygons(path.toFillPolygons(m_transform), true, false, path.fillRule());
    if (m_pen.style() != Qt::NoPen)
        polygons(path.toSubpathPolygons(m_transform), false, true, path.fillRule());
}

void EmfPaintEngine::drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr)
{
    // Pixmaps take the image path, converted first.
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
}

void EmfPaintEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags)
{
    // An empty source rectangle or null image gives a null copy and draws nothing.
    QImage source = image.copy(sr.toAlignedRect());
    if (source.isNull())
        return;
    if (source.hasAlphaChannel()) {
        // The record holds opaque pixels: see-through parts take the page's white.
        QImage flat(source.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, source);
        painter.end();
        source = flat;
    }
    // Pixels go out at 24 bits; if the conversion fails the image is skipped.
    const std::optional<DeviceIndependentBits> dib = deviceIndependentBits(source, 24);
    if (!dib)
        return;
    // The pixels the picture covers: edges rounded, not an inclusive outline.
    const QRect edges = toDevice(r);
    // Shrinking by one makes dest's size the pixels covered: r = (0, 0, 10, 10) gives edges 0 to
    // 10 with width 11, and dest is 10 by 10, from 0 to 9.
    const QRect dest(edges.topLeft(), QSize(edges.width() - 1, edges.height() - 1));
    // The fixed fields end at byte 80, so the 40-byte bitmap header sits at 80 and the pixels at
    // 120.
    constexpr quint32 fixed = 80;
    constexpr quint32 infoSize = 40;
    Record rec(EMR_STRETCHDIBITS);
    rec.rect(dest);
    rec.i32(dest.left()).i32(dest.top());
    rec.i32(0).i32(0).i32(dib->width).i32(dib->height);
    rec.u32(fixed).u32(infoSize).u32(fixed + infoSize).u32(quint32(dib->bits.size()));
    rec.u32(0 /* DIB_RGB_COLORS */).u32(kSourceCopy);
    // The destination size the source is stretched to.
    rec.i32(dest.width()).i32(dest.height());
    // One plane, 24 bits, no compression, then the pixel byte count.
    rec.u32(infoSize).i32(dib->width).i32(dib->height).u16(1).u16(24).u32(0).u32(quint32(dib->bits.size()));
    rec.i32(0).i32(0).u32(0).u32(0);
    rec.raw(dib->bits);
    add(rec.finish(), dest);
}

// The characters as the page shows them: a metafile's text is drawn as it stands, so the
// letters that capitalisation changes are written changed, and a right-to-left run is
// written in the order it appears in, with its mirrored characters turned.
QString EmfPaintEngine::shownText(const QTextItem& textItem)
{
    QString text = textItem.text();
    switch (textItem.font().capitalization()) {
    case QFont::AllUppercase:
    // Small capitals are written in capitals here; drawTextItem shrinks the lower-case runs.
    case QFont::SmallCaps: text = text.toUpper(); break;
    case QFont::AllLowercase: text = text.toLower(); break;
    case QFont::Capitalize:
        // Only the first unit and units after whitespace are raised: "new york" becomes "New
        // York", and the rest is left as it is.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (i == 0 || text.at(i - 1).isSpace())
                text[i] = text.at(i).toUpper();
        break;
    case QFont::MixedCase: break;
    }
    if (!(textItem.renderFlags() & QTextItem::RightToLeft))
        return text;
    QString visual;
    visual.reserve(text.size());
    // Walking from the end reverses the run; a surrogate pair is copied whole in its own order and
    // unmirrored, while single units are mirrored, so "a(b" becomes "b)a".
    for (qsizetype i = text.size(); i > 0;) {
        const bool pair = i >= 2 && text.at(i - 1).isLowSurrogate() && text.at(i - 2).isHighSurrogate();
        if (pair) {
            visual += text.mid(i - 2, 2);
            i -= 2;
        } else {
            visual += text.at(i - 1).mirroredChar();
            --i;
        }
    }
    return visual;
}

void EmfPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem)
{
    const QFont font = textItem.font();
    const QString text = shownText(textItem);
    if (text.isEmpty())
        return;
    // The lengths of the transformed unit vectors: a scale of 2 across and 3 down gives hScale 2
    // and vScale 3.
    const qreal vScale = std::hypot(m_transform.m12(), m_transform.m22());
    const qreal hScale = std::hypot(m_transform.m11(), m_transform.m21());
    // A size in points becomes pixels at the device's logical resolution: 12 points at 96 dpi is
    // 16 pixels.
    qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_device->logicalDpiY() / 72.0;
    // Small capitals draw lower-case letters as smaller capitals, in runs of their own.
    if (font.capitalization() == QFont::SmallCaps && textItem.text() != textItem.text().toUpper())
        pixels *= 0.7;
    // The font height is in device pixels, so a scaled painter gives a taller font.
    selectFont(font, pixels * vScale);
    // m_textColour starts as an invalid QColor, so the first text item always writes its colour.
    if (m_pen.color() != m_textColour) {
        add(Record(EMR_SETTEXTCOLOR).u32(colorRef(m_pen.color())).finish());
        m_textColour = m_pen.color();
    }

    // Advances per UTF-16 unit, spread so that they add up to the laid-out width.
    const QFontMetricsF metrics(font, m_device);
    QList<qreal> advances;
    qreal natural = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool low = text.at(i).isLowSurrogate();
        // A low surrogate gets no advance of its own; the high surrogate carries the width of the
        // whole pair.
        const qreal a = low ? 0 : metrics.horizontalAdvance(text.mid(i, text.at(i).isHighSurrogate() ? 2 : 1));
        advances.append(a);
        natural += a;
    }
    const qreal width = textItem.width() * hScale;
    // With a natural sum of 50 and a laid-out width of 60 each advance is stretched by 1.2; when
    // nothing measured, every advance becomes 0.
    const qreal factor = natural > 0 ? width / natural : 0;

    // The origin is the baseline point, matching the baseline alignment set in the constructor;
    // the drawn box reaches ascent above it and is at least 1 by 1.
    const QPoint origin = m_transform.map(p).toPoint();
    const QRect drawn(origin.x(), origin.y() - qRound(textItem.ascent() * vScale), qMax(1, qRound(width)),
                      qMax(1, qRound((textItem.ascent() + textItem.descent()) * vScale)));
    // The string starts 76 bytes into the record, and its length is rounded up to four bytes: 3
    // units take 6 bytes, stored in 8.
    constexpr quint32 fixed = 76;
    const quint32 chars = quint32(text.size());
    const quint32 stringBytes = (chars * 2 + 3) / 4 * 4;
    Record r(EMR_EXTTEXTOUTW);
    r.rect(drawn).u32(kCompatibleGraphics).f32(0).f32(0);
    // No options, a clip rectangle of (0, 0, -1, -1), then the offset of the advances just past
    // the string.
    r.point(origin).u32(chars).u32(fixed).u32(0).i32(0).i32(0).i32(-1).i32(-1).u32(fixed + stringBytes);
    for (QChar c : text)
        r.u16(c.unicode());
    // An odd unit count gets one zero unit so the advances start on the boundary stringBytes
    // assumed.
    if (chars % 2 != 0)
        r.u16(0);
    qreal sum = 0;
    int placed = 0;
    // Advances are rounded on their running sum so errors do not add up: three of 3.4 sum to 3.4,
    // 6.8 and 10.2, rounding to 3, 7 and 10, so 3, 4 and 3 are written, totalling 10 rather than
    // 9.
    for (qreal a : advances) {
        sum += a * factor;
        const int next = qRound(sum);
        r.i32(next - placed);
        placed = next;
    }
    add(r.finish(), drawn);
}

} // namespace scrivolt
