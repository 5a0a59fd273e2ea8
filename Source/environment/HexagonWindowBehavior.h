#pragma once

#include "objects/PooledBehavior.h"

#include <string>

#include "core/EventParam.h"

class EventHandler;
class GameObject;
class RenderableSpecNormMultiTex;
class Tween;

/// A window hidden until the laser receiver behind it is hit ("TriggerActivate" of EventType 13): it fades in
/// over 2 s, then breathes between 1 and 0.6 for ever.
class HexagonWindowBehavior : public PooledBehavior<HexagonWindowBehavior>
{
public:
    static constexpr const char* TypeName = "HexagonWindowBehavior";
    static constexpr int WindowEventType = 13;
    void Init() override;
    void Terminate() override;
    void OnTriggerActivate(const std::string& eventName, EventParams& params);
    void StartFade();
    void ContinueFade();

    RenderableSpecNormMultiTex* renderable = nullptr;
    Tween* fadeTween = nullptr;
    EventHandler* triggerHandler = nullptr;
    bool triggered = false;

private:
    void Unsubscribe();
    Tween* AlphaTween(float to, int loopType, float duration);
};
