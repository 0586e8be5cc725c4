// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Clock.h"

namespace scrivolt {

// Test double: a clock that stands still at the time a test sets.
class SettableClock : public Clock {
public:
    explicit SettableClock(QDateTime now = QDateTime(QDate(2026, 1, 2), QTime(14, 25, 30)))
        : m_now(std::move(now))
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }

private:
    QDateTime m_now;
};

} // namespace scrivolt
