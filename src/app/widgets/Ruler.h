// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The ruler above the editor: tick bars at the default tab positions, the guide line and
// three indent markers. The markers are drawn arrows (the platform's symbol font is not
// available here); their x is the centre of the marker.

#include <QFrame>
#include <QString>

#include <functional>

namespace scrivolt {

class RulerMarker : public QWidget {
public:
    enum class Shape { Down, Up };
    RulerMarker(Shape shape, int top, int width, const QString& name, const QString& hint,
                 QWidget* parent);

    int centreX() const { return x() + width() / 2; }
    void setCentreX(int centre) { move(centre - width() / 2, y()); }

    // Any button; the pointer's x is in the ruler's coordinates.
    std::function<void(RulerMarker& marker, int pointerX)> onMouseDown;
    std::function<void(RulerMarker& marker, int pointerX)> onMouseMove;
    std::function<void(RulerMarker& marker)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Shape m_shape;
};

class Ruler : public QFrame {
public:
    explicit Ruler(QWidget* parent = nullptr);

    RulerMarker& firstInd() const { return *m_firstInd; }
    RulerMarker& leftInd() const { return *m_leftInd; }
    RulerMarker& rightInd() const { return *m_rightInd; }

    // 100 tab-and-bar pairs, drawn with tab stops `tabDistance` pixels apart.
    void fillRulerTicks(qreal tabDistance);
    QString caption() const { return m_caption; }
    // The guide line spans the client width less its left inset on both sides.
    QRect rulerLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_caption;
    qreal m_tabDistance = 48;
    RulerMarker* m_firstInd;
    RulerMarker* m_leftInd;
    RulerMarker* m_rightInd;
};

} // namespace scrivolt
