/*
 * Keeps bare pointers to the running thread handles and, at shut-down, wakes and then joins them.
 * It does not own the handles, so each must be removed before it is destroyed.
 */
#include "core/ThreadManager.h"

#include "core/ThreadHandle.h"

#include <algorithm>

namespace
{
ThreadManager* instance = nullptr;
}

ThreadManager* ThreadManager::Get() { return instance; }

ThreadManager::ThreadManager()
{
    instance = this;
}

ThreadManager::~ThreadManager()
{
    // Only the current instance clears the pointer.
    if (instance == this)
        instance = nullptr;
}

void ThreadManager::Shutdown()
{
    // Wake them all first, so threads that wait on one another all see their stop conditions.
    for (ThreadHandle* handle : threads)
        handle->Wake();
    for (ThreadHandle* handle : threads)
        handle->Join();
}

void ThreadManager::AddThread(ThreadHandle* handle)
{
    threads.push_back(handle);
    ++threadCount;
}

void ThreadManager::RemoveThread(ThreadHandle* handle)
{
    // Without this test an unlisted handle would still lower the count.
    if (std::find(threads.begin(), threads.end(), handle) == threads.end())
        return;
    threads.remove(handle);
    --threadCount;
}

void ForgetThreadHandle(ThreadHandle** handle)
{
    if (ThreadManager::Get() && handle)
        ThreadManager::Get()->RemoveThread(*handle);
}
