// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPaintEngine>
#include <QPen>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <functional>

namespace scrivolt {

// Turns QPainter calls into Enhanced Metafile records in device pixels. Pens, brushes
// and fonts become GDI objects created when the painter's state changes; the
// painter's transform is applied to the coordinates here (axis-aligned scaling and
// translation keep rectangles, images and text upright; rotation is approximated by
// bounding boxes for those three).
class EmfPaintEngine : public QPaintEngine {
public:
    explicit EmfPaintEngine(const QPaintDevice* device);

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    Type type() const override;

    QByteArray records() const { return m_records; }
    int recordCount() const { return m_recordCount; }
    // Inclusive bounds of everything drawn, in device pixels; empty when nothing was.
    QRect bounds() const { return m_bounds; }
    static constexpr int handleCount = 7; // 0 is the metafile's own; pen, brush, font slots

private:
    static QString shownText(const QTextItem& textItem);
    // A pen, brush or font: two slots in turn, so that the new object is selected
    // before the old one is deleted.
    struct GdiObject {
        GdiObject(int first, quint32 none)
            : firstSlot(first)
            , stock(none)
        {
        }
        int firstSlot;
        quint32 stock; // what "none" selects
        int slot = 0;
        quint32 selected = 0;
        QByteArray key;
    };

    void add(const QByteArray& record, const QRect& drawn = {});
    void useStock(GdiObject& object);
    // Selects the object described by key, creating it with create(slot) when it changed.
    void use(GdiObject& object, const QByteArray& key, const std::function<QByteArray(quint32)>& create);
    void selectPen(bool visible);
    void selectBrush(bool visible);
    void selectFont(const QFont& font, qreal pixelHeight);
    void setClip(const QRegion& region, bool enabled);
    void polygons(const QList<QPolygonF>& polys, bool fill, bool stroke, Qt::FillRule rule);
    QPolygon toDevice(const QPolygonF& polygon) const;
    QRect toDevice(const QRectF& rect) const;

    const QPaintDevice* m_device;
    QByteArray m_records;
    int m_recordCount = 0;
    QRect m_bounds;

    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    int m_fillMode = 0;
    GdiObject m_penObject{1, 0x80000008};   // NULL_PEN
    GdiObject m_brushObject{3, 0x80000005}; // NULL_BRUSH
    GdiObject m_fontObject{5, 0};
    QColor m_textColour;
    QRegion m_clip;
    bool m_clipEnabled = false;
};

} // namespace scrivolt
