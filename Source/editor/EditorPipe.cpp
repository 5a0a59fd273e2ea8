/*
 * Carries one direction of the editor link over a message socket. Create listens, blocks until a
 * client connects and stores the connection that Receive and Send then use. When a client is lost,
 * the receive thread disconnects both pipes and calls Create again on the same objects. Send,
 * Disconnect and the hand-over in Create take connectionLock; Receive does not, so it belongs on
 * the thread that renews the connection.
 */
#include "editor/EditorPipe.h"

#include <cstdio>

namespace
{
/// A send waits at most this long for an editor that does not read, so no engine thread hangs on it.
constexpr int SendTimeoutMs = 5000;
/// Room for an object list of a large level in one message.
constexpr int SendBufferBytes = 4 << 20;
}

bool EditorPipe::Create(const LinkWakeSignal* wake)
{
    lastError = 0;
    Disconnect();
    std::string reason;
    socketPath = EditorLinkSocketPath(PipeName(), reason);
    int error = 0;
    if (socketPath.empty())
    {
        // No system call has failed here, so there is no errno; 1 keeps lastError from reading as
        // success.
        lastError = 1;
        std::printf("Unable to create named pipe w/err 0x%08lx (%s)\n", static_cast<unsigned long>(lastError),
                    reason.c_str());
        return false;
    }
    if (!listener.Listen(socketPath, error))
    {
        lastError = static_cast<unsigned>(error);
        std::printf("Unable to create named pipe w/err 0x%08lx\n", static_cast<unsigned long>(lastError));
        return false;
    }
    std::printf("Editor link %s created at %s\n", PipeName(), socketPath.c_str());
    std::printf("Waiting for the client's connection...\n");
    std::fflush(stdout);
    LinkConnection client = listener.Accept(wake, error);
    // Only one editor at a time: while it is connected, other clients are refused.
    listener.StopListening();
    // A closed client with error 0 is not reported as a failure: the result is false and lastError
    // stays 0.
    if (!client.IsOpen())
    {
        lastError = static_cast<unsigned>(error);
        if (error != 0)
            std::printf("ConnectNamedPipe failed w/err 0x%08lx\n", static_cast<unsigned long>(lastError));
        return false;
    }
    // Only this direction sends. Both limits are set before the connection is shared, so no Send
    // runs without the timeout.
    if (direction == 0)
    {
        client.SetSendBuffer(SendBufferBytes);
        client.SetSendTimeout(SendTimeoutMs);
    }
    {
        // Taken only for the hand-over, so senders are not blocked while Accept waits.
        std::lock_guard<std::mutex> guard(connectionLock);
        connection = std::move(client);
    }
    std::printf("Client connected to %s\n", PipeName());
    std::fflush(stdout);
    return true;
}

std::string EditorPipe::Receive(const LinkWakeSignal* wake)
{
    std::string message;
    int error = 0;
    lastStatus = connection.Receive(message, MessageCapacity, wake, -1, error);
    switch (lastStatus)
    {
    case LinkReceiveStatus::Message:
        // The editor's texts end at a NUL byte, as C strings do.
        if (const std::size_t nul = message.find('\0'); nul != std::string::npos)
            message.resize(nul);
        std::printf("%s\n", message.c_str());
        return message;
    case LinkReceiveStatus::Disconnected:
        std::printf("InstanceThread: client disconnected.\n");
        break;
    case LinkReceiveStatus::TooLong:
    case LinkReceiveStatus::Failed:
        std::printf("InstanceThread ReadFile failed (%s), GLE=%d.\n", LinkErrorText(error).c_str(), error);
        break;
    case LinkReceiveStatus::Woken:
        break;
    }
    std::fflush(stdout);
    return {};
}

void EditorPipe::Send(std::string message)
{
    // "SNAP_5#" goes out as "SNAP_5#$".
    message += "$";
    std::printf("******   %s   ******\n", message.c_str());
    int error = 0;
    bool sent = false;
    {
        // Keeps sends from different threads apart and the connection from being replaced during a
        // write.
        std::lock_guard<std::mutex> guard(connectionLock);
        sent = connection.Send(message, error);
    }
    if (!sent)
        std::printf("InstanceThread WriteFile failed, GLE=%d.\n", error);
}

void EditorPipe::Disconnect()
{
    std::lock_guard<std::mutex> guard(connectionLock);
    connection.Close();
}

void EditorPipe::Close()
{
    Disconnect();
    listener.Close();
}
