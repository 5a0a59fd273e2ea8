#pragma once

#include <mutex>
#include <string>
#include <vector>

/// One direction of the editor link, message by message. Until the socket transport is added it keeps what it
/// was asked to send, so the engine's side of the link can be checked.
class EditorPipe
{
public:
    /// Appends "$" and writes the text as one message.
    void Send(const std::string& text);
    /// Every message written so far, "$" included.
    std::vector<std::string> SentMessages() const;

private:
    mutable std::mutex mutex;
    std::vector<std::string> sent;
};
