// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "metafile/MetafileCanvas.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace scrivolt {

namespace {

// Caps the object table. resizeObjectTable clamps to it and createObject drops objects at or past
// it, so records cannot grow the table without bound.
constexpr qsizetype maxObjects = 65536;
// saveState ignores any push beyond this many states, and restoreState only sees the states that
// were kept.
constexpr size_t maxSavedStates = 4096;
// text() skips a run whose computed pixel size is above this, rather than rasterizing a huge font.
constexpr double maxFontPixels = 2000;
// Beyond this, coordinates are clamped before they meet integer regions or the rasterizer.
constexpr double coordinateLimit = 1e7;

// True only when all nine entries are finite. Callers drop a transform with a NaN or an infinity
// instead of storing it or drawing with it.
bool isFinite(const QTransform& t)
{
    const double values[] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

// Square root of the absolute determinant of the linear part, the geometric mean of the two axis
// scales. A transform scaling x by 4 and y by 1 gives sqrt(4) = 2. Pen widths, textures and
// default font sizes use this single factor.
double scaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

// Clamps each coordinate to ±coordinateLimit, then truncates toward zero. For example, (3.7, -2e9)
// becomes (3, -10000000), which fits an int.
QPoint clamped(QPointF p)
{
    return {int(std::clamp(p.x(), -coordinateLimit, coordinateLimit)),
            int(std::clamp(p.y(), -coordinateLimit, coordinateLimit))};
}

// Rounds every vertex through clamped. The fill rule decides which parts of a self-intersecting
// outline count as inside the region.
QRegion regionOf(const QPolygonF& polygon, Qt::FillRule rule = Qt::OddEvenFill)
{
    QPolygon points;
    points.reserve(polygon.size());
    for (const QPointF& p : polygon)
        points << clamped(p);
    return QRegion(points, rule);
}

bool isReasonable(const QPainterPath& path)
{
    // Uses the control-point box, which contains every curve, so a path passes only if all of its
    // points lie finitely within ±coordinateLimit.
    const QRectF box = path.controlPointRect();
    return std::isfinite(box.left()) && std::isfinite(box.right()) && std::isfinite(box.top())
        && std::isfinite(box.bottom()) && std::abs(box.left()) < coordinateLimit && std::abs(box.right()) < coordinateLimit
        && std::abs(box.top()) < coordinateLimit && std::abs(box.bottom()) < coordinateLimit;
}

// Millimetres per logical unit of the fixed mapping modes.
double fixedUnitMm(MapMode mode)
{
    // Only the five fixed modes have a physical unit. The other modes return 0, which
    // logicalToDevice never uses because it handles them separately.
    switch (mode) {
    case MapMode::LoMetric: return 0.1;
    case MapMode::HiMetric: return 0.01;
    case MapMode::LoEnglish: return 0.254;
    case MapMode::HiEnglish: return 0.0254;
    case MapMode::Twips: return 25.4 / 1440;
    default: return 0;
    }
}

} // namespace

// A non-positive or non-finite resolution falls back to 96/25.4, about 3.78 device units per mm. A
// hairline outside (0, 100) becomes 1.
MetafileCanvas::MetafileCanvas(QPainter& painter, const QTransform& deviceToTarget, double deviceUnitsPerMm,
                               double hairline)
    : m_painter(painter)
    , m_base(painter.transform())
    , m_deviceToTarget(deviceToTarget)
    , m_deviceUnitsPerMm(deviceUnitsPerMm > 0 && std::isfinite(deviceUnitsPerMm) ? deviceUnitsPerMm : 96 / 25.4)
    , m_hairline(hairline > 0 && hairline < 100 ? hairline : 1)
{
    // The painter state is saved here and restored in the destructor. Every pen, brush, clip and
    // render hint the canvas sets is therefore undone when it goes out of scope. m_base was read
    // before this, so drawing always returns to the caller's own transform.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing state until the metafile selects its own objects: black pen, white brush, generic
    // sans-serif font.
    m_state.pen = QPen(Qt::black);
    m_state.brush = QBrush(Qt::white);
    m_state.font.font = QFont(QStringLiteral("Sans Serif"));
}

MetafileCanvas::~MetafileCanvas()
{
    // Pairs with the save in the constructor. Every other save in this file, such as the one in
    // text(), is restored before its method returns, so this restore reaches the caller's state.
    m_painter.restore();
}

// ---- mapping -----------------------------------------------------------------------

void MetafileCanvas::setMapMode(quint32 mode)
{
    // 1 to 8 are exactly the MapMode enumerators from Text to Anisotropic; any other value leaves
    // the mode unchanged.
    if (mode >= 1 && mode <= 8)
        m_state.mapMode = MapMode(mode);
}

void MetafileCanvas::setWindowOrg(QPointF org)
{
    m_state.windowOrg = org;
}

void MetafileCanvas::setWindowExt(QSizeF ext)
{
    // A zero extent would divide by zero in logicalToDevice, so the call is ignored. A negative
    // extent is kept and flips that axis.
    if (ext.width() != 0 && ext.height() != 0)
        m_state.windowExt = ext;
}

void MetafileCanvas::setViewportOrg(QPointF org)
{
    m_state.viewportOrg = org;
}

void MetafileCanvas::setViewportExt(QSizeF ext)
{
    if (ext.width() != 0 && ext.height() != 0)
        m_state.viewportExt = ext;
}

void MetafileCanvas::offsetWindowOrg(QPointF delta)
{
    m_state.windowOrg += delta;
}

void MetafileCanvas::offsetViewportOrg(QPointF delta)
{
    m_state.viewportOrg += delta;
}

void MetafileCanvas::scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom)
{
    // Multiplies each extent by its num/denom, so 200×100 scaled by 1/2 and 3/1 becomes 100×300. A
    // zero denominator drops the call, and a zero numerator produces a zero extent that
    // setWindowExt refuses.
    if (xDenom != 0 && yDenom != 0)
        setWindowExt({m_state.windowExt.width() * xNum / xDenom, m_state.windowExt.height() * yNum / yDenom});
}

