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

    int CentreX() const { return x() + width() / 2; }
    void SetCentreX(int centre) { move(centre - width() / 2, y()); }

    // Any button; the pointer's x is in the ruler's coordinates.
    std::function<void(RulerMarker& marker, int pointerX)> OnMouseDown;
    std::function<void(RulerMarker& marker, int pointerX)> OnMouseMove;
    std::function<void(RulerMarker& marker)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Shape shape_;
};

class Ruler : public QFrame {
public:
    explicit Ruler(QWidget* parent = nullptr);

    RulerMarker& FirstInd() const { return *firstInd_; }
    RulerMarker& LeftInd() const { return *leftInd_; }
    RulerMarker& RightInd() const { return *rightInd_; }

    // 100 tab-and-bar pairs, drawn with tab stops `tabDistance` pixels apart.
    void FillRulerTicks(qreal tabDistance);
    QString Caption() const { return caption_; }
    // The guide line spans the client width less its left inset on both sides.
    QRect RulerLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
    qreal tabDistance_ = 48;
    RulerMarker* firstInd_;
    RulerMarker* leftInd_;
    RulerMarker* rightInd_;
};

} // namespace scrivolt
