#pragma once

#include "core/Semaphore.h"

#include <atomic>
#include <deque>
#include <string>

/// The editor's messages as the receive thread got them, oldest first, for the update thread to run.
class MessageQueue
{
public:
    /// Removes and returns the oldest message. The caller holds "Accesible"; the queue is not empty.
    std::string Pop();
    /// Appends a message. The caller holds "Accesible".
    void Push(const std::string& message);
    /// The number of queued messages; may be read without the lock to skip an empty queue.
    int Count() const { return count.load(); }

    /// Guards the messages and the count.
    Semaphore Accesible{"Accesible", 1, 1};

private:
    std::deque<std::string> messages;
    std::atomic<int> count{0};
};
