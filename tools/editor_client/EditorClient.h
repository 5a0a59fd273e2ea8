#pragma once

#include "platform/LinkSocket.h"

#include <optional>
#include <string>
#include <vector>

/// The editor's end of the link to an engine running in editor mode: it connects to the engine's two pipes in the
/// order the engine waits for them, sends commands and reads the engine's messages.
class EditorClient
{
public:
    /// Connects to "CPP_TO_CS" and then "CS_TP_CPP", trying again until the engine listens or timeoutMs passes.
    bool Connect(int timeoutMs, std::string& error);
    /// Sends the bytes as one message, exactly as given.
    bool SendRaw(const std::string& bytes);
    /// Sends one command line (see CommandMessage).
    bool SendCommand(const std::string& line);
    /// The next message of the engine, "$" included; none when nothing arrives within timeoutMs or the engine left.
    std::optional<std::string> Receive(int timeoutMs);
    /// Every message until none arrives for quietMs.
    std::vector<std::string> ReceiveUntilQuiet(int quietMs);
    /// Reads messages until one starts with the prefix (the others are kept in skipped, when given).
    std::optional<std::string> WaitFor(const std::string& prefix, int timeoutMs, std::vector<std::string>* skipped = nullptr);
    /// Hangs up both pipes.
    void Close();
    bool IsConnected() const { return fromEngine.IsOpen() && toEngine.IsOpen(); }

    /// The message of a command line: a line holding "#" is taken as written ("COMP#TransformCmp#pos#1#2#3#");
    /// otherwise its words become the fields ("SELECTED 12" -> "SELECTED#12#"). "$" ends it when it does not already.
    static std::string CommandMessage(const std::string& line);

private:
    LinkConnection fromEngine;
    LinkConnection toEngine;
};
