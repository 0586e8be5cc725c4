// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Clock.h"

namespace scrivolt {

// Test double: a clock that stands still at the time a test sets.
class SettableClock : public Clock {
public:
    explicit SettableClock(QDateTime now = QDateTime(QDate(2026, 1, 2), QTime(14, 25, 30)))
        : now_(std::move(now))
    {
    }
    QDateTime now() const override { return now_; }
    void set(const QDateTime& now) { now_ = now; }
    void advance(qint64 milliseconds) { now_ = now_.addMSecs(milliseconds); }

private:
    QDateTime now_;
};

} // namespace scrivolt
