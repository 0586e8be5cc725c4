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

    QByteArray records() const { return records_; }
    int recordCount() const { return recordCount_; }
    // Inclusive bounds of everything drawn, in device pixels; empty when nothing was.
    QRect bounds() const { return bounds_; }
    static constexpr int handleCount = 7; // 0 is the metafile's own; pen, brush, font slots

private:
    void add(const QByteArray& record, const QRect& drawn = {});
    void selectPen(bool visible);
    void selectBrush(bool visible);
    void selectFont(const QFont& font, qreal pixelHeight);
    void setClip(const QRegion& region, bool enabled);
    void polygons(const QList<QPolygonF>& polys, bool fill, bool stroke, Qt::FillRule rule);
    QPolygon toDevice(const QPolygonF& polygon) const;
    QRect toDevice(const QRectF& rect) const;

    const QPaintDevice* device_;
    QByteArray records_;
    int recordCount_ = 0;
    QRect bounds_;

    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    int fillMode_ = 0;
    // Which slot of each pair holds the object in use, and what is selected now.
    int penSlot_ = 0;
    int brushSlot_ = 0;
    int fontSlot_ = 0;
    quint32 selectedPen_ = 0;
    quint32 selectedBrush_ = 0;
    QByteArray fontKey_;
    QByteArray penKey_;
    QByteArray brushKey_;
    QColor textColour_;
    QRegion clip_;
    bool clipEnabled_ = false;
};

} // namespace scrivolt
