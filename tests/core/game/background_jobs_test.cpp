// The jobs that run beside the game: cancelled by their owner, stopped by
// their time limit, at most the runner's number at once, one after another
// when one waits for the other, and never waited for past a moment when the
// runner goes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "game/BackgroundJobs.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Counts the jobs running at once, and the most there ever were.
struct CCounter {
    std::atomic<int> now{0};
    std::atomic<int> most{0};
    void Enter() {
        const int n = ++now;
        int m = most.load();
        while (n > m && !most.compare_exchange_weak(m, n)) {
        }
    }
    void Leave() { --now; }
};

// Work that runs until it is told to stop.
JobWork UntilStopped(const std::shared_ptr<CCounter>& counter) {
    return [counter](const std::atomic<bool>& stop) {
        counter->Enter();
        while (!stop.load())
            std::this_thread::sleep_for(1ms);
        counter->Leave();
    };
}

TEST(BackgroundJobs, ACancelledJobStopsAndOneNotBegunNeverRuns) {
    auto counter = std::make_shared<CCounter>();
    CJobRunner runner(1);
    const auto first = runner.Start(UntilStopped(counter), 60s);
    while (counter->now.load() == 0)
        std::this_thread::sleep_for(1ms);
    std::atomic<bool> ran{false};
    const auto second = runner.Start([&ran](const std::atomic<bool>&) { ran = true; }, 60s);
    second->Cancel();
    first->Cancel();
    EXPECT_TRUE(first->WaitFor(5s));
    EXPECT_TRUE(second->WaitFor(5s));
    EXPECT_TRUE(first->Cancelled());
    EXPECT_FALSE(ran.load());
}

TEST(BackgroundJobs, TheTimeLimitStopsAJobThatIsNotCancelled) {
    auto counter = std::make_shared<CCounter>();
    CJobRunner runner(1);
    const auto t0 = Clock::now();
    const auto job = runner.Start(UntilStopped(counter), 50ms);
    EXPECT_TRUE(job->WaitFor(10s));
    EXPECT_GE(Clock::now() - t0, 50ms);
    EXPECT_FALSE(job->Cancelled());  // stopped by its time: its result is wanted
}

TEST(BackgroundJobs, NoMoreRunAtOnceThanTheRunnerHasThreads) {
    auto counter = std::make_shared<CCounter>();
    CJobRunner runner(2);
    std::vector<std::shared_ptr<CBackgroundJob>> jobs;
    for (int i = 0; i < 6; ++i)
        jobs.push_back(runner.Start(UntilStopped(counter), 60s));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(counter->most.load(), 2);
    // The newest began first.
    EXPECT_FALSE(jobs[0]->Done());
    runner.CancelAll();
    for (const auto& job : jobs)
        EXPECT_TRUE(job->WaitFor(5s));
    EXPECT_EQ(counter->most.load(), 2);
}

TEST(BackgroundJobs, AJobAfterAnotherBeginsOnlyOnceThatOneEnded) {
    auto counter = std::make_shared<CCounter>();
    CJobRunner runner(2);
    const auto old = runner.Start(UntilStopped(counter), 60s);
    while (counter->now.load() == 0)
        std::this_thread::sleep_for(1ms);
    const auto again = runner.Start(UntilStopped(counter), 60s, old);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(counter->most.load(), 1);
    old->Cancel();
    while (counter->now.load() == 0 && !again->Done())
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(counter->most.load(), 1);
    again->Cancel();
    EXPECT_TRUE(again->WaitFor(5s));
}

TEST(BackgroundJobs, TheRunnerGoesAtOnceWhileAJobIgnoresItsFlag) {
    // A job in a step that does not look at its flag for a second: the
    // runner's owner is not held up by it, and it ends on its own.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<CBackgroundJob> job;
    const auto t0 = Clock::now();
    {
        CJobRunner runner(1);
        job = runner.Start(
            [ended](const std::atomic<bool>&) {
                std::this_thread::sleep_for(1s);
                *ended = true;
            },
            60s);
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_LT(Clock::now() - t0, 700ms);
    EXPECT_TRUE(job->WaitFor(10s));
    EXPECT_TRUE(ended->load());
}

}  // namespace
