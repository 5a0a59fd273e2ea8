#include "editor/EditorBehavior.h"

#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"

#include <string>

namespace
{
EditorBehavior* instance = nullptr;
}

EditorBehavior* EditorBehavior::Get() { return instance; }

EditorBehavior::EditorBehavior()
{
    instance = this;
}

EditorBehavior::~EditorBehavior()
{
    SendExit();
    if (instance == this)
        instance = nullptr;
}

void EditorBehavior::Init()
{
    LevelInfo* level = LevelManager::Get() ? LevelManager::Get()->GetCurrentLevel() : nullptr;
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

void EditorBehavior::SendObjectList()
{
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    std::string list = "OL#";
    for (GameObject* object : factory->LiveObjectsInIdOrder())
        list += std::to_string(object->Id) + "#" + object->Name + "#";
    outgoing.Send(list);
}

void EditorBehavior::Select(int id)
{
    Factory* factory = Factory::Get();
    selected = id != 0 && factory ? factory->FindGameObjectById(id) : nullptr;
}
