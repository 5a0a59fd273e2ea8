/*
 * Speaks to the engine over two links, each used one way: messages come in on fromEngine and
 * commands go out on toEngine. Connect has to succeed first, and it opens the incoming side before
 * the outgoing one. SendCommand turns a line into fields and hands it to SendRaw, while WaitFor
 * and ReceiveUntilQuiet are loops over Receive. A wait that runs out and a failed read end those
 * loops alike, as an empty result from Receive.
 */
#include "EditorClient.h"

#include "editor/EditorPipe.h"

#include <cerrno>
#include <chrono>
#include <sstream>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

/// Connects to the pipe, waiting while its socket does not exist yet or nobody listens on it.
LinkConnection ConnectWhenListening(const char* pipeName, Clock::time_point deadline, std::string& error)
{
    const std::string path = EditorLinkSocketPath(pipeName, error);
    if (path.empty())
        return {};
    int lastError = 0;
    for (;;)
    {
        LinkConnection connection = LinkConnection::Connect(path, lastError);
        if (connection.IsOpen())
            return connection;
        // These errors can mean that the engine is still starting; others, such as a denied
        // permission, end the wait at once. The deadline is checked after an attempt, so even a
        // timeout of 0 tries once.
        const bool notYet = lastError == ENOENT || lastError == ECONNREFUSED || lastError == EAGAIN;
        if (!notYet || MillisecondsLeft(deadline) == 0)
        {
            error = path + ": " + LinkErrorText(lastError);
            return {};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
}

bool EditorClient::Connect(int timeoutMs, std::string& error)
{
    // Both pipes share this deadline: if the first takes 9 of 10 s, 1 s is left for the second.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    fromEngine = ConnectWhenListening(EditorPipe::EngineToEditorName, deadline, error);
    if (!fromEngine.IsOpen())
        return false;
    toEngine = ConnectWhenListening(EditorPipe::EditorToEngineName, deadline, error);
    if (!toEngine.IsOpen())
    {
        fromEngine.Close();
        return false;
    }
    return true;
}

bool EditorClient::SendRaw(const std::string& bytes)
{
    int lastError = 0;
    return toEngine.Send(bytes, lastError);
}

bool EditorClient::SendCommand(const std::string& line)
{
    return SendRaw(CommandMessage(line));
}

std::optional<std::string> EditorClient::Receive(int timeoutMs)
{
    const long size = fromEngine.PeekSize(timeoutMs);
    if (size < 0)
        return std::nullopt;
    std::string message;
    int lastError = 0;
    const LinkReceiveStatus status =
        fromEngine.Receive(message, static_cast<std::size_t>(size) + 1, nullptr, 0, lastError);
    if (status != LinkReceiveStatus::Message)
        return std::nullopt;
    return message;
}

std::vector<std::string> EditorClient::ReceiveUntilQuiet(int quietMs)
{
    std::vector<std::string> messages;
    // The quiet time starts afresh with each message, so the total wait has no limit while the
    // engine keeps sending.
    while (auto message = Receive(quietMs))
        messages.push_back(*message);
    return messages;
}

std::optional<std::string> EditorClient::WaitFor(const std::string& prefix, int timeoutMs,
                                                 std::vector<std::string>* skipped)
{
    // One deadline covers the whole search, so skipped messages do not extend it.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (auto message = Receive(MillisecondsLeft(deadline)))
    {
        if (message->compare(0, prefix.size(), prefix) == 0)
            return message;
        if (skipped)
            skipped->push_back(*message);
    }
    return std::nullopt;
}

void EditorClient::Close()
{
    toEngine.Close();
    fromEngine.Close();
}

std::string EditorClient::CommandMessage(const std::string& line)
{
    std::string message;
    if (line.find('#') != std::string::npos)
        message = line;
    else
    {
        std::istringstream words(line);
        std::string word;
        while (words >> word)
            message += word + "#";
    }
    // The empty test comes first because back() needs a character; a blank line thus becomes a
    // lone "$".
    if (message.empty() || message.back() != '$')
        message += "$";
    return message;
}
