#include "flow/TriggerBehavior.h"

#include "core/EventManager.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"

#include <cstdio>


void TriggerBehavior::Init()
{
    Behavior::Init();
    collision = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
    playerInside = false;
}

void TriggerBehavior::Update(float)
{
    const bool touched = collision && collision->FindCollisionWith("Player");
    // Once per entry, a line for scripted play-throughs to wait on; the event goes out every frame inside.
    if (touched && !playerInside)
        std::printf("TRIGGER_ENTERED %d %d\n", EventType, ID);
    playerInside = touched;
    if (touched)
        Fire();
}

void TriggerBehavior::Fire()
{
    if (EventManager* events = EventManager::Get())
        events->SendInts("TriggerActivate", {{"ID", ID}, {"EventType", EventType}});
}
