// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

namespace scrivolt {

// "Let pending messages run": long commands call this at fixed points so that windows
// repaint while they work.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void processPending() = 0;
};

} // namespace scrivolt
