// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// The platform's default sound.
class Sound {
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
};

} // namespace scrivolt
