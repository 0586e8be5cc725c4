// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// Readings of the system's clocks for the timed benchmarks: CLOCK_MONOTONIC for wall time,
// CLOCK_THREAD_CPUTIME_ID and CLOCK_PROCESS_CPUTIME_ID for processor time.

#include <ctime>

namespace scrivolt::bench {

inline double clockSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

inline double clockMs(clockid_t clock)
{
    return clockSeconds(clock) * 1000.0;
}

} // namespace scrivolt::bench
