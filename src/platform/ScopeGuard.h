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
    explicit ScopeGuard(Cleanup cleanup) : m_cleanup(std::move(cleanup)) {}
    ~ScopeGuard()
    {
        if (m_active)
            m_cleanup();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

    void dismiss() { m_active = false; }

private:
    Cleanup m_cleanup;
    bool m_active = true;
};

} // namespace scrivolt
