// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/RxClock.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <QDateTime>

namespace scrivolt {

TRxClock::TRxClock(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("RxClock2"));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFixedSize(88, 22);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 0, 0));
    colours.setColor(QPalette::WindowText, QColor(0, 255, 0));
    setPalette(colours);
    setAutoFillBackground(true);
    // The label refreshes once a second; the direct Tick call fills it at once instead of leaving
    // it empty for the first second.
    connect(&timer_, &QTimer::timeout, this, &TRxClock::Tick);
    timer_.start(1000);
    Tick();
}

QString TRxClock::TimeText(const QTime& time)
{
    // The C locale keeps the AM and PM markers fixed whatever the user's locale; 13:05:09 shows as
    // "1:05:09 PM".
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

void TRxClock::Tick()
{
    // Reads the time through the installed clock service.
    setText(TimeText(services().clock->now().time()));
}

} // namespace scrivolt
