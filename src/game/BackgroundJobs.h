// Work of the game that runs beside it on threads of its own (the route
// solves of the review, the editing solves): a job is a function given a
// stop flag, which it polls. Its owner cancels it when the result is no
// longer wanted, and its time is bounded: the flag is also set once the job
// has run for its time limit. Nothing on the game's thread waits for a job
// unless it asks to, for a time it gives, so a pending job never delays a
// key, a page or a quit.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

using JobWork = std::function<void(const std::atomic<bool>& stop)>;

class CBackgroundJob {
public:
    // Asks the job to stop: its result is not wanted. One not yet begun
    // never runs.
    void Cancel() {
        m_cancelled.store(true, std::memory_order_relaxed);
        m_stop.store(true, std::memory_order_relaxed);
    }
    bool Cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // True once the job has ended, or was cancelled before it began.
    bool Done() const;
    // Waits until the job is done or timeout has passed; true when done.
    bool WaitFor(std::chrono::milliseconds timeout) const;

private:
    friend class CJobRunner;
    void Finish();

    JobWork m_work;
    std::chrono::milliseconds m_timeLimit{0};
    std::chrono::steady_clock::time_point m_deadline;  // set when it begins
    std::shared_ptr<const CBackgroundJob> m_after;     // done before this begins
    std::atomic<bool> m_stop{false};                   // what the work polls
    std::atomic<bool> m_cancelled{false};              // stopped by its owner, not by time
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_doneChanged;
    bool m_done = false;
};

// Runs jobs on at most a given number of threads, started as they are
// needed and ended when no job is left; the job queued last begins first
// (the question being played is wanted before those played earlier).
class CJobRunner {
public:
    explicit CJobRunner(int threads = 2);
    // Cancels every job and gives the running ones a moment to stop; a job
    // that has not stopped by then ends on its own thread, reaching nothing
    // of the runner's owner.
    ~CJobRunner();
    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    // Queues work, stopped after timeLimit of running. With after, it
    // begins only once that job is done, so that two jobs for one purpose
    // (a question's solve begun again) never run at once.
    std::shared_ptr<CBackgroundJob> Start(JobWork work, std::chrono::milliseconds timeLimit,
                                          std::shared_ptr<const CBackgroundJob> after = nullptr);
    // Cancels every job queued or running.
    void CancelAll();

    // How long the destructor waits for running jobs to stop.
    static constexpr std::chrono::milliseconds kStopWait{200};

private:
    struct CShared;
    static void Work(const std::shared_ptr<CShared>& shared);
    static void Watch(const std::shared_ptr<CShared>& shared);
    std::shared_ptr<CShared> m_shared;
};
