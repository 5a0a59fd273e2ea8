#include "flow/DieFade.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/RenderableHUD.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "tweens/Tween.h"

namespace
{
DieFade* FadeOf(GameObject* object)
{
    return object ? static_cast<DieFade*>(object->has(DieFade::TypeName)) : nullptr;
}
}

/// Completion of "DieFadeOut": the screen is black.
void OnDieFadeOutComplete(GameObject* object)
{
    if (DieFade* fade = FadeOf(object))
    {
        fade->runningFade = nullptr;
        fade->FadeOutFinished();
    }
}

/// Completion of "DieFadeIn": the screen is clear again.
void OnDieFadeInComplete(GameObject* object)
{
    if (DieFade* fade = FadeOf(object))
    {
        fade->runningFade = nullptr;
        fade->FadeInFinished();
    }
}

DieFade::~DieFade()
{
    Unsubscribe();
}

void DieFade::Init()
{
    Behavior::Init();
    Subscribe();
    hud = owner ? static_cast<RenderableHUD*>(owner->has("RenderableHUD")) : nullptr;
    if (hud)
        hud->alpha = 0.0f;
    runningFade = nullptr;
    waiting = false;
    timer = 0.0f;
    ready = true;
}

void DieFade::Terminate()
{
    StopRunningFade();
    Unsubscribe();
    Behavior::Terminate();
}

void DieFade::Subscribe()
{
    EventManager* events = EventManager::Get();
    if (!events || diedHandler)
        return;
    diedHandler = new EventHandlerType<DieFade>(this, &DieFade::OnEvent);
    events->Register("PlayerDied", diedHandler);
    diedFastHandler = new EventHandlerType<DieFade>(this, &DieFade::OnEvent);
    events->Register("PlayerDiedFast", diedFastHandler);
}

void DieFade::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    if (events && diedHandler && events->HasEvent("PlayerDied"))
        events->GetEvent("PlayerDied").Unregister(diedHandler);
    if (events && diedFastHandler && events->HasEvent("PlayerDiedFast"))
        events->GetEvent("PlayerDiedFast").Unregister(diedFastHandler);
    diedHandler = diedFastHandler = nullptr;
}

void DieFade::OnEvent(const std::string& eventName, EventParams&)
{
    OnPlayerDied(eventName);
}

void DieFade::OnPlayerDied(const std::string& eventName)
{
    if (eventName == "PlayerDied")
        FadeOut(false);
    else if (eventName == "PlayerDiedFast")
        FadeOut(true);
}

float* DieFade::Alpha()
{
    // Without its picture the fade still keeps its timing, so the player is restarted all the same.
    return hud ? &hud->alpha : &unseenAlpha;
}

void DieFade::StartFade(const char* name, float alpha, float seconds, void (*done)(GameObject*))
{
    StopRunningFade();
    if (!owner)
        return;
    Tween* tween = CreateTween(owner);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    tween->Amounts["a"] = alpha;
    tween->Targets["a"] = Alpha();
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = seconds;
    tween->OnComplete = done;
    tween->OnCompleteObject = owner;
    tween->Start();
    runningFade = tween;
}

void DieFade::StopRunningFade()
{
    // Only the newest fade may finish: an older one would restart the player twice or end readiness early.
    if (runningFade)
        runningFade->Remove();
    runningFade = nullptr;
}

void DieFade::FadeOut(bool fast)
{
    ready = false;
    // A death during the black pause or the fade-in starts over: the pending fade-in must not run.
    waiting = false;
    StartFade("DieFadeOut", 1.0f, fast ? FastFadeSeconds : FadeSeconds, &OnDieFadeOutComplete);
}

void DieFade::FadeOutFinished()
{
    if (EventManager* events = EventManager::Get())
        events->Send("RestartPlayerPosition");
    timer = BlackSeconds;
    waiting = true;
}

void DieFade::Update(float dt)
{
    if (!waiting || timer <= 0.0f)
        return;
    timer -= dt;
    if (timer <= 0.0f)
        FadeIn();
}

void DieFade::FadeIn()
{
    waiting = false;
    StartFade("DieFadeIn", 0.0f, FadeSeconds, &OnDieFadeInComplete);
}

void DieFade::FadeInFinished()
{
    ready = true;
}

void DieFade::Serialize(Deserializer& writer)
{
    writer.BeginElement(TypeName);
    writer.EndElement();
}
