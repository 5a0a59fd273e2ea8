#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

/// A labelled counting semaphore with a maximum count: the system's one synchronisation primitive.
/// Initial count 1 and maximum 1 make a lock; initial count 0 makes a signal.
/// A waiter can get through before the release that let it through has returned, so a semaphore is destroyed
/// only once no thread can still be releasing it (its owner's threads joined).
class Semaphore
{
public:
    Semaphore(const std::string& label, int initialCount, int maximumCount);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    /// Waits up to ms milliseconds (-1: no limit); true when the semaphore was obtained.
    bool Wait(int ms);
    /// Adds one to the count; past the maximum it reports and changes nothing.
    void Release();

    const std::string& GetLabel() const { return label; }
    int GetCount() const;

    /// The F6 trace condition, kept by the input system so any thread can read it without touching the key arrays.
    static void SetTraceEnabled(bool enabled);
    static bool TraceEnabled();

    /// The time-out with which an expired wait is reported as a block.
    static constexpr int BlockedTimeout = 11111;
    /// The error code reported when a release would pass the maximum.
    static constexpr int TooManyPostsError = 298;

private:
    /// Takes one from the count when it is above 0, without the lock.
    bool TryTake();
    /// Tries for a short while before the waiter sleeps: in the frame hand-off the other thread releases
    /// within microseconds, far sooner than a sleeping thread wakes.
    bool SpinFor(int ms);

    std::string label;
    std::atomic<int> count{0};
    int maximum = 1;
    /// Waiters asleep (or about to sleep) on the condition; a release wakes one only when there are any.
    std::atomic<int> sleepers{0};
    std::mutex mutex;
    std::condition_variable changed;
    static std::atomic<bool> trace;
};
