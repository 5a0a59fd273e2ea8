/*
 * Keeps the messages in a deque, with an atomic count changed beside it.
 */
#include "editor/MessageQueue.h"

std::string MessageQueue::Pop()
{
    std::string oldest = std::move(messages.front());
    messages.pop_front();
    --count;
    return oldest;
}

void MessageQueue::Push(const std::string& message)
{
    messages.push_back(message);
    ++count;
}
