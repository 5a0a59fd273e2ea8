/*
 * Pulses a surface's second texture with one endless tween, started by the first Update after
 * Init.
 */
#include "environment/MultiTextureLoopBehavior.h"

#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "tweens/Tween.h"

void MultiTextureLoopBehavior::Init()
{
    Behavior::Init();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    loopTween = nullptr;
    started = false;
}

void MultiTextureLoopBehavior::Update(float)
{
    if (started)
        return;
    // Set even when no surface was found, so the start is tried only once per Init.
    started = true;
    StartLoop();
}

void MultiTextureLoopBehavior::StartLoop()
{
    // Without the two-texture surface there is nothing to pulse.
    if (!renderable)
        return;
    // The ping-pong swings between the value at its start and its target, so this sets the upper
    // end to 1.
    renderable->alphaText2 = 1.0f;
    loopTween = CreateTween(owner);
    loopTween->Name = "RightOpacityLoop";
    loopTween->TweenType = TweenType::ValueTo;
    loopTween->Targets["y"] = &renderable->alphaText2;
    loopTween->Amounts["y"] = 0.4f;
    loopTween->LoopType = LoopType::PingPong;
    loopTween->EaseType = EaseType::QuadInOut;
    loopTween->Duration = 2.0f;
    loopTween->Start();
}
