#include "flow/TriggerBehavior.h"

#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"


void TriggerBehavior::Init()
{
    Behavior::Init();
    collision = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
}

void TriggerBehavior::Update(float)
{
    if (collision && collision->FindCollisionWith("Player"))
        Fire();
}

void TriggerBehavior::Fire()
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    EventParams params;
    params["ID"].kind = EventParam::Int;
    params["ID"].intValue = ID;
    params["EventType"].kind = EventParam::Int;
    params["EventType"].intValue = EventType;
    events->SetParams("TriggerActivate", params);
    events->Send("TriggerActivate");
}
