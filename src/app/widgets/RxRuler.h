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

class TRulerMarker : public QWidget {
public:
    enum class Shape { Down, Up };
    TRulerMarker(Shape shape, int top, int width, const QString& name, const QString& hint,
                 QWidget* parent);

    int CentreX() const { return x() + width() / 2; }
    void SetCentreX(int centre) { move(centre - width() / 2, y()); }

    // Any button; the pointer's x is in the ruler's coordinates.
    std::function<void(TRulerMarker& marker, int pointerX)> OnMouseDown;
    std::function<void(TRulerMarker& marker, int pointerX)> OnMouseMove;
    std::function<void(TRulerMarker& marker)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Shape shape_;
};

class TRxRuler : public QFrame {
public:
    explicit TRxRuler(QWidget* parent = nullptr);

    TRulerMarker& FirstInd() const { return *firstInd_; }
    TRulerMarker& LeftInd() const { return *leftInd_; }
    TRulerMarker& RightInd() const { return *rightInd_; }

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
    TRulerMarker* firstInd_;
    TRulerMarker* leftInd_;
    TRulerMarker* rightInd_;
};

} // namespace scrivolt
