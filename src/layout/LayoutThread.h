// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#pragma once

// A thread that lays text out while the calling thread draws what was laid out before.
//
// The thread lives as long as the program. Text laid out there holds fonts of that
// thread's font cache, which a layout moved to another thread may still reach, and with
// it whatever drew that layout (a PDF engine keeps the fonts it met until its job ends):
// the cache must not go away first.

#include <exception>
#include <functional>
#include <memory>

namespace scrivolt {

class LayoutTask {
public:
    // Queues `work` on the layout thread; tasks run one after another in queuing order.
    explicit LayoutTask(std::function<void()> work);
    // Waits for the work: it uses what its queuer owns.
    ~LayoutTask();
    LayoutTask(const LayoutTask&) = delete;
    LayoutTask& operator=(const LayoutTask&) = delete;

    // Waits until the work is done, and throws what it threw.
    void wait();
    // Whether the work is done, without waiting.
    bool finished() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace scrivolt
