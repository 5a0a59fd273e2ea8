/*
 * Turns one activation into two events: a trigger event at once and, after a countdown, the
 * level-transition event with the next area's fog and sun values. SendTriggerActivate arms the
 * point, Update runs the timer while it is armed, and the announcement disarms it, so the point
 * can be used again. LevelTransitionFade receives the second event.
 */
#include "flow/LevelTransitionPointBehavior.h"

#include "core/EventManager.h"
#include "flow/CheckpointBehavior.h"
#include "graphics/RenderableSpecNorm.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

namespace
{
EventParam IntParam(int value)
{
    EventParam param;
    param.kind = EventParam::Int;
    param.intValue = value;
    return param;
}

EventParam FloatParam(float value)
{
    EventParam param;
    param.kind = EventParam::Float;
    param.floatValue = value;
    return param;
}

EventParam VectorParam(const glm::vec3& value)
{
    EventParam param;
    param.kind = EventParam::Vector;
    param.vectorValue[0] = value.x;
    param.vectorValue[1] = value.y;
    param.vectorValue[2] = value.z;
    return param;
}
}

void LevelTransitionPointBehavior::Init()
{
    Behavior::Init();
    auto* transform = owner->Get<Transform>();
    const glm::quat rotation = transform ? transform->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // FacingOf takes x, y, z, w, whereas the glm::quat constructor above takes w first; its (1, 0,
    // 0, 0) is the identity.
    facing = CheckpointBehavior::FacingOf(rotation.x, rotation.y, rotation.z, rotation.w);
    armed = false;
    if (inEditor)
        return;
    if (auto* marker = static_cast<RenderableSpecNorm*>(owner->has("RenderableSpecNorm")))
        marker->Visible = false;
}

void LevelTransitionPointBehavior::SendTriggerActivate()
{
    // Calls during the countdown are ignored, so they neither resend the trigger nor restart the
    // timer.
    if (armed)
        return;
    if (EventManager* events = EventManager::Get())
    {
        // EventType 0 keeps the light-wall cinematic behaviors, which react to 13 only, from
        // starting.
        events->SetParams("TriggerActivate", {{"ID", IntParam(ColumnID)}, {"EventType", IntParam(0)}});
        events->Send("TriggerActivate");
    }
    timer = AnnounceSeconds;
    armed = true;
}

void LevelTransitionPointBehavior::Update(float dt)
{
    if (!armed)
        return;
    timer -= dt;
    if (timer > 0.0f)
        return;
    AnnounceTransition(FogMaxNew, FogMinNew, FogColorNew, SunColorNew, SunDirectionNew);
    timer = AnnounceSeconds;
    armed = false;
}

void LevelTransitionPointBehavior::AnnounceTransition(float fogMax, float fogMin, const glm::vec3& fogColor,
                                                      const glm::vec3& sunColor, const glm::vec3& sunDirection)
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    // Send takes only the event's name, so the parameters must be set first. The keys must match
    // those LevelTransitionFade::OnEvent reads.
    events->SetParams("PlayerLevelTransition", {{"fogMaxNew", FloatParam(fogMax)},
                                                {"fogMinNew", FloatParam(fogMin)},
                                                {"fogColorNew", VectorParam(fogColor)},
                                                {"sunColorNew", VectorParam(sunColor)},
                                                {"sunDirectionNew", VectorParam(sunDirection)}});
    events->Send("PlayerLevelTransition");
}
