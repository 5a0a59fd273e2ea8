#include "environment/TriggerLampBehavior.h"

#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"

void TriggerLampBehavior::Init()
{
    Behavior::Init();
    collision = owner->Get<CollisionCmp>();
}

void TriggerLampBehavior::Update(float)
{
    if (!collision || !collision->FindCollisionWith("Player"))
        return;
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    EventParams params;
    params["Family"].kind = EventParam::Int;
    params["Family"].intValue = Family;
    params["PathNum"].kind = EventParam::Int;
    params["PathNum"].intValue = PathNumber;
    events->SetParams("LampMove", params);
    events->Send("LampMove");
}
