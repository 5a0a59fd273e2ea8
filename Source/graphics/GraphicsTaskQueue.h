#pragma once

#include "core/Semaphore.h"

#include <atomic>
#include <deque>
#include <string>

/// A GPU upload waiting for the main thread: the asset type (0 texture, 1 mesh) and the asset's name.
struct GraphicsTask
{
    int type = 0;
    std::string name;
};

/// The queue of GPU uploads that loader threads fill and the main thread serves, one task per frame,
/// guarded by the lock "TaskList".
class GraphicsTaskQueue
{
public:
    /// Queues a task; shader tasks (type 2) are ignored. Any thread.
    void AddTask(const GraphicsTask& task);
    /// Serves at most one task: uploads the named texture or mesh and flags the type's default asset
    /// so that its holders look again. Main thread; returns at once when a loader holds the lock.
    void ProcessTask();
    /// Takes the front task without waiting; false when the queue is empty or the lock is taken.
    bool TryPop(GraphicsTask& task);
    /// True while the queue may hold tasks.
    bool AreTasksPending() const { return pending.load(); }
    /// Number of queued tasks.
    size_t Size();

private:
    std::deque<GraphicsTask> tasks;
    std::atomic<bool> pending{false};
    Semaphore lock{"TaskList", 1, 1};
};
