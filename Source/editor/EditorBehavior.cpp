#include "editor/EditorBehavior.h"

#include "objects/LevelManager.h"

EditorBehavior* gEditorBehavior = nullptr;

EditorBehavior::EditorBehavior()
{
    gEditorBehavior = this;
}

EditorBehavior::~EditorBehavior()
{
    SendExit();
    if (gEditorBehavior == this)
        gEditorBehavior = nullptr;
}

void EditorBehavior::Init()
{
    LevelInfo* level = gLevelManager ? gLevelManager->currentLevel.load() : nullptr;
    outgoing.Send("LEVEL#" + (level ? level->name : std::string()) + "#");
}

void EditorBehavior::Update()
{
}

void EditorBehavior::SendExit()
{
    if (exitSent)
        return;
    exitSent = true;
    outgoing.Send("Exit");
}
