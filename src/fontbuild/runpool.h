#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A fixed number of worker threads taking tool runs from one queue, one run
// per worker at a time: the glyph-data runs of a build share the cores this
// way instead of each starting at once. Every task has a stop flag of its
// own, so one run can be ended (a run started on a guess that turned out
// wrong) without ending the others; once the build's own flag (`buildCancel`)
// is set, every task's flag is set within a few milliseconds.
class RunPool
{
public:
    // A task runs on a worker and polls `stop`; it must return soon after it is set.
    using Task = std::function<void(const std::atomic<bool> &stop)>;

    RunPool(int workers, const std::atomic<bool> &buildCancel);
    // Stops every task and waits for the workers.
    ~RunPool();

    RunPool(const RunPool &) = delete;
    RunPool &operator=(const RunPool &) = delete;

    // Queues a task; an urgent one goes before every task not yet started
    // (after the urgent ones already waiting). Returns its number.
    int submit(Task task, bool urgent = false);
    // Stops task `id`: a waiting one never runs, a running one sees its flag.
    void stop(int id);
    void stopAll();
    // Returns when task `id` has ended (or will never run).
    void wait(int id);
    void waitAll();

    // At most `limit` tasks run at once from now on (at least one; above the
    // workers means all of them); those already running go on.
    void setActiveLimit(int limit);

    int workers() const { return int(m_threads.size()); }

private:
    struct Entry
    {
        int id = 0;
        Task task;
        std::shared_ptr<std::atomic<bool>> stop;
        bool done = false;
    };

    void work();
    void watch();
    Entry *find(int id);

    std::mutex m_lock;
    std::condition_variable m_wake;  // workers: a task waits or the pool ends
    std::condition_variable m_ended; // waiters: a task ended
    std::condition_variable m_closed; // the watcher: the pool ends
    const std::atomic<bool> &m_buildCancel;
    std::deque<std::shared_ptr<Entry>> m_queue;
    std::vector<std::shared_ptr<Entry>> m_all;
    int m_urgentWaiting = 0;
    int m_running = 0;
    int m_activeLimit = 1 << 30;
    bool m_closing = false;
    std::vector<std::thread> m_threads;
    std::thread m_watcher;
};
