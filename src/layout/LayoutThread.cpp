// SPDX-FileCopyrightText: 2026 The Scrivolt developers
// SPDX-License-Identifier: MIT
#include "layout/LayoutThread.h"

#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

namespace scrivolt {

// Runs each queued piece of layout work on one thread that lives as long as the process, in
// queuing order. A task and the queue share its State through a shared pointer, so the state
// outlives whichever lets go first. One mutex guards both the queue and every state's done flag
// and failure, and one condition variable announces both new work and finished work. A task's
// destructor waits for its work, and wait() rethrows what the work threw.
struct LayoutTask::State {
    std::function<void()> work;
    bool done = false;
    std::exception_ptr failure;
};

namespace {

class LayoutThread {
public:
    static LayoutThread& instance()
    {
        // Never destroyed: see the header. The thread waits for work until the process ends.
        static LayoutThread* thread = new LayoutThread;
        return *thread;
    }

    void queue(std::shared_ptr<LayoutTask::State> task)
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
        // All waiters are woken because the same variable also serves threads waiting for tasks to
        // finish.
        m_changed.notify_all();
    }

    bool finished(const LayoutTask::State& task)
    {
        const std::lock_guard lock(m_mutex);
        return task.done;
    }
    void wait(LayoutTask::State& task)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return task.done; });
    }

private:
    LayoutThread()
    {
        // A QThread rather than a bare thread: objects made there may start Qt timers.
        m_thread = QThread::create([this] { serve(); });
        m_thread->setObjectName(QStringLiteral("layout"));
        m_thread->start();
    }

    [[noreturn]] void serve()
    {
        for (;;) {
            std::shared_ptr<LayoutTask::State> task;
            {
                std::unique_lock lock(m_mutex);
                // The predicate skips wakeups meant for completion waiters.
                m_changed.wait(lock, [this] { return !m_queue.empty(); });
                task = std::move(m_queue.front());
                m_queue.pop_front();
            }
            std::exception_ptr failure;
            try {
                // Runs without the lock, so other threads can queue or poll meanwhile.
                task->work();
            } catch (...) {
                failure = std::current_exception();
            }
            const std::lock_guard lock(m_mutex);
            // What the work captured is released here, before done is published.
            task->work = nullptr;
            task->failure = failure;
            task->done = true;
            m_changed.notify_all();
        }
    }

    QThread* m_thread = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<LayoutTask::State>> m_queue;
};

} // namespace

LayoutTask::LayoutTask(std::function<void()> work) : m_state(std::make_shared<State>())
{
    m_state->work = std::move(work);
    LayoutThread::instance().queue(m_state);
}

LayoutTask::~LayoutTask()
{
    // Waits without rethrowing: an unobserved failure is dropped.
    LayoutThread::instance().wait(*m_state);
}

bool LayoutTask::finished() const
{
    return LayoutThread::instance().finished(*m_state);
}

void LayoutTask::wait()
{
    LayoutThread::instance().wait(*m_state);
    // Clearing the failure makes a second wait() return instead of throwing again.
    if (m_state->failure)
        std::rethrow_exception(std::exchange(m_state->failure, nullptr));
}

} // namespace scrivolt
