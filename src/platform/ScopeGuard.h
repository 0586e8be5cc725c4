// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

namespace scrivolt {

// Runs a clean-up when the scope ends, however it ends, unless dismissed first. The
// clean-up runs from a destructor, possibly while an exception unwinds, so it must not
// throw. For a clean-up whose failure the caller must hear of (closing a print job),
// dismiss the guard on the normal path and clean up there directly:
//   ScopeGuard endOnFailure([&] { endQuietly(job); });
//   ...
//   endOnFailure.dismiss();
//   job.end();
template <class Cleanup>
class ScopeGuard {
public:
    explicit ScopeGuard(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
    ~ScopeGuard()
    {
        if (active_)
            cleanup_();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    void dismiss() { active_ = false; }

private:
    Cleanup cleanup_;
    bool active_ = true;
};

} // namespace scrivolt
