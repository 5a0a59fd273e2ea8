/*
 * Implements a counting semaphore on an atomic count, with a mutex and condition used only for
 * sleeping. Wait tries to take the count at once, then spins briefly, then sleeps; Release raises
 * the count and touches the mutex only when somebody sleeps. Waiters are not served in order: a
 * running thread can take the count ahead of a woken sleeper, which then goes on waiting.
 */
#include "core/Semaphore.h"

#include "platform/MessageBox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

std::atomic<bool> Semaphore::trace{false};

Semaphore::Semaphore(const std::string& label, int initialCount, int maximumCount)
    : label(label), count(initialCount), maximum(maximumCount)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
    {
        std::printf("CreateSemaphore error: %d\n", 87);
        // With both at 0 no wait can succeed and each release is reported as passing the maximum.
        count = 0;
        maximum = 0;
    }
}

namespace
{
// How long a wait tries before it sleeps: the frame hand-off's releases come within a few microseconds.
constexpr auto SpinTime = std::chrono::microseconds(50);

void CpuPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}

bool Semaphore::TryTake()
{
    int seen = count.load();
    // A failed exchange reloads seen, so the test is repeated on the fresh value and the count
    // never drops below 0.
    while (seen > 0)
        if (count.compare_exchange_weak(seen, seen - 1))
            return true;
    return false;
}

bool Semaphore::SpinFor(int ms)
{
    if (ms == 0)
        return false;
    const auto limit = ms < 0 ? SpinTime : std::min<std::chrono::steady_clock::duration>(SpinTime, std::chrono::milliseconds(ms));
    const auto end = std::chrono::steady_clock::now() + limit;
    for (int i = 1;; ++i)
    {
        if (TryTake())
            return true;
        CpuPause();
        // The clock is read only on each 32nd try, which keeps the tries themselves quick.
        if (i % 32 == 0 && std::chrono::steady_clock::now() >= end)
            return false;
    }
}

bool Semaphore::Wait(int ms)
{
    if (TraceEnabled())
        std::printf("SemWait %s\n", label.c_str());

    if (TryTake() || SpinFor(ms))
        return true;
    // Stays true for an unlimited wait, which returns only after TryTake has succeeded.
    bool obtained = true;
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Counted before the count is looked at again: a release that the look misses sees the sleeper.
        sleepers.fetch_add(1);
        if (ms < 0)
            changed.wait(lock, [this] { return TryTake(); });
        else
            obtained = changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return TryTake(); });
        sleepers.fetch_sub(1);
    }
    if (obtained)
        return true;
    // Only this exact time-out is reported; other expired waits just return false.
    if (ms == BlockedTimeout)
        ShowMessageBox("Semaphore waiting too long", "Seems something got blocked... \nSem: " + label);
    return false;
}

void Semaphore::Release()
{
    int seen = count.load();
    do
    {
        // Checked again on each retry, so racing releases cannot push the count past the maximum.
        if (seen >= maximum)
        {
            ShowMessageBox("Semaphore error releasing",
                           "ReleaseSemaphore " + label + " error: " + std::to_string(TooManyPostsError) + "\n");
            return;
        }
    } while (!count.compare_exchange_weak(seen, seen + 1));
    if (TraceEnabled())
        std::printf("SemRelease %s\n", label.c_str());
    if (sleepers.load() > 0)
    {
        // Taking the lock once makes sure a sleeper that missed the new count is inside its wait.
        { std::lock_guard<std::mutex> lock(mutex); }
        changed.notify_one();
    }
}

int Semaphore::GetCount() const
{
    return count.load();
}

void Semaphore::SetTraceEnabled(bool enabled)
{
    // Relaxed order is enough, since the flag only switches printing and guards no other data.
    trace.store(enabled, std::memory_order_relaxed);
}

bool Semaphore::TraceEnabled()
{
    return trace.load(std::memory_order_relaxed);
}
