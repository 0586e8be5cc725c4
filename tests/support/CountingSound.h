// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Sound.h"

namespace scrivolt {

// Test double: counts beeps instead of making them.
class CountingSound : public Sound {
public:
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }

private:
    int m_beeps = 0;
};

} // namespace scrivolt
