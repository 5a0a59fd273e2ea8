/*
 * Runs a one-shot chain of tweens on one light and on the global sun and fog settings. The trigger
 * event starts the light tween, the first sun tween and a sound together. From there each sun
 * tween's completion callback looks the director up on the object it receives and starts the next
 * step, so control passes through the free functions and not through an update. The last callback
 * receives the player object instead and hands control to it. A step that finds no GraphicsManager
 * creates no tween, and the chain ends there.
 */
#include "flow/LWCinematicBehavior.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/Event.h"
#include "core/EventHandler.h"
#include "core/EventManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "player/PlayerBehavior.h"
#include "tweens/Tween.h"

namespace
{
LWCinematicBehavior* DirectorOf(GameObject* object) { return object ? object->Get<LWCinematicBehavior>() : nullptr; }

GameObject* Named(const char* name)
{
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectByName(name) : nullptr;
}

// Ties one float to its end value under a shared key. The tween is handed the raw address, so the
// float must outlive the tween, and each value within one tween needs a key of its own.
void Bind(Tween* tween, const char* key, float* target, float value)
{
    tween->Targets[key] = target;
    tween->Amounts[key] = value;
}

// Takes three characters, one per colour component: with "adc", 'a' drives red, 'd' green and 'c'
// blue.
void BindColour(Tween* tween, const char* keys, glm::vec3& colour, const glm::vec3& value)
{
    for (int i = 0; i < 3; ++i)
        Bind(tween, std::string(1, keys[i]).c_str(), &colour[i], value[i]);
}
}

void OnLWSunBrightenComplete(GameObject* object)
{
    if (LWCinematicBehavior* director = DirectorOf(object))
        director->StartSunFade();
}

void OnLWSunFadeComplete(GameObject* object)
{
    if (LWCinematicBehavior* director = DirectorOf(object))
        director->StartSunFlash();
}

// Unlike the two callbacks above, this one expects the player's object, which StartSunFlash passes
// as the completion object.
void OnLWSunFlashComplete(GameObject* object)
{
    if (auto* player = object ? object->Get<PlayerBehavior>() : nullptr)
        player->StartFinalTransition();
}

void LWCinematicBehavior::Init()
{
    Behavior::Init();
    OwnLight = owner->Get<Light>();
    Triggered = false;
    // Init can run again on the same object, so the run state is put back here and not left to the
    // member initialisers.
    LightRadiusTween = SunTween = nullptr;
    Subscribe();
}

void LWCinematicBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void LWCinematicBehavior::Subscribe()
{
    // Dropping an earlier registration first keeps a repeated call from leaving two handlers,
    // which would deliver each event twice.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<LWCinematicBehavior>(this, &LWCinematicBehavior::OnEvent);
        events->Register("TriggerActivate", handler);
    }
}

void LWCinematicBehavior::Unsubscribe()
{
    EventManager* events = EventManager::Get();
    // The event is looked up only after HasEvent confirms it, and the pointer is cleared in every
    // case, so a second call does nothing.
    if (handler && events && events->HasEvent("TriggerActivate"))
        events->GetEvent("TriggerActivate").Unregister(handler);
    handler = nullptr;
}

void LWCinematicBehavior::OnEvent(const std::string&, EventParams& params)
{
    if (params["EventType"].intValue != TriggerEventType || Triggered)
        return;
    // Set before the steps start, so a further trigger cannot launch a second set of tweens on the
    // same floats.
    Triggered = true;
    StartLightRadius();
    StartSunBrighten();
    PlayEndingSound();
}

void LWCinematicBehavior::StartLightRadius()
{
    if (!OwnLight)
        return;
    LightRadiusTween = CreateTween(owner);
    LightRadiusTween->Name = "LightRadius";
    LightRadiusTween->TweenType = TweenType::ValueTo;
    // Only y and z of the diffuse colour are bound; red keeps its current value.
    Bind(LightRadiusTween, "g", &OwnLight->IntDif.y, 0.6f);
    Bind(LightRadiusTween, "b", &OwnLight->IntDif.z, 1.0f);
    LightRadiusTween->LoopType = LoopType::Once;
    LightRadiusTween->EaseType = EaseType::QuadInOut;
    LightRadiusTween->Duration = 1.0f;
    LightRadiusTween->Start();
}

Tween* LWCinematicBehavior::NewSunTween(float seconds, void (*done)(GameObject*), GameObject* doneObject)
{
    Tween* tween = CreateTween(owner);
    tween->Name = "LWSun";
    tween->TweenType = TweenType::ValueTo;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = seconds;
    tween->OnComplete = done;
    tween->OnCompleteObject = doneObject;
    return tween;
}

void LWCinematicBehavior::StartSunBrighten()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics)
        return;
    SunTween = NewSunTween(1.0f, &OnLWSunBrightenComplete, owner);
    BindColour(SunTween, "rgb", graphics->fog.sunColor, glm::vec3(1.0f));
    SunTween->Start();
}

void LWCinematicBehavior::StartSunFade()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics)
        return;
    FogSettings& fog = graphics->fog;
    // Replaces the finished brighten tween in SunTween; the field refers to the latest sun step
    // only.
    SunTween = NewSunTween(4.0f, &OnLWSunFadeComplete, owner);
    // Fog and sun colours share this tween, so the fog uses "adc" because "rgb" is taken by the
    // sun. The fog's end colour is a quarter of the sun's: 0.3 / 4 = 0.075, 0.45 / 4 = 0.1125, 0.5
    // / 4 = 0.125.
    BindColour(SunTween, "adc", fog.fogColor, glm::vec3(0.075f, 0.1125f, 0.125f));
    BindColour(SunTween, "rgb", fog.sunColor, glm::vec3(0.3f, 0.45f, 0.5f));
    Bind(SunTween, "n", &fog.minFogDistance, 700.0f);
    Bind(SunTween, "f", &fog.maxFogDistance, 900.0f);
    SunTween->Start();
}

void LWCinematicBehavior::StartSunFlash()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics)
        return;
    FogSettings& fog = graphics->fog;
    // Without "Player" the completion falls to the own object, which has no final transition to start.
    SunTween = NewSunTween(0.6f, &OnLWSunFlashComplete, Named("Player"));
    BindColour(SunTween, "adc", fog.fogColor, glm::vec3(0.6f, 0.9f, 1.0f));
    BindColour(SunTween, "rgb", fog.sunColor, glm::vec3(1.0f));
    Bind(SunTween, "n", &fog.minFogDistance, 0.0f);
    Bind(SunTween, "f", &fog.maxFogDistance, 100.0f);
    SunTween->Start();
}

void LWCinematicBehavior::PlayEndingSound()
{
    GameObject* skybox = Named("Skybox");
    AudioCmp* audio = skybox ? skybox->Get<AudioCmp>() : nullptr;
    if (Sound* sound = audio ? audio->GetSound("laser_ending_light_sound.wav") : nullptr)
        sound->Play();
}
