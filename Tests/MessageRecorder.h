/*
 * Collects message boxes for tests through a hook that appends each one under a mutex, which the
 * readers take too.
 */
#pragma once

#include "platform/MessageBox.h"

#include <mutex>
#include <string>
#include <vector>

/// Records every message box while it lives (from any thread).
class MessageRecorder
{
public:
    struct Message
    {
        std::string caption;
        std::string text;
    };

    MessageRecorder()
    {
        SetMessageBoxHook([this](const std::string& caption, const std::string& text) {
            std::lock_guard<std::mutex> lock(mutex);
            messages.push_back({caption, text});
        });
    }
    // The hook holds this object's address, so it is removed before the members go.
    ~MessageRecorder() { SetMessageBoxHook(nullptr); }

    std::vector<Message> Messages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return messages;
    }

    int Count(const std::string& caption)
    {
        int count = 0;
        // Counts over a copy, so the lock is not held while comparing.
        for (const Message& m : Messages())
            count += m.caption == caption ? 1 : 0;
        return count;
    }

private:
    std::mutex mutex;
    std::vector<Message> messages;
};
