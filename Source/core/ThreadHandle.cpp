/*
 * Start runs the body on a named thread and keeps the wake function; Join calls that function and
 * then waits, so the wake must be enough to make the body return.
 */
#include "core/ThreadHandle.h"

#include "platform/ProcessThreads.h"

#include <cstdio>
#include <system_error>

ThreadHandle::~ThreadHandle()
{
    Join();
}

bool ThreadHandle::Start(const std::string& name, std::function<void()> body, std::function<void()> wakeFunction)
{
    // An earlier thread must be joined before this, since assigning to a joinable std::thread
    // terminates the program.
    try
    {
        thread = std::thread([name, body = std::move(body)] {
            SetCurrentThreadName(name);
            body();
        });
    }
    catch (const std::system_error& error)
    {
        std::printf("Error while creating thread: %d\n", error.code().value());
        return false;
    }
    wake = std::move(wakeFunction);
    return true;
}

void ThreadHandle::Wake() const
{
    if (wake && thread.joinable())
        wake();
}

void ThreadHandle::Join()
{
    if (!thread.joinable())
        return;
    // Joining itself would deadlock.
    if (thread.get_id() == std::this_thread::get_id())
    {
        // A thread cannot wait for itself; let it finish on its own.
        thread.detach();
        return;
    }
    Wake();
    thread.join();
}
