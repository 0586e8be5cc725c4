// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "app/widgets/ClockDisplay.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include <QDateTime>

namespace scrivolt {

// The colours are set on the palette with autoFillBackground on, so the label paints its own black
// background behind the green text.
ClockDisplay::ClockDisplay(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("ClockDisplay"));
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
    // Each timeout calls tick, which both refreshes the text and tests the alarm, so the alarm is
    // checked about once a second.
    connect(&m_timer, &QTimer::timeout, this, &ClockDisplay::tick);
    m_timer.start(1000);
    // Called once here so that the label shows the time at once instead of staying blank until the
    // first timeout a second later.
    tick();
}

QString ClockDisplay::timeText(const QTime& time)
{
    // The C locale keeps the digits and the AM/PM marker the same whatever the user's locale is;
    // "h" has no leading zero, so 14:05:09 becomes "2:05:09 PM".
    return QLocale::c().toString(time, QStringLiteral("h:mm:ss AP"));
}

void ClockDisplay::tick()
{
    const QTime now = services().clock->now().time();
    setText(timeText(now));
    // The alarm is checked on every tick, whether or not a handler is set; the handler runs only
    // when the check is true and a handler exists.
    if (m_alarm.check(now) && m_alarmHandler)
        m_alarmHandler();
}

} // namespace scrivolt
