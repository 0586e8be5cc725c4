// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Sound.h"

namespace scrivolt {

// Test double: counts beeps instead of making them.
class CountingSound : public Sound {
public:
    void beep() override { ++beeps_; }
    int beeps() const { return beeps_; }

private:
    int beeps_ = 0;
};

} // namespace scrivolt
