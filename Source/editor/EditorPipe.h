#pragma once

#include "platform/LinkSocket.h"

#include <mutex>
#include <string>

/// One direction of the editor link: the engine's (server) end of a message socket named after its pipe.
class EditorPipe
{
public:
    /// Written by the engine, read by the editor.
    static constexpr const char* EngineToEditorName = "\\\\.\\pipe\\CPP_TO_CS";
    /// Written by the editor, read by the engine.
    static constexpr const char* EditorToEngineName = "\\\\.\\pipe\\CS_TP_CPP";
    /// The longest message the editor may send.
    static constexpr std::size_t MessageCapacity = 2048;

    /// 0: engine to editor; 1: editor to engine.
    explicit EditorPipe(int direction) : direction(direction) {}
    EditorPipe(const EditorPipe&) = delete;
    EditorPipe& operator=(const EditorPipe&) = delete;

    /// Creates the socket of the direction's pipe and blocks until an editor of this user connects (or the wake
    /// signal is raised). False when it failed or was woken; a failure is kept in lastError and reported.
    bool Create(const LinkWakeSignal* wake = nullptr);
    /// Blocks until one message arrives and returns it; empty when the read failed, the message was too long,
    /// the editor left or the wake signal was raised (LastStatus says which).
    std::string Receive(const LinkWakeSignal* wake = nullptr);
    /// Appends "$" and writes the text as one message; a failed write is reported and the message lost.
    void Send(std::string message);
    /// Drops the present editor's connection.
    void Disconnect();
    /// Stops listening and removes the socket file.
    void Close();

    LinkReceiveStatus LastStatus() const { return lastStatus; }
    const std::string& SocketPath() const { return socketPath; }

    /// The errno of the last failed create or connect, 0 when none failed.
    unsigned lastError = 0;
    const int direction;

private:
    const char* PipeName() const { return direction == 0 ? EngineToEditorName : EditorToEngineName; }

    LinkListener listener;
    std::string socketPath;
    /// Guards the connection: sends come from several threads while the receive thread may renew it.
    std::mutex connectionLock;
    LinkConnection connection;
    LinkReceiveStatus lastStatus = LinkReceiveStatus::Message;
};
