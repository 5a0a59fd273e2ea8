/*
 * Adds each behaviour to the GameLogicManager in Init and takes it out again in Terminate; with no
 * manager both do nothing more, and inEditor is false.
 */
#include "objects/Behavior.h"

#include "objects/Deserializer.h"
#include "objects/GameLogicManager.h"

void Behavior::Init()
{
    GameLogicManager* manager = GameLogicManager::Get();
    inEditor = manager && manager->IsEditorMode();
    if (manager)
        manager->AddBehavior(this);
}

void Behavior::Terminate()
{
    if (GameLogicManager* manager = GameLogicManager::Get())
        manager->RemoveBehavior(this);
}

void Behavior::Serialize(Deserializer& writer)
{
    writer.BeginElement(GetTypeName());
    writer.EndElement();
}
