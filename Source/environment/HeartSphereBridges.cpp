// The bridge and elevator registry of the heart sphere and its four bridge chains: each step fades one
// bridge over 0.5 s and the fade's completion runs the next step.
#include "environment/HeartSphereBehavior.h"

#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "tweens/Tween.h"
#include <cstdio>

namespace
{
constexpr float FadeSeconds = 0.5f;
constexpr float PulseSeconds = 1.5f;
constexpr float ShownAlpha2 = 0.6f;
constexpr float ShownAlpha3 = 1.0f;
// Added to the shown 0.6 this peaks at 0.9, so the pulse stays below full opacity.
constexpr float PulseAmount = 0.3f;

HeartSphereBehavior* SphereOf(GameObject* object)
{
    return object ? object->Get<HeartSphereBehavior>() : nullptr;
}
}

void OnBridgeShown(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->ShowBridges();
}

void OnBridgeHidden(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->HideBridges();
}

void OnOuterBridgeHidden(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->HideOuterBridges();
}

void OnLastBridgeShown(GameObject* sphere)
{
    if (HeartSphereBehavior* self = SphereOf(sphere))
        self->ShowLastBridges();
}

// Stores the piece and its components by number, and a later piece with the same number replaces
// the earlier one. The chains and the ride use these slots, so pieces have to register before they
// run. The sphere argument is not used.
void HeartSphereBehavior::RegisterBridgePart(GameObject* bridge, HeartSphereBehavior*, int part)
{
    if (part < 0 || part >= BridgeCount || !bridge)
        return;
    bridges[part] = bridge;
    bridgeRenderables[part] = bridge->Get<RenderableSpecNormMultiTex>();
    bridgeTransforms[part] = bridge->Get<Transform>();
}

void HeartSphereBehavior::RegisterElevatorPart(int part, HeartSphereBehavior*, GameObject* partObject)
{
    if (part < 0 || part >= ElevatorPartCount || !partObject)
        return;
    elevatorParts[part] = partObject;
    elevatorTransforms[part] = partObject->Get<Transform>();
}

// A null piece or one without a CollisionCmp is passed over silently, so callers need not check
// their slots.
void HeartSphereBehavior::SetPieceSolid(GameObject* piece, bool solid)
{
    if (auto* collision = piece ? piece->Get<CollisionCmp>() : nullptr)
        collision->ResolveCollision = solid;
}

void HeartSphereBehavior::SetElevatorSolid(bool solid)
{
    for (GameObject* part : elevatorParts)
        SetPieceSolid(part, solid);
}

// The number indexes the arrays unchecked, so it has to be 0 to 10. On false no tween exists and
// the callback will not run, which would stall the chain if the caller did not go on itself.
bool HeartSphereBehavior::FadeBridge(int k, float alpha2, float alpha3, void (*done)(GameObject*))
{
    RenderableSpecNormMultiTex* renderable = bridgeRenderables[k];
    if (!renderable || !owner)
    {
        Report("bridge " + std::to_string(k) + " is missing (a HexagonBridgeBehavior with a RenderableSpecNormMultiTex)");
        return false;
    }
    Tween* tween = CreateTween(owner);
    tween->Name = "Bridge" + std::to_string(k);
    tween->TweenType = TweenType::ValueTo;
    // One tween drives both alphas, so they finish together and the callback comes once per
    // bridge.
    tween->Targets["y"] = &renderable->alphaText2;
    tween->Amounts["y"] = alpha2;
    tween->Targets["z"] = &renderable->alphaText3;
    tween->Amounts["z"] = alpha3;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::Linear;
    tween->Duration = FadeSeconds;
    tween->OnComplete = done;
    tween->OnCompleteObject = owner;
    tween->Start();
    bridgeTweens[k] = tween;
    return true;
}

// Used before a hiding fade as well, because pulse and fade both write alphaText2 and an endless
// pulse would bring a hidden bridge back.
void HeartSphereBehavior::RemovePulse(int k)
{
    if (bridgeEffectTweens[k])
        bridgeEffectTweens[k]->Remove();
    bridgeEffectTweens[k] = nullptr;
}

void HeartSphereBehavior::PulseBridge(int k)
{
    RenderableSpecNormMultiTex* renderable = bridgeRenderables[k];
    if (!renderable || !owner)
        return;
    // One pulse per bridge: a second one would write over the first for ever.
    RemovePulse(k);
    Tween* tween = CreateTween(owner);
    tween->Name = "Bridge" + std::to_string(k) + "Effect";
    tween->TweenType = TweenType::ValueBy;
    tween->Targets["f2"] = &renderable->alphaText2;
    tween->Amounts["f2"] = PulseAmount;
    tween->LoopType = LoopType::PingPong;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = PulseSeconds;
    tween->Start();
    bridgeEffectTweens[k] = tween;
}

