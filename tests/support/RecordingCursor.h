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
        ++depth_;
        ++pushes_;
    }
    void popBusy() override { --depth_; }
    int depth() const { return depth_; }
    int pushes() const { return pushes_; }

private:
    int depth_ = 0;
    int pushes_ = 0;
};

} // namespace scrivolt
