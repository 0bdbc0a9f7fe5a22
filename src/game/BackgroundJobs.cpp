#include "game/BackgroundJobs.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

bool CBackgroundJob::Done() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

bool CBackgroundJob::WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_doneChanged.wait_for(lock, timeout, [this] { return m_done; });
}

void CBackgroundJob::Finish() {
    // The work and what it holds (a copy of a text) go as soon as it ends.
    m_work = nullptr;
    m_after.reset();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_doneChanged.notify_all();
}

// What the threads share with the runner; it lives as long as the last of
// them, so that a thread still ending its job after the runner has gone
// reaches nothing that is gone.
struct CJobRunner::CShared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<CBackgroundJob>> queue;
    std::vector<std::shared_ptr<CBackgroundJob>> running;
    int threads = 0;  // the workers and the watch
    int workers = 0;
    int maxWorkers = 1;
    bool watching = false;
};

CJobRunner::CJobRunner(int threads) : m_shared(std::make_shared<CShared>()) {
    m_shared->maxWorkers = std::max(1, threads);
}

CJobRunner::~CJobRunner() {
    CancelAll();
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->changed.wait_for(lock, kStopWait, [this] { return m_shared->threads == 0; });
}

std::shared_ptr<CBackgroundJob> CJobRunner::Start(JobWork work, std::chrono::milliseconds timeLimit,
                                                  std::shared_ptr<const CBackgroundJob> after) {
    auto job = std::make_shared<CBackgroundJob>();
    job->m_work = std::move(work);
    job->m_timeLimit = timeLimit;
    job->m_after = std::move(after);
    CShared& s = *m_shared;
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(job);
    if (s.workers < s.maxWorkers &&
        s.workers < static_cast<int>(s.queue.size() + s.running.size())) {
        ++s.workers;
        ++s.threads;
        std::thread(&CJobRunner::Work, m_shared).detach();
    }
    if (!s.watching) {
        s.watching = true;
        ++s.threads;
        std::thread(&CJobRunner::Watch, m_shared).detach();
    }
    return job;
}

void CJobRunner::CancelAll() {
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    for (const auto& job : m_shared->queue)
        job->Cancel();
    for (const auto& job : m_shared->running)
        job->Cancel();
}

// A worker: takes the newest job, runs it, and ends when no job is left.
void CJobRunner::Work(const std::shared_ptr<CShared>& shared) {
    CShared& s = *shared;
    std::unique_lock<std::mutex> lock(s.mutex);
    while (!s.queue.empty()) {
        std::shared_ptr<CBackgroundJob> job = std::move(s.queue.back());
        s.queue.pop_back();
        s.running.push_back(job);
        // The time limit counts from the start of the work, after the wait
        // for the job before it.
        job->m_deadline = std::chrono::steady_clock::time_point::max();
        lock.unlock();
        const std::atomic<bool>& stop = job->m_stop;
        if (job->m_after)
            while (!stop.load(std::memory_order_relaxed) &&
                   !job->m_after->WaitFor(std::chrono::milliseconds(20))) {
            }
        if (!stop.load(std::memory_order_relaxed)) {
            lock.lock();
            job->m_deadline = std::chrono::steady_clock::now() + job->m_timeLimit;
            s.changed.notify_all();  // the watch learns the deadline
            lock.unlock();
            job->m_work(stop);
        }
        job->Finish();
        lock.lock();
        std::erase(s.running, job);
    }
    --s.workers;
    --s.threads;
    s.changed.notify_all();
}

// The watch: sets the stop flag of every running job whose time is up, and
// ends with the workers.
void CJobRunner::Watch(const std::shared_ptr<CShared>& shared) {
    CShared& s = *shared;
    std::unique_lock<std::mutex> lock(s.mutex);
    while (s.workers > 0 || !s.queue.empty()) {
        auto next = std::chrono::steady_clock::time_point::max();
        const auto now = std::chrono::steady_clock::now();
        for (const auto& job : s.running) {
            if (job->m_deadline <= now)
                job->m_stop.store(true, std::memory_order_relaxed);  // best found so far
            else
                next = std::min(next, job->m_deadline);
        }
        if (next == std::chrono::steady_clock::time_point::max())
            s.changed.wait(lock);
        else
            s.changed.wait_until(lock, next);
    }
    s.watching = false;
    --s.threads;
    s.changed.notify_all();
}
