// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "dialogs/ExportProgressDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QWindow>
#include <QtMath>

#include <algorithm>

namespace scrivolt {
namespace {

constexpr int kSpokes = 12;
constexpr int kFrameMs = 80;

QLabel* makeLabel(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(32);
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(geometry);
    return label;
}

} // namespace

ExportAnimation::ExportAnimation(QWidget* parent) : QWidget(parent)
{
    setFixedSize(32, 32);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &ExportAnimation::advance);
}

void ExportAnimation::advance()
{
    m_frame = (m_frame + 1) % kSpokes;
    update();
}

void ExportAnimation::showEvent(QShowEvent* event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void ExportAnimation::hideEvent(QHideEvent* event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

// Twelve spokes whose shade runs round the circle: the darkest is the current frame's.
void ExportAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(16, 16);
    for (int i = 0; i < kSpokes; ++i) {
        const int age = (m_frame - i + kSpokes) % kSpokes;
        QColor colour(0, 64, 160);
        colour.setAlpha(255 - age * 200 / kSpokes);
        painter.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = qDegreesToRadians(360.0 * i / kSpokes);
        painter.drawLine(QPointF(7 * qSin(angle), -7 * qCos(angle)), QPointF(14 * qSin(angle), -14 * qCos(angle)));
    }
}

ExportProgressDialog::ExportProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ExportProgressDialog"));
    setWindowTitle(QStringLiteral("Document Export Status..."));
    setFixedSize(306, 125);
    setModal(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    animation = new ExportAnimation(this);
    animation->move(104, 24);
    progressLabel = makeLabel(this, QStringLiteral("0%"), QRect(150, 24, 46, 36));
    statusLabel = makeLabel(this, QStringLiteral("Exporting Data..."), QRect(24, 72, 257, 36));
}

void ExportProgressDialog::showCentred()
{
    // Placed once shown, when the frame's size is known.
    show();
    if (QWidget* owner = parentWidget()) {
        QRect placed = frameGeometry();
        placed.moveCenter(owner->frameGeometry().center());
        move(placed.topLeft());
    }
    raise();
    // The export holds the event loop: wait (briefly) until the window is on screen, then
    // paint it whole, or it keeps showing what lay beneath it until its first update.
    QElapsedTimer waited;
    waited.start();
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    repaint();
    QApplication::processEvents();
}

void ExportProgressDialog::setPercent(int percent)
{
    progressLabel->setText(QString::number(percent) + QLatin1Char('%'));
    // "100%" is wider than the label's 46 pixels: it grows to the right, never clipped.
    progressLabel->resize(std::max(46, progressLabel->sizeHint().width()), progressLabel->height());
}

void ExportProgressDialog::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Qt::white);
}

void ExportProgressDialog::hideEvent(QHideEvent* event)
{
    setPercent(0);
    QDialog::hideEvent(event);
}

} // namespace scrivolt
