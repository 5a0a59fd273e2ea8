#pragma once

#include <atomic>

class EditorPipe;
class LinkWakeSignal;
class MessageQueue;

/// What the receive thread works with.
struct EditorReceiveArgs
{
    EditorPipe* inPipe = nullptr;
    /// Renewed beside the in pipe when an editor connects again.
    EditorPipe* outPipe = nullptr;
    MessageQueue* queue = nullptr;
    /// Raised at quit: the thread returns from any wait.
    const LinkWakeSignal* stop = nullptr;
    /// Set each time a new editor has connected both pipes, for the update thread to greet it.
    std::atomic<bool>* reconnected = nullptr;
};

/// Queues every message of the in pipe. When the editor leaves, it stops reading the dead link and waits for an
/// editor to connect both pipes again (in the same order as at the start); it returns when stop is raised.
void EditorReceiveThreadProc(EditorReceiveArgs args);
