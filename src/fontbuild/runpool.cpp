/*
 * Runs tasks on a fixed set of worker threads plus one watcher thread, all under one mutex. submit
 * stores each entry in m_all, whose index is the task's id and is never reused, and queues it.
 * Workers take from the front of the queue while fewer than m_activeLimit tasks run, and wait and
 * waitAll sleep on m_ended until the done flags are set. The watcher copies the build's cancel
 * flag into every entry's stop flag, and the destructor sets m_closing, stops all tasks, wakes all
 * three condition variables and joins every thread.
 */
#include "fontbuild/runpool.h"

#include <algorithm>
#include <chrono>

RunPool::RunPool(int workers, const std::atomic<bool> &buildCancel)
    : m_buildCancel(buildCancel)
{
    // Zero or negative workers still give one thread.
    const int n = std::max(1, workers);
    m_threads.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        m_threads.emplace_back([this] { work(); });
    m_watcher = std::thread([this] { watch(); });
}

RunPool::~RunPool()
{
    {
        std::lock_guard lock(m_lock);
        // Queued tasks are then taken one by one with their flags already set, so they are marked
        // done without running before the workers return.
        m_closing = true;
        for (const auto &e : m_all)
            e->stop->store(true);
    }
    m_wake.notify_all();
    m_ended.notify_all();
    m_closed.notify_all();
    for (std::thread &t : m_threads)
        t.join();
    m_watcher.join();
}

int RunPool::submit(Task task, bool urgent)
{
    auto entry = std::make_shared<Entry>();
    entry->task = std::move(task);
    // A task submitted after the build was cancelled starts stopped and is never run.
    entry->stop = std::make_shared<std::atomic<bool>>(m_buildCancel.load());
    {
        std::lock_guard lock(m_lock);
        entry->id = int(m_all.size());
        m_all.push_back(entry);
        if (urgent) {
            // Urgent tasks stay first in the order they came, since m_urgentWaiting counts how
            // many lead the queue.
            m_queue.insert(m_queue.begin() + m_urgentWaiting, entry);
            ++m_urgentWaiting;
        } else {
            m_queue.push_back(entry);
        }
    }
    m_wake.notify_one();
    return entry->id;
}

RunPool::Entry *RunPool::find(int id)
{
    // Called here only with m_lock held, since submit may grow m_all.
    return id >= 0 && size_t(id) < m_all.size() ? m_all[size_t(id)].get() : nullptr;
}

void RunPool::setActiveLimit(int limit)
{
    {
        std::lock_guard lock(m_lock);
        m_activeLimit = std::max(1, limit);
    }
    // All workers are woken, so a raised limit can start several tasks at once.
    m_wake.notify_all();
}

void RunPool::stop(int id)
{
    std::lock_guard lock(m_lock);
    if (Entry *e = find(id))
        e->stop->store(true);
}

void RunPool::stopAll()
{
    std::lock_guard lock(m_lock);
    for (const auto &e : m_all)
        e->stop->store(true);
}

void RunPool::wait(int id)
{
    std::unique_lock lock(m_lock);
    m_ended.wait(lock, [&] {
        const Entry *e = find(id);
        // An unknown id returns at once, as does a closing pool.
        return !e || e->done || m_closing;
    });
}

void RunPool::waitAll()
{
    std::unique_lock lock(m_lock);
    m_ended.wait(lock, [&] {
        return m_closing || std::all_of(m_all.begin(), m_all.end(), [](const auto &e) { return e->done; });
    });
}

void RunPool::work()
{
    for (;;) {
        std::shared_ptr<Entry> entry;
        {
            std::unique_lock lock(m_lock);
            // After a lowered limit, new tasks wait until m_running drops under it.
            m_wake.wait(lock, [&] { return m_closing || (!m_queue.empty() && m_running < m_activeLimit); });
            // Reached only when closing with nothing left queued.
            if (m_queue.empty())
                return; // closing
            ++m_running;
            entry = m_queue.front();
            m_queue.pop_front();
            if (m_urgentWaiting > 0)
                --m_urgentWaiting;
        }
        // A task stopped before it started is not run at all.
        if (!entry->stop->load())
            entry->task(*entry->stop);
        {
            std::lock_guard lock(m_lock);
            entry->done = true;
            // Clearing the task frees whatever it captured as soon as it ends.
            entry->task = nullptr;
            --m_running;
        }
        m_ended.notify_all();
        m_wake.notify_one();
    }
}

void RunPool::watch()
{
    // The tools poll their own flag every 20 ms; looking at the build's every
    // 5 ms adds little to how soon a superseded build lets go of them.
    std::unique_lock lock(m_lock);
    while (!m_closing) {
        if (m_buildCancel.load()) {
            for (const auto &e : m_all)
                e->stop->store(true);
        }
        // The wait releases the lock between checks and is cut short by the destructor's notify.
        m_closed.wait_for(lock, std::chrono::milliseconds(5));
    }
}
