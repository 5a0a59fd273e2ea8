#include "flow/DieFade.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/RenderableHUD.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"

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
    waiting = false;
    ready = true;
}

void DieFade::Terminate()
{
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

void DieFade::StopRunningFade()
{
}

void DieFade::FadeOut(bool fast)
{
    StopRunningFade();
    // A death during the black pause or the fade-in starts over: the pending fade-in must not run.
    waiting = false;
    (void)fast;
    ready = false;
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
    StopRunningFade();
    waiting = false;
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
