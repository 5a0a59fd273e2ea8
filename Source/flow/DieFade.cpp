#include "flow/DieFade.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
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

void DieFade::Init()
{
    Behavior::Init();
    Subscribe({"PlayerDied", "PlayerDiedFast"});
    FindPicture();
    runningFade = nullptr;
    ready = true;
}

void DieFade::Terminate()
{
    StopRunningFade();
    ScreenFade::Terminate();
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

void DieFade::StartFade(const char* name, float alpha, float seconds, void (*done)(GameObject*))
{
    StopRunningFade();
    // Without its picture the fade still keeps its timing, so the player is restarted all the same.
    if (owner)
        runningFade = FadeAlpha(name, alpha, seconds, 0.0f, done);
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
    StartBlackPause(BlackSeconds);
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
