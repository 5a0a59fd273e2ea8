#include "puzzles/WardroveColumnBehavior.h"

#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"

#include <iostream>

void WardroveColumnBehavior::Init()
{
    Behavior::Init();
    if (owner && !inEditor)
        owner->Name = "ColumnW";
    activated = false;
}

void WardroveColumnBehavior::Activate()
{
    if (activated)
        return;
    activated = true;
    if (ColumnBehavior* column = owner ? owner->Get<ColumnBehavior>() : nullptr)
        column->Grow(0.0f);
    Send(ID);
}

void WardroveColumnBehavior::OnRaiseCompleted()
{
    // Counted once: the wardrobe and its door count every activation, so a column moved up and down by
    // other means must not count again.
    if (activated)
        return;
    activated = true;
    std::cout << ID << std::endl;
    Send(ID);
}

void WardroveColumnBehavior::Send(int id)
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    EventParams params;
    params["ID"].kind = EventParam::Int;
    params["ID"].intValue = id;
    events->SetParams(EventName, params);
    events->Send(EventName);
}
