#include "flow/LevelTransitionFade.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "core/VectorHelpers.h"
#include "environment/SkyboxBehavior.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableHUD.h"
#include "objects/Deserializer.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "player/HandBehavior.h"
#include "tweens/Tween.h"

#include <glm/common.hpp>

namespace
{
LevelTransitionFade* FadeOf(GameObject* object)
{
    return object ? object->Get<LevelTransitionFade>() : nullptr;
}

GameObject* Named(const char* name)
{
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectByName(name) : nullptr;
}

glm::vec3 VectorOf(EventParam& param)
{
    return glm::vec3(param.vectorValue[0], param.vectorValue[1], param.vectorValue[2]);
}
}

/// Completion of "LevelTransitionOut": the screen is black.
void OnLevelTransitionOutComplete(GameObject* object)
{
    if (LevelTransitionFade* fade = FadeOf(object))
        fade->ApplyNewAtmosphere();
}

/// Completion of "LevelTransitionIn": the screen is clear.
void OnLevelTransitionInComplete(GameObject* object)
{
    if (LevelTransitionFade* fade = FadeOf(object))
        fade->FinishTransition();
}

LevelTransitionFade::~LevelTransitionFade()
{
    Unsubscribe();
}

void LevelTransitionFade::Init()
{
    Behavior::Init();
    Unsubscribe();
    Subscribe();
    hud = static_cast<RenderableHUD*>(owner->has("RenderableHUD"));
    *Alpha() = 0.0f;
    waiting = false;
    timer = 0.0f;
}

void LevelTransitionFade::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void LevelTransitionFade::Subscribe()
{
    EventManager* events = EventManager::Get();
    if (!events)
        return;
    handler = new EventHandlerType<LevelTransitionFade>(this, &LevelTransitionFade::OnEvent);
    events->Register("PlayerLevelTransition", handler);
}

void LevelTransitionFade::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    if (events && handler && events->HasEvent("PlayerLevelTransition"))
        events->GetEvent("PlayerLevelTransition").Unregister(handler);
    handler = nullptr;
}

float* LevelTransitionFade::Alpha()
{
    return hud ? &hud->alpha : &unseenAlpha;
}

void LevelTransitionFade::OnEvent(const std::string& eventName, EventParams& params)
{
    if (eventName != "PlayerLevelTransition")
        return;
    fogMaxNew = params["fogMaxNew"].floatValue;
    fogMinNew = params["fogMinNew"].floatValue;
    fogColorNew = VectorOf(params["fogColorNew"]);
    sunColorNew = VectorOf(params["sunColorNew"]);
    sunDirectionNew = VectorOf(params["sunDirectionNew"]);
    FadeOut();
}

void LevelTransitionFade::StartFade(const char* name, float* target, float amount, float seconds, float delay,
                                    void (*done)(GameObject*))
{
    Tween* tween = CreateTween(owner);
    tween->Name = name;
    tween->TweenType = TweenType::ValueTo;
    tween->Targets["a"] = target;
    tween->Amounts["a"] = amount;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = seconds;
    tween->Delay = delay;
    if (done)
    {
        tween->OnComplete = done;
        tween->OnCompleteObject = owner;
    }
    tween->Start();
}

void LevelTransitionFade::FadeOut()
{
    if (!owner)
        return;
    StartFade("LevelTransitionOut", Alpha(), 1.0f, FadeSeconds, DarkenDelaySeconds, &OnLevelTransitionOutComplete);
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        StartFade("LevelTransitionOutMaxFog", &graphics->fog.maxFogDistance, ClosedFogDistance, FadeSeconds, 0.0f,
                  nullptr);
        StartFade("LevelTransitionOutMinFog", &graphics->fog.minFogDistance, ClosedFogDistance, FadeSeconds, 0.0f,
                  nullptr);
    }
}

void LevelTransitionFade::ApplyNewAtmosphere()
{
    // Written on the update thread, which the renderer never overlaps: it reads the fog only while the update
    // thread waits for the graphics step.
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        graphics->fog.fogColor = glm::clamp(fogColorNew, glm::vec3(0.0f), glm::vec3(1.0f));
        graphics->fog.sunColor = glm::clamp(sunColorNew, glm::vec3(0.0f), glm::vec3(1.0f));
        graphics->fog.sunDirection = NormalizeVec3(sunDirectionNew);
    }
    if (EventManager* events = EventManager::Get())
        events->Send("RestartPlayerPosition");
    timer = BlackSeconds;
    waiting = true;
}

void LevelTransitionFade::Update(float dt)
{
    if (!waiting)
        return;
    if (timer > 0.0f)
        timer -= dt;
    if (timer > 0.0f)
        return;
    // The screen stays black while the new area's textures and meshes still go up to the GPU.
    GraphicsManager* graphics = GraphicsManager::Get();
    if (graphics && graphics->AreTasksPending())
        return;
    FadeIn();
}

void LevelTransitionFade::FadeIn()
{
    if (owner)
    {
        StartFade("LevelTransitionIn", Alpha(), 0.0f, FadeSeconds, 0.0f, &OnLevelTransitionInComplete);
        if (GraphicsManager* graphics = GraphicsManager::Get())
        {
            StartFade("LevelTransitionInMaxFog", &graphics->fog.maxFogDistance, fogMaxNew, FogOpenSeconds, 0.0f,
                      nullptr);
            StartFade("LevelTransitionInMinFog", &graphics->fog.minFogDistance, fogMinNew, FogOpenSeconds, 0.0f,
                      nullptr);
        }
    }
    waiting = false;
}

void LevelTransitionFade::FinishTransition()
{
    if (GameObject* skybox = Named("Skybox"))
        if (auto* director = skybox->Get<SkyboxBehavior>())
            director->FadeOutAll(false);
    if (GameObject* palma = Named("Palma"))
        if (auto* hand = palma->Get<HandBehavior>())
        {
            hand->GoIdle(0.3f);
            hand->hidden = false;
        }
}

void LevelTransitionFade::Serialize(Deserializer& writer)
{
    writer.BeginElement(TypeName);
    writer.EndElement();
}
