// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/SplashScreen.h"

#include "platform/ProgramVersion.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace scrivolt {

namespace {

// Colours shared by the splash background, its border, its texts and the quill in the program
// picture.
const QColor kBlue(0, 128, 192);
const QColor kGold(255, 210, 94);
const QColor kLightGrey(226, 226, 226);

// Sizes are in pixels, not points, so each text fits the fixed pixel rectangle it is drawn into.
QFont pixelFont(const char* family, int pixels, bool bold)
{
    QFont font{QString::fromLatin1(family)};
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(330, 177);
    // Centred on the primary screen; with no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    showTimer.setInterval(500);
    // The timer stops itself on its first tick, so isActive() holds for about 500 ms;
    // runMainWindow polls that to keep the splash up.
    connect(&showTimer, &QTimer::timeout, &showTimer, &QTimer::stop);
    showTimer.start();
}

QPixmap SplashScreen::programPicture()
{
    // A sheet of paper with its corner turned and a quill across it.
    QPixmap picture(72, 72);
    // Drawn afresh on each call onto a transparent pixmap, so only the shape shows as the icon.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    sheet.moveTo(14, 6);
    sheet.lineTo(46, 6);
    // The outline cuts the top right corner from (46,6) to (60,20); the triangle drawn next fills
    // that fold lighter.
    sheet.lineTo(60, 20);
    sheet.lineTo(60, 66);
    sheet.lineTo(14, 66);
    sheet.closeSubpath();
    painter.setPen(QPen(QColor(0, 21, 110), 2));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.setBrush(QColor(223, 238, 247));
    painter.drawPolygon(QPolygonF({QPointF(46, 6), QPointF(46, 20), QPointF(60, 20)}));
    painter.setPen(QPen(QColor(124, 168, 211), 2));
    // Six ruled lines at y 28, 34 up to 58; the last stops at x 38, like a paragraph's short final
    // line.
    for (int y = 28; y <= 58; y += 6)
        painter.drawLine(QPointF(20, y), QPointF(y == 58 ? 38 : 54, y));
    QPainterPath quill;
    quill.moveTo(30, 52);
    // Two curves between the nib end at (30,52) and the tip at (68,8) enclose the feather.
    quill.cubicTo(40, 30, 56, 16, 68, 8);
    quill.cubicTo(62, 24, 48, 40, 30, 52);
    painter.setPen(QPen(QColor(160, 110, 20), 1.5));
    painter.setBrush(kGold);
    painter.drawPath(quill);
    painter.setPen(QPen(QColor(0, 21, 110), 2));
    painter.drawLine(QPointF(30, 52), QPointF(26, 58));
    return picture;
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), kBlue);
    painter.setPen(QPen(kGold, 2));
    // A 2-pixel pen centred on the widget's edge would be half clipped; shrinking the rectangle by
    // one pixel keeps the border inside.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));

    painter.setPen(Qt::white);
    painter.setFont(pixelFont("Times New Roman", 27, true));
    painter.drawText(QRect(14, 8, 300, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvane Office"));
    painter.setFont(pixelFont("Arial", 11, true));
    painter.drawText(QRect(16, 40, 200, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Presents:"));

    // The picture spans x 18 to 90, left of the title column starting at x 96.
    painter.drawPixmap(18, 64, programPicture());

    painter.setPen(kGold);
    painter.setFont(pixelFont("Times New Roman", 32, true));
    painter.drawText(QRect(96, 62, 226, 40), Qt::AlignCenter, QStringLiteral("Scrivolt 2"));
    painter.setPen(kLightGrey);
    painter.setFont(pixelFont("Times New Roman", 21, true));
    painter.drawText(QRect(96, 104, 226, 28), Qt::AlignCenter, QStringLiteral("Version - %1").arg(QLatin1String(programVersion)));

    painter.setPen(Qt::white);
    painter.setFont(pixelFont("Arial", 10, false));
    // The rectangle ends at y 172, inside the 177-pixel height.
    painter.drawText(QRect(8, 156, 314, 16), Qt::AlignCenter,
                     QStringLiteral("\u00a9 2026 The Scrivolt developers. All rights reserved."));
}

} // namespace scrivolt
