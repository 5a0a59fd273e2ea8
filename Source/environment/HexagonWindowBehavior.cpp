/*
 * Reveals a hidden window once its trigger event arrives, then keeps its opacity moving. Init
 * hides the second texture and subscribes, OnTriggerActivate accepts the first matching event, and
 * StartFade runs a one-shot tween whose completion callback calls ContinueFade for the endless
 * part. Both tweens write straight into renderable->alphaText2.
 */
#include "environment/HexagonWindowBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/GameObject.h"
#include "tweens/Tween.h"

namespace
{
void OnIncreaseOpLWComplete(GameObject* window)
{
    if (auto* self = window ? window->Get<HexagonWindowBehavior>() : nullptr)
        self->ContinueFade();
}
}

void HexagonWindowBehavior::Init()
{
    Behavior::Init();
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    if (renderable)
        renderable->alphaText2 = 0.0f;
    fadeTween = nullptr;
    triggered = false;
    // A handler left from an earlier Init is removed first, so one event does not reach this
    // window twice.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        triggerHandler = new EventHandlerType<HexagonWindowBehavior>(this, &HexagonWindowBehavior::OnTriggerActivate);
        events->Register("TriggerActivate", triggerHandler);
    }
}

void HexagonWindowBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    if (triggerHandler && events && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(triggerHandler);
    triggerHandler = nullptr;
}

void HexagonWindowBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void HexagonWindowBehavior::OnTriggerActivate(const std::string&, EventParams& params)
{
    // The flag stays set until the next Init, so repeated hits do not restart the fade from 0.
    if (params["EventType"].intValue != WindowEventType || triggered)
        return;
    triggered = true;
    StartFade();
}

// Callers check renderable first, because the tween takes the address of its alphaText2.
Tween* HexagonWindowBehavior::AlphaTween(float to, int loopType, float duration)
{
    Tween* tween = CreateTween(owner);
    tween->Name = "IncreaseOpLW";
    tween->TweenType = TweenType::ValueTo;
    tween->Targets["y"] = &renderable->alphaText2;
    tween->Amounts["y"] = to;
    tween->LoopType = loopType;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = duration;
    return tween;
}

void HexagonWindowBehavior::StartFade()
{
    if (!renderable)
        return;
    renderable->alphaText2 = 0.0f;
    fadeTween = AlphaTween(1.0f, LoopType::Once, 2.0f);
    fadeTween->OnComplete = &OnIncreaseOpLWComplete;
    fadeTween->Start();
}

void HexagonWindowBehavior::ContinueFade()
{
    if (!renderable)
        return;
    // The first tween ended on 1, so this one swings between 1 and 0.6.
    fadeTween = AlphaTween(0.6f, LoopType::PingPong, 1.0f);
    fadeTween->Start();
}
