#pragma once

#include <functional>
#include <string>
#include <thread>

/// One worker thread with its stop road: a wake function that unblocks it so it can see its stop condition, and a join.
/// Threads are never killed; ending one means waking it and joining it.
class ThreadHandle
{
public:
    ThreadHandle() = default;
    ThreadHandle(const ThreadHandle&) = delete;
    ThreadHandle& operator=(const ThreadHandle&) = delete;
    /// Joins a thread that is still running, so a forgotten handle never aborts the program.
    ~ThreadHandle();

    /// Starts body on a new thread named name; wake is called before joining it. False (and a line on standard output)
    /// when the system refuses the thread.
    bool Start(const std::string& name, std::function<void()> body, std::function<void()> wake = {});
    /// Calls the wake function, if any, so a blocked thread can notice its stop condition.
    void Wake() const;
    /// Wakes the thread and waits until it has returned; does nothing when it is not running.
    void Join();
    /// True between a successful Start and the Join.
    bool IsRunning() const { return thread.joinable(); }

private:
    std::thread thread;
    std::function<void()> wake;
};