void HeartSphereBehavior::EnableBridgeCollision()
{
    if (showBridgeStep >= 0 && showBridgeStep <= 7)
        SetBridgeSolid(showBridgeStep, true);
}

// Step s makes bridge s solid and fades it in, while bridge s - 1, now fully shown, starts to
// pulse. Steps 0 to 7 take about 4 s in all, and step 8 just starts the last pulse.
void HeartSphereBehavior::ShowBridges()
{
    const int s = showBridgeStep;
    if (s >= 1 && s <= 8)
        bridgeTweens[s - 1] = nullptr;   // its fade has just completed
    // Reads the counter itself, so it has to run before the increment. The bridge carries the
    // player from the start of its fade.
    EnableBridgeCollision();
    // Counted up before the fade, because a missing bridge calls this method again at once and
    // that call needs the next step.
    ++showBridgeStep;
    if (s >= 1 && s <= 8)
        PulseBridge(s - 1);
    // A missing bridge has no fade to wait for: the chain goes straight on.
    if (s >= 0 && s <= 7 && !FadeBridge(s, ShownAlpha2, ShownAlpha3, &OnBridgeShown))
        ShowBridges();
}

// Steps 7 to 1 each fade one bridge out, and step 0 starts the ride. Bridge 0 is left visible
// because it is the platform.
void HeartSphereBehavior::HideBridges()
{
    const int s = bridgeStep;
    if (s >= 0 && s <= 6)
        bridgeTweens[s + 1] = nullptr;
    --bridgeStep;
    if (s >= 1 && s <= 7)
    {
        RemovePulse(s);
        if (!FadeBridge(s, 0.0f, 0.0f, &OnBridgeHidden))
            HideBridges();
    }
    else if (s == 0)
    {
        // The bobbing and the ride would both write the sphere's height, so the bobbing ends
        // before the ride is measured and started.
        if (idleTween)
            idleTween->Remove();
        idleTween = nullptr;
        riding = true;
        StartElevatorUp();
    }
}

// Counts down from 10: bridges 10, 9 and 8 turn solid and fade in, each pulsing once its fade is
// over. Step 7 has no fade and just closes the chain.
void HeartSphereBehavior::ShowLastBridges()
{
    const int s = lastBridgeStep;
    if (s >= 7 && s <= 9)
        bridgeTweens[s + 1] = nullptr;
    // A progress line for the end-to-end run: the way on to the summit is whole.
    if (s == 7)
        std::printf("LAST_BRIDGES_SHOWN\n");
    EnableLastBridgeCollision();
    --lastBridgeStep;
    // Comes after bridge 10 has turned solid, so the elevator parts are not released before the
    // first bridge onward can be stood on.
    if (s == 10)
        SetElevatorSolid(false);
    if (s >= 7 && s <= 9)
        PulseBridge(s + 1);
    if (s >= 8 && s <= 10 && !FadeBridge(s, ShownAlpha2, ShownAlpha3, &OnLastBridgeShown))
        ShowLastBridges();
}

void HeartSphereBehavior::EnableLastBridgeCollision()
{
    if (lastBridgeStep >= 8 && lastBridgeStep <= 10)
        SetBridgeSolid(lastBridgeStep, true);
}

void HeartSphereBehavior::HideOuterBridges()
{
    // The outer bridges fade in the order 0, 10, 9, 8; each loses its collision once its fade is over.
    const int s = bridgeStep;
    // Step 10 follows bridge 0, since step 11 stands for that one; step 9 follows bridge 10, step
    // 8 bridge 9 and step 7 bridge 8.
    auto fadedBefore = [](int step) { return step == 10 ? 0 : step + 1; };
    if (s >= 7 && s <= 10)
    {
        const int previous = fadedBefore(s);
        bridgeTweens[previous] = nullptr;
        SetBridgeSolid(previous, false);
    }
    // Step 7 clears up after bridge 8 and fades nothing, so the chain ends there after about 2 s.
    --bridgeStep;
    if (s >= 8 && s <= 11)
    {
        const int bridge = s == 11 ? 0 : s;
        RemovePulse(bridge);
        if (!FadeBridge(bridge, 0.0f, 0.0f, &OnOuterBridgeHidden))
            HideOuterBridges();
    }
}
