// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Messages.h"

namespace scrivolt {

// Test double: runs no events (a test controls its own event loop), counts the calls.
class RecordingMessages : public Messages {
public:
    void processPending() override { ++m_calls; }
    int calls() const { return m_calls; }

private:
    int m_calls = 0;
};

} // namespace scrivolt
