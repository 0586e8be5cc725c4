// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Cursor.h"

namespace scrivolt {

// Test double: shows nothing, keeps the nesting depth so that a test can check that every
// busy cursor was restored.
class RecordingCursor : public Cursor {
public:
    void pushBusy() override
    {
        ++m_depth;
        ++m_pushes;
    }
    void popBusy() override { --m_depth; }
    int depth() const { return m_depth; }
    int pushes() const { return m_pushes; }

private:
    int m_depth = 0;
    int m_pushes = 0;
};

} // namespace scrivolt
