#pragma once

#include "objects/PooledBehavior.h"

#include <string>

#include "core/EventParam.h"

class EventHandler;
class GameObject;
class Light;
class Tween;

/// The telescope's one show on the touch trigger of EventType 11: "TelescopeLens" and "TelescopeMiddle" turn
/// for 7 s while the telescope's own light swells for 3.5 s and fades for 3.5 s more.
class TelescopeBehavior : public PooledBehavior<TelescopeBehavior>
{
public:
    static constexpr const char* TypeName = "TelescopeBehavior";
    static constexpr int ShowEventType = 11;
    static constexpr float TurnSeconds = 7.0f;
    static constexpr float LightSeconds = 3.5f;

    void Init() override;
    void Terminate() override;
    void OnTriggerActivate(const std::string& eventName, EventParams& params);
    /// The two turns and the light's rise.
    void StartShow();
    /// The light falls back to dark.
    void DecreaseLight();

    GameObject* lens = nullptr;
    GameObject* middle = nullptr;
    Light* light = nullptr;
    EventHandler* triggerHandler = nullptr;
    bool triggered = false;
    Tween* increaseTween = nullptr;
    Tween* decreaseTween = nullptr;
    Tween* mainPartTween = nullptr;
    Tween* platformTween = nullptr;

private:
    void Unsubscribe();
    Tween* LightTween(const char* name, float radius, float diffuse, float specular);
};
