/*
 * Turns a per-frame hit flag into light animations on a crystal. Update compares this frame's flag
 * with the last one and starts a flash or a dimming on the change. When the flash completes, its
 * callback starts a looping tween that runs until the beam leaves. The tweens drive the same light
 * values, so the opposing ones are removed before a new one starts.
 */
#include "puzzles/CrystalBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "graphics/Light.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "tweens/Tween.h"

namespace
{
// Channels b..h: diffuse y, diffuse z, attenuation z, radius, glow, specular y, specular z.
constexpr float FlashValues[7] = {0.6f, 1.0f, 0.0001f, 5.0f, 1.0f, 0.3f, 0.7f};
constexpr float DimValues[7] = {0.12f, 0.2f, 0.0005f, 0.5f, 0.333333f, 0.05f, 0.1f};
constexpr float LitValues[7] = {0.38f, 0.6f, 0.0001f, 5.0f, 0.66f, 0.27f, 0.63f};
constexpr float FlashSeconds = 0.333333f;
constexpr float LitLoopSeconds = 1.333332f;

// The callback is a plain function without a this pointer, so it finds the crystal through the
// object. It clears the pointer to the finished tween so that LightDown will not remove it again.
void OnCrystalLightUpComplete(GameObject* object)
{
    if (auto* crystal = object ? object->Get<CrystalBehavior>() : nullptr)
    {
        crystal->lightUpTween = nullptr;
        crystal->SettleLit();
    }
}

void OnCrystalLightDownComplete(GameObject* object)
{
    if (auto* crystal = object ? object->Get<CrystalBehavior>() : nullptr)
        crystal->lightDownTween = nullptr;
}
}

void CrystalBehavior::Init()
{
    Behavior::Init();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    light = owner->Children.empty() ? nullptr : owner->Children.front()->Get<Light>();
    hitThisFrame = hitLastFrame = false;
    lightUpTween = lightDownTween = litLoopTween = nullptr;
}

// The flag is consumed here, so it must be set again before each Update while the beam stays. A
// single hit therefore gives LightUp in one frame and LightDown in the next.
void CrystalBehavior::Update(float)
{
    // StartLightTween takes addresses inside the light, so nothing may start without one.
    if (!light)
        return;
    if (hitThisFrame && !hitLastFrame)
        LightUp();
    if (hitLastFrame && !hitThisFrame)
        LightDown();
    hitLastFrame = hitThisFrame;
    hitThisFrame = false;
}

void CrystalBehavior::LightUp()
{
    if (lightDownTween)
        lightDownTween->Remove();
    lightDownTween = nullptr;
    lightUpTween = StartLightTween(FlashValues, LoopType::Once, FlashSeconds, &OnCrystalLightUpComplete);
    lightUpTween->Name = "CrystalLightUp";
    if (auto* audio = owner->Get<AudioCmp>())
        if (Sound* bounce = audio->GetSound("Column_Crystal_Light_Bounce.wav"))
            bounce->Play();
}

// The beam may leave during the flash or during the loop, so both tweens are stopped.
void CrystalBehavior::LightDown()
{
    if (lightUpTween)
        lightUpTween->Remove();
    if (litLoopTween)
        litLoopTween->Remove();
    lightUpTween = litLoopTween = nullptr;
    lightDownTween = StartLightTween(DimValues, LoopType::Once, FlashSeconds, &OnCrystalLightDownComplete);
}

void CrystalBehavior::SettleLit() { litLoopTween = StartLightTween(LitValues, LoopType::PingPong, LitLoopSeconds, nullptr); }

Tween* CrystalBehavior::StartLightTween(const float (&values)[7], int loopType, float duration,
                                        void (*onComplete)(GameObject*))
{
    Tween* tween = CreateTween(owner);
    tween->Name = "CrystalLightDown";
    tween->TweenType = TweenType::ValueTo;
    // The order must match the channel names and the value arrays. Without a renderable the glow
    // entry is null and its channel is skipped, leaving six.
    float* targets[7] = {&light->IntDif.y, &light->IntDif.z, &light->Attenuation.z, &light->Radius,
                         renderable ? &renderable->alphaText2 : nullptr, &light->IntSpec.y, &light->IntSpec.z};
    const char* channels[7] = {"b", "c", "d", "e", "f", "g", "h"};
    for (int i = 0; i < 7; ++i)
        if (targets[i])
        {
            tween->Targets[channels[i]] = targets[i];
            tween->Amounts[channels[i]] = values[i];
        }
    tween->EaseType = EaseType::QuadInOut;
    tween->LoopType = loopType;
    tween->Duration = duration;
    tween->OnComplete = onComplete;
    tween->Start();
    return tween;
}
