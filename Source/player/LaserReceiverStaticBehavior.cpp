/*
 * Turns beam hits into on and off edges. OnBeamHit raises a flag between updates, and Update
 * compares it with the previous frame's to call OnActivated or OnDeactivated once per change.
 * Those set glow, particles and the door trigger, so a door's progress bars move one step per edge
 * and not one per frame.
 */
#include "player/LaserReceiverStaticBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/EventManager.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleSystem.h"
#include "player/LaserDoorBehavior.h"
#include "tweens/Tween.h"

#include <glm/geometric.hpp>

void LaserReceiverStaticBehavior::Init()
{
    Behavior::Init();
    transform = owner->Get<Transform>();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    particleSystem = dynamic_cast<ParticleSystem*>(owner->has("ParticleSystem"));
    hitThisFrame = hitLastFrame = false;
    opacityLoopTween = nullptr;
}

void LaserReceiverStaticBehavior::OnBeamHit(const glm::vec3& point)
{
    if (!transform)
        return;
    // Small receivers (scale z about 5) catch only beams near their centre.
    const float scaleZ = transform->scale.z;
    // A hit 7 units from the centre counts at scale z 10 but not at scale z 5, where the radius is
    // 5. The range around 5 allows for inexact level values.
    const float radius = (scaleZ > 4.95f && scaleZ < 5.1f) ? 5.0f : 10.0f;
    if (glm::distance(transform->position, point) < radius)
        hitThisFrame = true;
}

// For hits in frames 2 and 3, activation comes in frame 2 and deactivation in frame 4. Clearing
// the flag last makes each frame need a new hit.
void LaserReceiverStaticBehavior::Update(float)
{
    if (hitThisFrame && !hitLastFrame)
        OnActivated();
    if (hitLastFrame && !hitThisFrame)
        OnDeactivated();
    hitLastFrame = hitThisFrame;
    hitThisFrame = false;
}

void LaserReceiverStaticBehavior::OnActivated()
{
    if (renderable)
    {
        renderable->alphaText2 = 0.5f;
        renderable->alphaText3 = 0.0f;
        StartAlphaTween("LRSOpacityLoop", &renderable->alphaText2, 1.0f, 0.6f, LoopType::PingPong);
        StartAlphaTween("LRSOpacityBegin", &renderable->alphaText3, 1.0f, 0.3f, LoopType::Once);
    }
    // The edges alternate, so this toggle is paired with the one in OnDeactivated; an extra call
    // to either would invert the emission from then on.
    if (particleSystem)
        ParticleSystem::ToggleEmission(*particleSystem);
    const char* soundName = ID == 1   ? "LRS_activation_01.mp3"
                            : ID == 2 ? "LRS_activation_02.mp3"
                            : ID == 3 ? "LRS_activation_03.mp3"
                                      : "LRS_activation_generic.mp3";
    if (auto* audio = owner->Get<AudioCmp>())
        if (Sound* sound = audio->GetSound(soundName))
            sound->Play();
    SwitchDoorTrigger(true);
    if (ID == HexagonID)
        SendHexagonEvent();
}

void LaserReceiverStaticBehavior::OnDeactivated()
{
    if (renderable)
    {
        renderable->alphaText2 = 0.0f;
        StartAlphaTween("LRSOpacityEnd", &renderable->alphaText3, 0.0f, 0.3f, LoopType::Once);
    }
    if (particleSystem)
        ParticleSystem::ToggleEmission(*particleSystem);
    // The ping-pong tween has to be removed by hand, or it would go on driving alphaText2 after
    // the glow was set to 0.
    if (opacityLoopTween)
        opacityLoopTween->Remove();
    opacityLoopTween = nullptr;
    SwitchDoorTrigger(false);
}

void LaserReceiverStaticBehavior::StartAlphaTween(const char* name, float* target, float amount, float duration,
                                                  int loopType)
{
    Tween* tween = CreateTween(owner);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    tween->Targets["y"] = target;
    tween->Amounts["y"] = amount;
    tween->Duration = duration;
    tween->EaseType = EaseType::QuadInOut;
    tween->LoopType = loopType;
    tween->Start();
    // Just the looping tween is remembered, since it is the one OnDeactivated must stop.
    if (loopType == LoopType::PingPong)
        opacityLoopTween = tween;
}

void LaserReceiverStaticBehavior::SwitchDoorTrigger(bool on)
{
    if (LaserDoorBehavior* door = LaserDoorBehavior::FindByTriggerID(ID))
        LaserDoorBehavior::SetTriggerState(door, ID, on);
}

void LaserReceiverStaticBehavior::SendHexagonEvent()
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    EventParams params;
    params["ID"].intValue = HexagonID;
    params["EventType"].intValue = 13;
    events->SetParams("TriggerActivate", params);
    events->Send("TriggerActivate");
}
