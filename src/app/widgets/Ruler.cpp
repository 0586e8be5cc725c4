// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/Ruler.h"

#include "app/CommandRegistry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

namespace scrivolt {

namespace {

// The guide line's inset from the contents' left and top edges; rulerLine takes the left inset off
// both ends of the width.
constexpr int kLineLeft = 4;
constexpr int kLineTop = 12;
// Every marker is this tall whatever its width; paintEvent derives the arrow's shape from the
// widget's size, so a marker 11 high gets its head's base at 5.
constexpr int kMarkerHeight = 11;

} // namespace

RulerMarker::RulerMarker(Shape shape, int top, int width, const QString& name,
                           const QString& hint, QWidget* parent)
    : QWidget(parent), m_shape(shape)
{
    setObjectName(name);
    // Markers start at x 0; callers place them horizontally through setCentreX.
    setGeometry(0, top, width, kMarkerHeight);
    // One hint string feeds both the tooltip and the status tip, through CommandRegistry's short
    // and long forms.
    setToolTip(CommandRegistry::shortHint(hint));
    setStatusTip(CommandRegistry::longHint(hint));
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void RulerMarker::paintEvent(QPaintEvent*)
{
    // A block arrow: a shaft of a third of the width and a head of half the height.
    const qreal w = width() - 1;
    const qreal h = height() - 1;
    const qreal shaftLeft = w / 3;
    const qreal shaftRight = w - w / 3;
    QPainterPath arrow;
    // Down puts the shaft at the top and the point at the bottom; Up mirrors it, point first.
    if (m_shape == Shape::Down) {
        arrow.moveTo(shaftLeft, 0);
        arrow.lineTo(shaftRight, 0);
        arrow.lineTo(shaftRight, h / 2);
        arrow.lineTo(w, h / 2);
        arrow.lineTo(w / 2, h);
        arrow.lineTo(0, h / 2);
        arrow.lineTo(shaftLeft, h / 2);
    } else {
        arrow.moveTo(w / 2, 0);
        arrow.lineTo(w, h / 2);
        arrow.lineTo(shaftRight, h / 2);
        arrow.lineTo(shaftRight, h);
        arrow.lineTo(shaftLeft, h);
        arrow.lineTo(shaftLeft, h / 2);
        arrow.lineTo(0, h / 2);
    }
    arrow.closeSubpath();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the one-pixel pen on pixel rows so the antialiased outline stays sharp.
    painter.translate(0.5, 0.5);
    painter.setPen(QPen(QColor(0, 21, 110), 1));
    painter.setBrush(QColor(124, 168, 211));
    painter.drawPath(arrow);
}

void RulerMarker::mousePressEvent(QMouseEvent* event)
{
    // Each callback may be unset; the pointer is mapped into the ruler's coordinates, the same
    // space as centreX.
    if (onMouseDown)
        onMouseDown(*this, mapToParent(event->position().toPoint()).x());
}

void RulerMarker::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(*this, mapToParent(event->position().toPoint()).x());
}

void RulerMarker::mouseReleaseEvent(QMouseEvent*)
{
    if (onMouseUp)
        onMouseUp(*this);
}

// The first-line marker (rows 2 to 13) overlaps the left-indent marker (12 to 23); the right
// marker's x is set on every resize.
Ruler::Ruler(QWidget* parent)
    : QFrame(parent),
      m_firstInd(new RulerMarker(RulerMarker::Shape::Down, 2, 11, QStringLiteral("FirstInd"),
                                 QStringLiteral("First Line Indent|First Line Indent"), this)),
      m_leftInd(new RulerMarker(RulerMarker::Shape::Up, 12, 11, QStringLiteral("LeftInd"),
                                QStringLiteral("Left Indent|Left Indent"), this)),
      m_rightInd(new RulerMarker(RulerMarker::Shape::Up, 13, 10, QStringLiteral("RightInd"),
                                 QStringLiteral("Right Margin|Right Margin"), this))
{
    setObjectName(QStringLiteral("Ruler"));
    setFixedHeight(26);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont rulerFont(QStringLiteral("Arial"));
    rulerFont.setPixelSize(15);
    setFont(rulerFont);
}

void Ruler::fillRulerTicks(qreal tabDistance)
{
    // Each tab jumps to the next tab stop and the bar is drawn there, so with a distance of 48 the
    // bars stand near 48, 96, 144 pixels.
    m_caption = QStringLiteral("\t|").repeated(100);
    m_tabDistance = tabDistance;
    update();
}

QRect Ruler::rulerLine() const
{
    // In contents coordinates; a contents width of 600 gives QRect(4, 12, 592, 2).
    return QRect(kLineLeft, kLineTop, contentsRect().width() - 2 * kLineLeft, 2);
}

void Ruler::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The right margin's marker stands this far in from the ruler's end when no margin is set.
    constexpr int kRightMarkerInset = 23;
    // Width 800 puts the centre at 777, so a 10-wide marker sits at x 772.
    m_rightInd->setCentreX(width() - kRightMarkerInset);
}

void Ruler::paintEvent(QPaintEvent* event)
{
    // The frame is drawn first, so the ticks and the guide line paint over it.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    option.setTabStopDistance(m_tabDistance);
    option.setWrapMode(QTextOption::NoWrap);
    painter.drawText(contentsRect(), m_caption, option);
    // rulerLine is relative to the contents, so it is shifted past the frame before filling.
    painter.fillRect(rulerLine().translated(contentsRect().topLeft()), QColor(0, 0, 0));
}

} // namespace scrivolt
