#pragma once

#include "core/ISystem.h"

#include <list>
#include <string>

class ThreadHandle;

/// The list of worker threads, so that whatever still runs at shut-down is woken and joined.
class ThreadManager : public ISystem
{
public:
    /// The one instance, or null.
    static ThreadManager* Get();
    ThreadManager();
    ~ThreadManager() override;

    void Update(float) override {}
    /// Wakes and joins every listed thread in list order; the list itself is not changed.
    void Shutdown() override;
    std::string GetName() const override { return "ThreadManager"; }

    /// Appends the handle and raises the thread count.
    void AddThread(ThreadHandle* handle);
    /// Removes every entry equal to the handle and lowers the count by one; an unlisted handle changes nothing.
    void RemoveThread(ThreadHandle* handle);

    int GetThreadCount() const { return threadCount; }
    const std::list<ThreadHandle*>& GetThreads() const { return threads; }

private:
    int threadCount = 0;
    std::list<ThreadHandle*> threads;
};

/// Takes the stored handle off the thread list (the editor link uses it for its receive thread).
void ForgetThreadHandle(ThreadHandle** handle);

