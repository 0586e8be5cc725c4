// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QRegion>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace scrivolt {

// A GDI pen, brush or font as a metafile creates it; other objects (palettes, regions)
// only hold their slot in the table.
struct MetafilePen {
    QPen pen;
};
struct MetafileBrush {
    QBrush brush;
};
struct MetafileFont {
    QFont font;
    double height = 0; // logical units; negative: character height, positive: cell height
    double width = 0;
    double escapement = 0; // tenths of a degree, counter-clockwise
};
struct MetafileOtherObject {
};
using MetafileObject = std::variant<MetafilePen, MetafileBrush, MetafileFont, MetafileOtherObject>;

enum class MapMode { Text = 1, LoMetric, HiMetric, LoEnglish, HiEnglish, Twips, Isotropic, Anisotropic };

// The device context both players drive: mapping, drawing state, the object table,
// clipping and the saved states, painting onto the caller's QPainter. Device units are
// mapped onto the target rectangle by `deviceToTarget`.
class MetafileCanvas {
public:
    // hairline: the width, in target units, of the thinnest line (one device pixel in GDI).
    MetafileCanvas(QPainter& painter, const QTransform& deviceToTarget, double deviceUnitsPerMm, double hairline);
    ~MetafileCanvas();
    MetafileCanvas(const MetafileCanvas&) = delete;
    MetafileCanvas& operator=(const MetafileCanvas&) = delete;

    // ---- mapping
    void setMapMode(quint32 mode);
    void setWindowOrg(QPointF org);
    void setWindowExt(QSizeF ext);
    void setViewportOrg(QPointF org);
    void setViewportExt(QSizeF ext);
    void offsetWindowOrg(QPointF delta);
    void offsetViewportOrg(QPointF delta);
    void scaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
    void scaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
    void setWorldTransform(const QTransform& transform);
    void modifyWorldTransform(const QTransform& transform, quint32 mode);
    QTransform logicalToDevice() const;
    QTransform logicalToTarget() const;

    // ---- state
    void setTextColor(QColor color) { m_state.textColor = color; }
    void setBackgroundColor(QColor color) { m_state.backgroundColor = color; }
    void setBackgroundMode(quint32 mode) { m_state.opaqueBackground = mode == 2; }
    void setTextAlign(quint32 align) { m_state.textAlign = align; }
    void setPolyFillMode(quint32 mode) { m_state.fillRule = mode == 2 ? Qt::WindingFill : Qt::OddEvenFill; }
    void saveState();
    void restoreState(int which);

    // ---- objects
    void resizeObjectTable(qsizetype size);
    // Places the object at index (EMF) or, with index -1, in the lowest free slot (WMF).
    void createObject(qint64 index, MetafileObject object);
    void selectObject(quint32 index);
    void deleteObject(quint32 index);
    void selectStockObject(quint32 stock);

    // ---- clipping
    void intersectClipRect(const QRectF& logical);
    void excludeClipRect(const QRectF& logical);
    void setDeviceClip(const std::optional<QPainterPath>& device, quint32 mode);
    void offsetClip(QPointF logicalDelta);

    // ---- drawing, in logical units
    void moveTo(QPointF p);
    void lineTo(QPointF p);
    QPointF currentPosition() const { return m_state.position; }
    void polyline(const std::vector<QPointF>& points);
    void polylineTo(const std::vector<QPointF>& points);
    void polyBezier(const std::vector<QPointF>& points, bool fromCurrent);
    void polygons(const std::vector<std::vector<QPointF>>& polygons);
    void polylines(const std::vector<std::vector<QPointF>>& lines);
    void rectangle(const QRectF& rect);
    void roundRectangle(const QRectF& rect, QSizeF corner);
    void ellipse(const QRectF& rect);
    enum class ArcKind { Arc, Chord, Pie };
    void arc(const QRectF& rect, QPointF start, QPointF end, ArcKind kind);
    void fillRect(const QRectF& logical, const QBrush& brush);
    void patternBlt(const QRectF& logical, quint32 rop);
    void text(QPointF reference, const QString& text, quint32 options, const std::optional<QRectF>& rect,
              const std::vector<double>& advances);
    void image(const QRectF& logical, const QImage& image, const QRectF& source);

    // ---- paths
    void beginPath();
    void endPath() { m_pathOpen = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(quint32 mode);

    QColor brushColor() const { return m_state.brush.color(); }

private:
    struct State {
        MapMode mapMode = MapMode::Text;
        QPointF windowOrg;
        QSizeF windowExt{1, 1};
        QPointF viewportOrg;
        QSizeF viewportExt{1, 1};
        QTransform world;
        QPen pen;
        QBrush brush;
        MetafileFont font;
        QColor textColor = Qt::black;
        QColor backgroundColor = Qt::white;
        bool opaqueBackground = true;
        quint32 textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        QPointF position;
        std::optional<QRegion> clip; // in target coordinates
    };

    // Text records come in long runs in one font: its measures are kept for the next record.
    struct TextFont {
        QFont font;
        QRawFont raw;
        double ascent = 0;
        double descent = 0;
        double height = 0;
        double averageCharWidth = 0;
    };
    double cellToEmRatio(const QFont& font);
    const TextFont& sizedFont(const QFont& font);

    void applyClip();
    void drawShape(const QPainterPath& path, bool fill, bool stroke);
    QPen mappedPen() const;
    QBrush mappedBrush() const;
    void combineClip(const QPainterPath& area, quint32 mode);

    QPainter& m_painter;
    QTransform m_base;
    QTransform m_deviceToTarget;
    double m_deviceUnitsPerMm;
    double m_hairline;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::optional<MetafileObject>> m_objects;
    QPainterPath m_path;
    bool m_pathOpen = false;
    std::optional<std::pair<QFont, double>> m_cellRatio;
    std::optional<TextFont> m_textFont;
};

} // namespace scrivolt
