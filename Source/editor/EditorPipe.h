#pragma once

#include <string>

/// Placeholder of one end of the editor link.
class EditorPipe
{
public:
    /// Appends "$" and writes the text as one message.
    void Send(const std::string& text);
    /// The last text sent, for tests.
    const std::string& LastSent() const { return lastSent; }

private:
    std::string lastSent;
};
