/*
 * Counts "WardroveActivate" events, lights one pair of the owner's child panels for each, and
 * starts the heart ending after a delay. An event starts the flash of its pair and queues the
 * pair's number; the completion callback finds this behavior again through the owner, and
 * OpacityLoop takes the oldest number to start the pulse. Separately, the fourth event sets
 * started, which lets Update count up to Delay and hand over once.
 */
#include "puzzles/WardroveBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "environment/HeartSphereBehavior.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnLog.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "tweens/Tween.h"

#include <vector>
#include <cstdio>

namespace
{
constexpr float FlashSeconds = 1.0f;
constexpr float FlashAlpha = 1.0f;
constexpr float PulseLowAlpha = 0.6f;
constexpr float BrightenPerActivation = 0.2f;
}

void OnWardroveFlashComplete(GameObject* object)
{
    if (auto* wardrobe = object ? object->Get<WardroveBehavior>() : nullptr)
        wardrobe->OpacityLoop();
}

void WardroveBehavior::Init()
{
    Behavior::Init();
    Delay = 6.0f;
    renderable = owner ? owner->Get<RenderableSpecNormMultiTex>() : nullptr;
    if (!renderable)
        ColumnLog::Once("the wardrobe needs a RenderableSpecNormMultiTex on its own object");
    timer = 0.0f;
    started = done = false;
    activationCount = 0;
    flashingPairs.clear();
    // Drops the subscription of an earlier Init; with two handlers registered, each event would
    // count twice.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<WardroveBehavior>(this, &WardroveBehavior::OnWardroveActivate);
        events->Register(WardroveColumnBehavior::EventName, handler);
    }
}

void WardroveBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (handler)
        if (EventManager* events = EventManager::Get())
            events->GetEvent(WardroveColumnBehavior::EventName).Unregister(handler);
    handler = nullptr;
}

void WardroveBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void WardroveBehavior::OnWardroveActivate(const std::string&, EventParams&)
{
    ++activationCount;
    // A progress line for the end-to-end run, which watches the wardrobe from outside.
    std::printf("WARDROBE_ACTIVATION %d\n", activationCount);
    OpacityFlash();
    if (renderable)
        renderable->alphaText2 += BrightenPerActivation;
    // Later activations still brighten the sphere, but they neither reset the timer nor start a
    // second countdown.
    if (activationCount == ActivationsToEnd)
        started = true;
}

bool WardroveBehavior::StartPairTweens(int pair, float alpha, int loopType)
{
    if (!owner || pair < 1)
        return false;
    std::vector<Tween*> made;
    // Pairs count from 1 and children from 0: pair 1 takes children 0 and 1, pair 4 takes children
    // 6 and 7.
    for (std::size_t index : {std::size_t(2 * pair - 2), std::size_t(2 * pair - 1)})
    {
        // Activations beyond the panels the wardrobe has light nothing.
        GameObject* panel = index < owner->Children.size() ? owner->Children[index] : nullptr;
        auto* panelRenderable = panel ? panel->Get<RenderableSpecNormMultiTex>() : nullptr;
        if (!panelRenderable)
            continue;
        Tween* tween = CreateTween(owner);
        tween->Name = FlashTweenName;
        tween->TweenType = TweenType::ValueTo;
        // The tween is given the address of the panel's own alpha, so the renderable has to
        // outlive the tween, which is created on the wardrobe's object.
        tween->Targets["y"] = &panelRenderable->alphaText2;
        tween->Amounts["y"] = alpha;
        tween->LoopType = loopType;
        tween->EaseType = EaseType::QuadInOut;
        tween->Duration = FlashSeconds;
        made.push_back(tween);
    }
    if (made.empty())
        return false;
    // Only one tween of the pair carries the callback, because each completion removes one entry
    // from flashingPairs. It is set before any tween starts.
    made.back()->OnComplete = &OnWardroveFlashComplete;
    made.back()->OnCompleteObject = owner;
    for (Tween* tween : made)
        tween->Start();
    return true;
}

void WardroveBehavior::OpacityFlash()
{
    // A pair without a usable panel is not queued: no completion would ever remove it, and each
    // later flash would then pulse the pair before its own.
    if (StartPairTweens(activationCount, FlashAlpha, LoopType::Once))
        flashingPairs.push_back(activationCount);
}

void WardroveBehavior::OpacityLoop()
{
    // Flashes all last as long, so they finish in the order they began.
    if (flashingPairs.empty())
        return;
    const int pair = flashingPairs.front();
    flashingPairs.pop_front();
    StartPairTweens(pair, PulseLowAlpha, LoopType::PingPong);
}

void WardroveBehavior::Update(float dt)
{
    if (done || !started)
        return;
    timer += dt;
    if (timer < Delay)
        return;
    StartHeartEnding();
    done = true;
}

void WardroveBehavior::StartHeartEnding()
{
    if (auto* heart = owner ? owner->Get<HeartSphereBehavior>() : nullptr)
        heart->StartEnding();
    else
        ColumnLog::Once("the wardrobe needs a HeartSphereBehavior on its own object");
}
