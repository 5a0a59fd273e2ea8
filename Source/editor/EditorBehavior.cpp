#include "editor/EditorBehavior.h"

EditorBehavior* EditorBehavior::instance = nullptr;

EditorBehavior::EditorBehavior() { instance = this; }

EditorBehavior::~EditorBehavior()
{
    if (instance == this)
        instance = nullptr;
}

EditorBehavior* EditorBehavior::Get() { return instance; }

void EditorBehavior::SendObjectList() {}

void EditorBehavior::Select(int) {}
