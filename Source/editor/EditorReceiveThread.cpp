#include "editor/EditorReceiveThread.h"

#include "editor/EditorPipe.h"
#include "editor/MessageQueue.h"

#include <cstdio>

namespace
{
void Queue(MessageQueue& queue, const std::string& message)
{
    queue.Accesible.Wait(-1);
    queue.Push(message);
    queue.Accesible.Release();
}

/// True when a new editor has connected both pipes; false when stopped or the pipes cannot be made again.
bool AwaitNewEditor(const EditorReceiveArgs& args)
{
    args.inPipe->Disconnect();
    args.outPipe->Disconnect();
    std::printf("Waiting for an editor to connect again...\n");
    if (!args.outPipe->Create(args.stop) || !args.inPipe->Create(args.stop))
        return false;
    if (args.reconnected)
        args.reconnected->store(true);
    return true;
}
}

void EditorReceiveThreadProc(EditorReceiveArgs args)
{
    std::printf("Receive Thread Created\n");
    for (;;)
    {
        const std::string message = args.inPipe->Receive(args.stop);
        const LinkReceiveStatus status = args.inPipe->LastStatus();
        if (status == LinkReceiveStatus::Woken)
            return;
        // Empty messages (failed reads, a refused over-long message) are queued too; they do nothing when run.
        Queue(*args.queue, message);
        if (status == LinkReceiveStatus::Disconnected || status == LinkReceiveStatus::Failed)
            if (!AwaitNewEditor(args))
                return;
    }
}
