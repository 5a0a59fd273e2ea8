#include "core/Semaphore.h"

#include "platform/MessageBox.h"

#include <chrono>
#include <cstdio>

std::atomic<bool> Semaphore::trace{false};

Semaphore::Semaphore(const std::string& label, int initialCount, int maximumCount)
    : label(label), count(initialCount), maximum(maximumCount)
{
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
    {
        std::printf("CreateSemaphore error: %d\n", 87);
        count = 0;
        maximum = 0;
    }
}

bool Semaphore::Wait(int ms)
{
    if (TraceEnabled())
        std::printf("SemWait %s\n", label.c_str());

    std::unique_lock<std::mutex> lock(mutex);
    bool obtained = true;
    if (ms < 0)
        changed.wait(lock, [this] { return count > 0; });
    else
        obtained = changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return count > 0; });

    if (obtained)
    {
        --count;
        return true;
    }
    lock.unlock();
    if (ms == BlockedTimeout)
        ShowMessageBox("Semaphore waiting too long", "Seems something got blocked... \nSem: " + label);
    return false;
}

void Semaphore::Release()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (count < maximum)
        {
            ++count;
            changed.notify_one();
            if (TraceEnabled())
                std::printf("SemRelease %s\n", label.c_str());
            return;
        }
    }
    ShowMessageBox("Semaphore error releasing",
                   "ReleaseSemaphore " + label + " error: " + std::to_string(TooManyPostsError) + "\n");
}

int Semaphore::GetCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return count;
}

void Semaphore::SetTraceEnabled(bool enabled)
{
    trace.store(enabled, std::memory_order_relaxed);
}

bool Semaphore::TraceEnabled()
{
    return trace.load(std::memory_order_relaxed);
}
