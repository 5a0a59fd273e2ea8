// The in-engine editing tools, run once per frame on the update thread.
#include "editor/EditorBehavior.h"

void EditorBehavior::Update()
{
    ProcessMessages();
}
