/*
 * Watches for the player entering the zone and then tweens the renderer's shared fog and sun
 * settings to the zone's values. Update compares this frame's contact with the previous frame's to
 * catch the entry; leaving the zone starts nothing. The running tween is remembered so that a new
 * entry can remove it, and its completion callback forgets it.
 */
#include "environment/FogInterpolateBehavior.h"

#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"
#include "physics/CollisionCmp.h"
#include "tweens/Tween.h"

void FogInterpolateBehavior::Init()
{
    Behavior::Init();
    collision = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
    lastTween = nullptr;
    playerInside = false;
}

void FogInterpolateBehavior::Update(float)
{
    const bool inside = collision && collision->FindCollisionWith("Player");
    // One change per entry: restarting it every frame would pile up a tween a frame while the player stays.
    if (inside && !playerInside)
        StartFogTween();
    playerInside = inside;
}

void FogInterpolateBehavior::StartFogTween()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    // The entry is used up even so, since Update marks the player as inside either way.
    if (!graphics)
        return;
    if (lastTween)
        lastTween->Remove();
    FogSettings& fog = graphics->fog;
    Tween* tween = CreateTween(owner);
    tween->Name = "FogInterpolation";
    tween->TweenType = TweenType::ValueTo;
    const struct
    {
        const char* channel;
        float* field;
        float amount;
    } channels[] = {
        {"cx", &fog.fogColor.x, color.x},        {"cy", &fog.fogColor.y, color.y},
        {"cz", &fog.fogColor.z, color.z},        {"sCx", &fog.sunColor.x, sunColor.x},
        {"sCy", &fog.sunColor.y, sunColor.y},    {"sCz", &fog.sunColor.z, sunColor.z},
        {"sDx", &fog.sunDirection.x, sunDir.x},  {"sDy", &fog.sunDirection.y, sunDir.y},
        {"sDz", &fog.sunDirection.z, sunDir.z},  {"maxD", &fog.maxFogDistance, maxDist},
        {"minD", &fog.minFogDistance, minDist},
    };
    // Each channel pairs a pointer into the live fog settings with its goal under one name, so a
    // single tween changes all eleven values together.
    for (const auto& channel : channels)
    {
        tween->Targets[channel.channel] = channel.field;
        tween->Amounts[channel.channel] = channel.amount;
    }
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::Linear;
    tween->Duration = duration;
    tween->OnComplete = &FogInterpolateBehavior::OnFogInterpolationComplete;
    tween->Start();
    lastTween = tween;
}

void FogInterpolateBehavior::OnFogInterpolationComplete(GameObject* zone)
{
    if (auto* self = zone ? zone->Get<FogInterpolateBehavior>() : nullptr)
        self->lastTween = nullptr;
}
