#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <string>

class EventHandler;
class GameObject;
class Light;
class Tween;

/// The light-wall cinematic's director: on the first "TriggerActivate" of EventType 13 (the receiver 666 behind the
/// light wall) it brightens its light, turns the sun white and plays the ending sound, then fades fog and sun to a
/// dim blue over 4 s, flashes them white over 0.6 s and hands over to the player's final transition.
class LWCinematicBehavior : public PooledBehavior<LWCinematicBehavior>
{
public:
    static constexpr const char* TypeName = "LWCinematicBehavior";
    static constexpr int TriggerEventType = 13;

    /// Joins the game logic, finds the own light and listens for the trigger.
    void Init() override;
    /// Stops listening and leaves the game logic.
    void Terminate() override;

    /// "TriggerActivate": EventType 13, whatever its "ID", starts the sequence once.
    void OnEvent(const std::string& eventName, EventParams& params);
    /// The light's diffuse green and blue to 0.6 and 1 over 1 s.
    void StartLightRadius();
    /// The sun to white over 1 s, then StartSunFade.
    void StartSunBrighten();
    /// Fog and sun to a dim blue, the fog to 700..900, over 4 s, then StartSunFlash.
    void StartSunFade();
    /// Fog and sun to a white flash, the fog to 0..100, over 0.6 s, then the player's final transition.
    void StartSunFlash();
    /// "laser_ending_light_sound.wav" of the sky box.
    void PlayEndingSound();

    Tween* LightRadiusTween = nullptr;
    Tween* SunTween = nullptr;
    Light* OwnLight = nullptr;
    bool Triggered = false;

private:
    void Subscribe();
    void Unsubscribe();
    Tween* NewSunTween(float seconds, void (*done)(GameObject*), GameObject* doneObject);

    EventHandler* handler = nullptr;
};
