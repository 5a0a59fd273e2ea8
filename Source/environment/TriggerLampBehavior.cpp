/*
 * In each frame where the collision component found at Init reports the player, the two configured
 * numbers go out as "LampMove"; no state is kept between frames.
 */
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
    if (EventManager* events = EventManager::Get())
        events->SendInts("LampMove", {{"Family", Family}, {"PathNum", PathNumber}});
}
