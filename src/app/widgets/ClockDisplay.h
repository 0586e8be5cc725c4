// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// The format bar's clock: the time of day in 12-hour form, refreshed every second from
// the platform clock.

#include <QLabel>
#include <QTimer>

namespace scrivolt {

class ClockDisplay : public QLabel {
public:
    explicit ClockDisplay(QWidget* parent = nullptr);

    // The text for a time of day, e.g. "2:05:09 PM".
    static QString timeText(const QTime& time);
    void tick();

private:
    QTimer m_timer;
};

} // namespace scrivolt