void MetafileCanvas::scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom)
{
    if (xDenom != 0 && yDenom != 0)
        setViewportExt({m_state.viewportExt.width() * xNum / xDenom, m_state.viewportExt.height() * yNum / yDenom});
}

void MetafileCanvas::setWorldTransform(const QTransform& transform)
{
    if (isFinite(transform))
        m_state.world = transform;
}

void MetafileCanvas::modifyWorldTransform(const QTransform& transform, quint32 mode)
{
    // Mode 1 resets to identity and ignores the matrix. Mode 2 puts the matrix before the current
    // world, so points meet it first under Qt's row-vector order. Mode 3 puts it after, mode 4
    // replaces the world, and any other mode does nothing.
    if (mode == 1) {
        m_state.world = QTransform();
        return;
    }
    if (!isFinite(transform))
        return;
    if (mode == 2)
        m_state.world = transform * m_state.world;
    else if (mode == 3)
        m_state.world = m_state.world * transform;
    else if (mode == 4)
        m_state.world = transform;
}

QTransform MetafileCanvas::logicalToDevice() const
{
    const State& s = m_state;
    double sx = 1;
    double sy = 1;
    // Example: window 1000×1000 and viewport 500×-250. Anisotropic gives sx = 0.5 and sy = -0.25.
    // Isotropic takes the smaller magnitude, 0.25, for both and keeps each sign: sx = 0.25, sy =
    // -0.25.
    if (s.mapMode == MapMode::Isotropic || s.mapMode == MapMode::Anisotropic) {
        sx = s.viewportExt.width() / s.windowExt.width();
        sy = s.viewportExt.height() / s.windowExt.height();
        if (s.mapMode == MapMode::Isotropic) {
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
    } else if (s.mapMode != MapMode::Text) {
        sx = fixedUnitMm(s.mapMode) * m_deviceUnitsPerMm;
        sy = -sx;
    }
    // Places windowOrg onto viewportOrg: device x = viewportOrg.x + (x - windowOrg.x) · sx.
    const QTransform mapping(sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx,
                             s.viewportOrg.y() - s.windowOrg.y() * sy);
    // The world transform is applied to logical points first, then the window-to-viewport mapping.
    return s.world * mapping;
}

QTransform MetafileCanvas::logicalToTarget() const
{
    return logicalToDevice() * m_deviceToTarget;
}

// ---- state -------------------------------------------------------------------------

void MetafileCanvas::saveState()
{
    if (m_saved.size() < maxSavedStates)
        m_saved.push_back(m_state);
}

void MetafileCanvas::restoreState(int which)
{
    // Negative: that many states back; positive: the saved instance of that number.
    qint64 keep = which < 0 ? qint64(m_saved.size()) + which : qint64(which) - 1;
    if (keep < 0 || keep >= qint64(m_saved.size()))
        return;
    m_state = m_saved[size_t(keep)];
    // Drops the restored entry and every entry saved after it.
    m_saved.resize(size_t(keep));
    // The clip is part of the state, so the painter must be told the restored clip.
    applyClip();
}

// ---- objects -----------------------------------------------------------------------

void MetafileCanvas::resizeObjectTable(qsizetype size)
{
    // Negative sizes become 0 and large ones maxObjects. Shrinking destroys the objects past the
    // new end.
    m_objects.resize(size_t(std::clamp<qsizetype>(size, 0, maxObjects)));
}

void MetafileCanvas::createObject(qint64 index, MetafileObject object)
{
    // Index -1 takes the first empty slot, including slots emptied by deleteObject. With no empty
    // slot it appends, unless the table is full, in which case the object is dropped.
    if (index < 0) {
        const auto free = std::find_if(m_objects.begin(), m_objects.end(), [](const auto& o) { return !o; });
        if (free == m_objects.end()) {
            if (m_objects.size() >= size_t(maxObjects))
                return;
            m_objects.emplace_back();
            index = qint64(m_objects.size()) - 1;
        } else {
            index = free - m_objects.begin();
        }
    }
    // Explicit indexes at or past the cap are dropped. Smaller ones grow the table with empty
    // slots up to the index and replace whatever object sat there.
    if (index >= maxObjects)
        return;
    if (size_t(index) >= m_objects.size())
        m_objects.resize(size_t(index) + 1);
    m_objects[size_t(index)] = std::move(object);
}

void MetafileCanvas::selectObject(quint32 index)
{
    // The high bit marks a stock object chosen by the low 31 bits. Empty or out-of-range slots and
    // MetafileOtherObject entries leave the state unchanged.
    if (index & 0x80000000u) {
        selectStockObject(index & 0x7FFFFFFFu);
        return;
    }
    if (index >= m_objects.size() || !m_objects[index])
        return;
    const MetafileObject& object = *m_objects[index];
    if (const auto* pen = std::get_if<MetafilePen>(&object))
        m_state.pen = pen->pen;
    else if (const auto* brush = std::get_if<MetafileBrush>(&object))
        m_state.brush = brush->brush;
    else if (const auto* font = std::get_if<MetafileFont>(&object))
        m_state.font = *font;
}

void MetafileCanvas::deleteObject(quint32 index)
{
    // Only empties the slot. A pen, brush or font already copied into the current state stays in
    // use.
    if (index < m_objects.size())
        m_objects[index].reset();
}

void MetafileCanvas::selectStockObject(quint32 stock)
{
    // 0–5 give brushes from white through three greys to black, then no brush. 6–8 give a
    // zero-width white or black pen, or no pen. The listed font numbers give monospace or
    // sans-serif with zero height, which text() turns into 16 device units. Other numbers are
    // ignored.
    switch (stock) {
    case 0: m_state.brush = QBrush(Qt::white); break;
    case 1: m_state.brush = QBrush(QColor(192, 192, 192)); break;
    case 2: m_state.brush = QBrush(QColor(128, 128, 128)); break;
    case 3: m_state.brush = QBrush(QColor(64, 64, 64)); break;
    case 4: m_state.brush = QBrush(Qt::black); break;
    case 5: m_state.brush = QBrush(Qt::NoBrush); break;
    case 6: m_state.pen = QPen(Qt::white, 0); break;
    case 7: m_state.pen = QPen(Qt::black, 0); break;
    case 8: m_state.pen = QPen(Qt::NoPen); break;
    case 10:
    case 11:
    case 16:
        m_state.font = MetafileFont{QFont(QStringLiteral("Monospace")), 0, 0, 0};
        break;
    case 12:
    case 13:
    case 14:
    case 17:
        m_state.font = MetafileFont{QFont(QStringLiteral("Sans Serif")), 0, 0, 0};
        break;
    default: break;
    }
}

// ---- clipping ----------------------------------------------------------------------

void MetafileCanvas::combineClip(const QPainterPath& area, quint32 mode)
{
    // Upright rectangles, by far the most common clips, skip the polygon scan.
    const QPolygonF polygon = area.toFillPolygon();
    const QRectF box = polygon.boundingRect();
    // A rectangle from toFillPolygon has five points, the first repeated. If every point sits on
    // the box edges, the shape is an upright rectangle and can skip the polygon scan.
    const bool upright = polygon.size() == 5
        && std::all_of(polygon.begin(), polygon.end(), [&](QPointF p) {
               return (p.x() == box.left() || p.x() == box.right()) && (p.y() == box.top() || p.y() == box.bottom());
           });
    const QRegion region = upright ? QRegion(QRect(clamped(box.topLeft()), clamped(box.bottomRight())))
                                   : regionOf(polygon, area.fillRule());
    // With no clip, the current area is the ±coordinateLimit square standing for the whole
    // surface, so intersect, xor and subtract have something to work on.
    const QRegion current = m_state.clip ? *m_state.clip
                                         : QRegion(QRect(clamped(QPointF(-coordinateLimit, -coordinateLimit)),
                                                         clamped(QPointF(coordinateLimit, coordinateLimit))));
    QRegion result;
    switch (mode) {
    case 1: result = current.intersected(region); break;
    case 2:
        // A union with the whole surface is still the whole surface, so clipping stays off.
        if (!m_state.clip)
            return;
        result = current.united(region);
        break;
    case 3: result = current.xored(region); break;
    case 4: result = current.subtracted(region); break;
    case 5: result = region; break;
    default: return;
    }
    // The result becomes the clip even when it is empty, which then hides all later drawing until
    // a reset or restore.
    m_state.clip = result;
    applyClip();
}

void MetafileCanvas::applyClip()
{
    // The region is in target coordinates, which the painter reaches through m_base alone. Each
    // drawing call sets its own transform again afterwards.
    m_painter.setTransform(m_base);
    if (m_state.clip)
        m_painter.setClipRegion(*m_state.clip);
    else
        m_painter.setClipping(false);
}

void MetafileCanvas::intersectClipRect(const QRectF& logical)
{
    QPainterPath path;
    path.addRect(logical.normalized());
    // The rectangle goes through the full logical mapping. Under a rotated world transform it
    // becomes a tilted polygon and takes the regionOf path.
    combineClip(logicalToTarget().map(path), 1);
}

void MetafileCanvas::excludeClipRect(const QRectF& logical)
{
    QPainterPath path;
    path.addRect(logical.normalized());
    combineClip(logicalToTarget().map(path), 4);
}

void MetafileCanvas::setDeviceClip(const std::optional<QPainterPath>& device, quint32 mode)
{
    if (!device) {
        // An empty region with the copy mode resets the clipping to the whole surface.
        if (mode == 5) {
            m_state.clip.reset();
            applyClip();
        }
        return;
    }
    // A device-unit path only needs deviceToTarget; the world and window mappings do not apply to
    // it.
    combineClip(m_deviceToTarget.map(*device), mode);
}

void MetafileCanvas::offsetClip(QPointF logicalDelta)
{
    if (!m_state.clip)
        return;
    const QTransform t = logicalToTarget();
    // The difference of two mapped points cancels the translation part. Logical (10, 0) under
    // scale 2 with any offset gives (20, 0).
    const QPointF delta = t.map(logicalDelta) - t.map(QPointF(0, 0));
    if (!std::isfinite(delta.x()) || !std::isfinite(delta.y()))
        return;
    const QPoint shift = clamped(delta);
    const QRect bounds = m_state.clip->boundingRect();
    // Repeated offsets must not carry the region out of the integer range.
    if (std::abs(qint64(bounds.left()) + shift.x()) > 1'000'000'000 || std::abs(qint64(bounds.top()) + shift.y()) > 1'000'000'000
        || std::abs(qint64(bounds.right()) + shift.x()) > 1'000'000'000
        || std::abs(qint64(bounds.bottom()) + shift.y()) > 1'000'000'000)
        return;
    m_state.clip->translate(shift);
    applyClip();
}

// ---- drawing -----------------------------------------------------------------------

QPen MetafileCanvas::mappedPen() const
{
    QPen pen = m_state.pen;
    if (pen.style() == Qt::NoPen)
        return pen;
    // A 5-unit pen under a logical-to-target scale of 0.4 becomes 2 target units. Results below
    // m_hairline, including zero-width pens, become m_hairline. Results are capped at
    // coordinateLimit.
    const double width = pen.widthF() * scaleOf(logicalToTarget());
    pen.setWidthF(std::isfinite(width) && width >= m_hairline ? std::min(width, coordinateLimit) : m_hairline);
    // Non-cosmetic, so the painter scales the width by m_base exactly like the path it strokes.
    pen.setCosmetic(false);
    return pen;
}

QBrush MetafileCanvas::mappedBrush() const
{
    QBrush brush = m_state.brush;
    if (brush.style() == Qt::TexturePattern)
        brush.setTransform(QTransform::fromScale(scaleOf(m_deviceToTarget), scaleOf(m_deviceToTarget)));
    return brush;
}

void MetafileCanvas::drawShape(const QPainterPath& logical, bool fill, bool stroke)
{
    const QTransform t = logicalToTarget();
    if (!isFinite(t))
        return;
    QPainterPath path = t.map(logical);
    if (!isReasonable(path))
        return;
    // Between beginPath and a fill, stroke or clip call, shapes are only gathered into m_path in
    // target coordinates; nothing is painted.
    if (m_pathOpen) {
        m_path.addPath(path);
        return;
    }
    m_painter.setTransform(m_base);
    // Opaque mode makes Qt fill the gaps of dashed pens and hatched brushes with the background
    // colour.
    m_painter.setBackgroundMode(m_state.opaqueBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(m_state.backgroundColor);
    m_painter.setPen(stroke ? mappedPen() : QPen(Qt::NoPen));
    m_painter.setBrush(fill ? mappedBrush() : QBrush(Qt::NoBrush));
    m_painter.drawPath(path);
}

void MetafileCanvas::moveTo(QPointF p)
{
    m_state.position = p;
    if (m_pathOpen)
        m_path.moveTo(logicalToTarget().map(p));
}

void MetafileCanvas::lineTo(QPointF p)
{
    if (m_pathOpen) {
        const QTransform t = logicalToTarget();
        // The first line in a bracket with no moveTo starts from the current position.
        if (m_path.elementCount() == 0)
            m_path.moveTo(t.map(m_state.position));
        m_path.lineTo(t.map(p));
    } else {
        QPainterPath path(m_state.position);
        path.lineTo(p);
        drawShape(path, false, true);
    }
    // The position advances even when drawShape rejects the segment.
    m_state.position = p;
}

void MetafileCanvas::polyline(const std::vector<QPointF>& points)
{
    // Fewer than two points draws nothing. polyline never changes the current position.
    if (points.size() < 2)
        return;
    if (m_pathOpen) {
        const QTransform t = logicalToTarget();
        m_path.moveTo(t.map(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            m_path.lineTo(t.map(points[i]));
        return;
    }
    QPainterPath path(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    drawShape(path, false, true);
}

void MetafileCanvas::polylineTo(const std::vector<QPointF>& points)
{
    for (const QPointF& p : points)
        lineTo(p);
}

void MetafileCanvas::polyBezier(const std::vector<QPointF>& points, bool fromCurrent)
{
    if (points.empty())
        return;
    size_t i = 0;
    QPointF start = m_state.position;
    if (!fromCurrent)
        start = points[i++];
    QPainterPath path(start);
    // Each curve takes three points. Without fromCurrent, 7 points give a start and two curves.
    // With fromCurrent, 6 points give two curves. One or two trailing points are ignored.
    for (; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i], points[i + 1], points[i + 2]);
    // Only the current-position variant moves the position, to the last curve end.
    if (fromCurrent)
        m_state.position = path.currentPosition();
    if (m_pathOpen) {
        const QTransform t = logicalToTarget();
        const QPainterPath mapped = t.map(path);
        // connectPath joins the curves to the open figure with a line instead of starting a new
        // subpath.
        if (fromCurrent && m_path.elementCount() > 0)
            m_path.connectPath(mapped);
        else
            m_path.addPath(mapped);
        return;
    }
    drawShape(path, false, true);
}

void MetafileCanvas::polygons(const std::vector<std::vector<QPointF>>& polygons)
{
    QPainterPath path;
    path.setFillRule(m_state.fillRule);
    for (const auto& polygon : polygons) {
        // Polygons with fewer than two points are skipped. Each kept polygon is closed, then
        // filled and stroked with the fill rule in force now.
        if (polygon.size() < 2)
            continue;
        path.moveTo(polygon.front());
        for (size_t i = 1; i < polygon.size(); ++i)
            path.lineTo(polygon[i]);
        path.closeSubpath();
    }
    drawShape(path, true, true);
}

void MetafileCanvas::polylines(const std::vector<std::vector<QPointF>>& lines)
{
    for (const auto& line : lines)
        polyline(line);
}

void MetafileCanvas::rectangle(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect.normalized());
    drawShape(path, true, true);
}

void MetafileCanvas::roundRectangle(const QRectF& rect, QSizeF corner)
{
    QPainterPath path;
    // The corner size is the full ellipse width and height, while addRoundedRect takes radii,
    // hence the halves.
    path.addRoundedRect(rect.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
    drawShape(path, true, true);
}

void MetafileCanvas::ellipse(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect.normalized());
    drawShape(path, true, true);
}

void MetafileCanvas::arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind)
{
    const QRectF rect = box.normalized();
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const QPointF c = rect.center();
    // Angles on the ellipse of the rays through the two points; counter-clockwise as drawn.
    const auto angleOf = [&](QPointF p) {
        // Dividing by the box size puts the ray on a unit circle, so the angle matches the ellipse
        // parameter. y is negated because Qt angles run counter-clockwise while y grows downward.
        return std::atan2(-(p.y() - c.y()) / rect.height(), (p.x() - c.x()) / rect.width()) * 180
            / std::numbers::pi;
    };
    const double a0 = angleOf(start);
    double sweep = angleOf(end) - a0;
    // Start at the right (0°) and end at the top (90°) sweeps 90°. Reversed, -90 becomes 270.
    // Equal points sweep 360°, the whole ellipse.
    while (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    // A pie starts at the centre, so closing adds both radii. A chord closes with the straight
    // line between the ends. A plain arc is stroked only.
    if (kind == ArcKind::Pie) {
        path.moveTo(c);
        path.arcTo(rect, a0, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(rect, a0);
        path.arcTo(rect, a0, sweep);
        if (kind == ArcKind::Chord)
            path.closeSubpath();
    }
    drawShape(path, kind != ArcKind::Arc, true);
}

void MetafileCanvas::fillRect(const QRectF& logical, const QBrush& brush)
{
    // The brush is swapped in only for this rectangle, without a stroke, and the previous brush is
    // put back afterwards.
    const QBrush saved = m_state.brush;
    m_state.brush = brush;
    QPainterPath path;
    path.addRect(logical.normalized());
    drawShape(path, true, false);
    m_state.brush = saved;
}

void MetafileCanvas::patternBlt(const QRectF& logical, quint32 rop)
{
    // Only three raster operations draw: the current brush, solid black or solid white. Any other
    // code is ignored.
    switch (rop) {
    case 0x00F00021: fillRect(logical, m_state.brush); break;
    case 0x00000042: fillRect(logical, QBrush(Qt::black)); break;
    case 0x00FF0062: fillRect(logical, QBrush(Qt::white)); break;
    default: break;
    }
}

void MetafileCanvas::text(QPointF reference, const QString& text, quint32 options, const std::optional<QRectF>& rect,
                          const std::vector<double>& advances)
{
    constexpr quint32 etoOpaque = 2;
    constexpr quint32 etoClipped = 4;
    constexpr quint32 taUpdateCp = 1;
    // Text inside a path bracket is not gathered, and the opaque rectangle is skipped too.
    if (m_pathOpen)
        return;
    if (rect && (options & etoOpaque))
        fillRect(*rect, QBrush(m_state.backgroundColor));
    if (text.isEmpty())
        return;
    const QTransform t = logicalToTarget();
    if (!isFinite(t))
        return;
    const bool updateCp = m_state.textAlign & taUpdateCp;
    if (updateCp)
        reference = m_state.position;
    // Lengths of the mapped unit x and y vectors: target units per logical unit along each axis.
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());
    const MetafileFont& mf = m_state.font;
    QFont font = mf.font;
    // A height of -12 with sy = 2 gives 24 pixels. A height of +12 is a cell size: with a cell of
    // 115 at an em of 100, that becomes 24 · 100/115 ≈ 20.9.
    double pixels = mf.height == 0 ? 16 * scaleOf(m_deviceToTarget) : std::abs(mf.height) * sy;
    // A positive height is the cell (ascent and descent), not the em.
    if (mf.height > 0)
        pixels *= cellToEmRatio(font);
    if (!std::isfinite(pixels) || pixels < 0.5 || pixels > maxFontPixels)
        return;
    // Pixel sizes are integers. The rounding is made up later by scaling the painter by
    // pixels/rounded; for example, 20.9 rounds to 21, giving a scale of about 0.995.
    const int rounded = std::max(1, int(std::lround(pixels)));
    font.setPixelSize(rounded);
    const TextFont& measures = sizedFont(font);
    // Text in a font that has all its glyphs is measured from the glyphs' advances, without
    // shaping it a second time only to learn its width.
    double natural = -1;
    if (measures.raw.isValid()) {
        const QList<quint32> indexes = measures.raw.glyphIndexesForString(text);
        // Glyph index 0 means a missing glyph. Such text is measured with QFontMetricsF instead,
        // which takes fallback fonts into account. natural is in pixels of the rounded font.
        if (!indexes.isEmpty() && !indexes.contains(0u)) {
            natural = 0;
            for (const QPointF& advance : measures.raw.advancesForGlyphIndexes(indexes))
                natural += advance.x();
        }
    }
    if (natural < 0)
        natural = QFontMetricsF(measures.font).horizontalAdvance(text);
    double stretch = 1;
    if (mf.width > 0 && measures.averageCharWidth > 0)
        stretch = mf.width * sx / (measures.averageCharWidth * (pixels / rounded));
    double width = natural * stretch;
    // Explicit advances win. total is their sum in target units, and stretch is chosen so that the
    // natural width, scaled by pixels/rounded, spans exactly total.
    if (!advances.empty() && natural > 0) {
        const double total = std::accumulate(advances.begin(), advances.end(), 0.0) * sx;
        if (std::isfinite(total) && total > 0) {
            width = total;
            stretch = total / (natural * pixels / rounded);
        }
    }
    if (!std::isfinite(stretch) || stretch <= 0 || stretch > 100)
        stretch = 1;

    const quint32 align = m_state.textAlign;
    double x = 0;
    // Bits 2 and 4 together centre the run on the reference point, bit 2 alone ends it there, and
    // neither starts it there. For y, bits 8 and 16 together put the baseline there, 8 alone
    // raises the text by its descent, and otherwise its top is placed there.
    if ((align & 6) == 6)
        x = -natural / 2;
    else if (align & 2)
        x = -natural;
    double y = 0;
    if ((align & 24) == 24)
        y = 0;
    else if (align & 8)
        y = -measures.descent;
    else
        y = measures.ascent;

    // The anchor is in target coordinates. Text coordinates are rounded-font pixels, rotated by
    // the escapement negated, since the escapement is counter-clockwise and Qt rotates clockwise
    // with y down.
    const QPointF anchor = t.map(reference);
    QTransform textTransform;
    textTransform.translate(anchor.x(), anchor.y());
    textTransform.rotate(-mf.escapement / 10);
    textTransform.scale(stretch * pixels / rounded, pixels / rounded);

    m_painter.save();
    if (rect && (options & etoClipped)) {
        // The clip rectangle is logical, so the painter is mapped logical-to-target before it
        // intersects the existing clip. The restore below undoes it.
        m_painter.setTransform(t * m_base);
        m_painter.setClipRect(rect->normalized(), Qt::IntersectClip);
    }
    m_painter.setTransform(textTransform * m_base);
    // Paints the background box behind the run, unless an opaque rectangle was already filled.
    if (m_state.opaqueBackground && !(rect && (options & etoOpaque)))
        m_painter.fillRect(QRectF(x, y - measures.ascent, natural, measures.height), m_state.backgroundColor);
    m_painter.setFont(measures.font);
    m_painter.setPen(m_state.textColor);
    m_painter.drawText(QPointF(x, y), text);
    m_painter.restore();
    // The advance is converted back to logical units by dividing the target width by sx.
    if (updateCp && sx > 0)
        m_state.position.rx() += width / sx;
}

double MetafileCanvas::cellToEmRatio(const QFont& font)
{
    // The cached ratio is kept for one font. Measuring a 100-pixel probe with a 115-pixel line
    // height gives 100/115 ≈ 0.87.
    if (!m_cellRatio || m_cellRatio->first != font) {
        QFont probe = font;
        probe.setPixelSize(100);
        const double cell = QFontMetricsF(probe).height();
        m_cellRatio.emplace(font, cell > 0 ? 100 / cell : 1.0);
    }
    return m_cellRatio->second;
}

const MetafileCanvas::TextFont& MetafileCanvas::sizedFont(const QFont& font)
{
    // Measurements are rebuilt only when the font changes, pixel size included, so a run in one
    // size reuses them.
    if (!m_textFont || m_textFont->font != font) {
        const QFontMetricsF metrics(font);
        m_textFont = TextFont{font,
                              QRawFont::fromFont(font),
                              metrics.ascent(),
                              metrics.descent(),
                              metrics.height(),
                              metrics.averageCharWidth()};
    }
    return *m_textFont;
}

void MetafileCanvas::image(const QRectF& logical, const QImage& image, const QRectF& source)
{
    if (image.isNull() || m_pathOpen)
        return;
    const QTransform t = logicalToTarget();
    if (!isFinite(t))
        return;
    QPainterPath bounds;
    bounds.addRect(logical.normalized());
    if (!isReasonable(t.map(bounds)))
        return;
    QImage picture = image;
    // A source outside the image is cut to it. An invalid or empty source means the whole image.
    QRectF src = source.isValid() ? source.intersected(QRectF(image.rect())) : QRectF(image.rect());
    if (src.isEmpty())
        src = image.rect();
    // A negative extent mirrors the picture.
    if (logical.width() < 0 || logical.height() < 0) {
        // The source part is copied and mirrored, then drawn whole, because the normalized
        // rectangle below has positive extents.
        picture = picture.copy(src.toAlignedRect()).mirrored(logical.width() < 0, logical.height() < 0);
        src = picture.rect();
    }
    // The destination is logical, so the painter maps it through logical-to-target.
    m_painter.setTransform(t * m_base);
    m_painter.drawImage(logical.normalized(), picture, src);
}

// ---- paths -------------------------------------------------------------------------

void MetafileCanvas::beginPath()
{
    // Any earlier unfinished path is discarded.
    m_path = QPainterPath();
    m_path.setFillRule(m_state.fillRule);
    m_pathOpen = true;
}

void MetafileCanvas::abortPath()
{
    m_path = QPainterPath();
    m_pathOpen = false;
}

void MetafileCanvas::closeFigure()
{
    if (m_pathOpen)
        m_path.closeSubpath();
}

void MetafileCanvas::fillPath()
{
    // m_path is already in target coordinates, so only m_base is set. The path is cleared even
    // when it is rejected.
    m_pathOpen = false;
    m_path.setFillRule(m_state.fillRule);
    if (isReasonable(m_path)) {
        m_painter.setTransform(m_base);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(mappedBrush());
        m_painter.drawPath(m_path);
    }
    m_path = QPainterPath();
}

void MetafileCanvas::strokePath()
{
    m_pathOpen = false;
    if (isReasonable(m_path)) {
        m_painter.setTransform(m_base);
        m_painter.setPen(mappedPen());
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(m_path);
    }
    m_path = QPainterPath();
}

void MetafileCanvas::strokeAndFillPath()
{
    m_pathOpen = false;
    m_path.setFillRule(m_state.fillRule);
    if (isReasonable(m_path)) {
        m_painter.setTransform(m_base);
        m_painter.setPen(mappedPen());
        m_painter.setBrush(mappedBrush());
        m_painter.drawPath(m_path);
    }
    m_path = QPainterPath();
}

void MetafileCanvas::selectClipPath(quint32 mode)
{
    m_pathOpen = false;
    m_path.setFillRule(m_state.fillRule);
    // m_path is in target coordinates, as combineClip expects. A rejected path leaves the clip
    // unchanged.
    if (isReasonable(m_path))
        combineClip(m_path, mode);
    m_path = QPainterPath();
}

} // namespace scrivolt
