// The editor's commands: what each message of the link does on the update thread.
#include "editor/EditorBehavior.h"

#include "core/Conversions.h"

void EditorBehavior::ProcessMessages()
{
    if (reconnected.exchange(false))
        SendLevelName();
    if (Messages.Count() == 0)
        return;
    Messages.Accesible.Wait(-1);
    while (Messages.Count() != 0)
        ExecuteMessage(Messages.Pop());
    Messages.Accesible.Release();
}

void EditorBehavior::ExecuteMessage(const std::string&)
{
}
