#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

class EventHandler;
class GameObject;
class PauseMenuBehavior;
class RenderableSpecNormMultiTex;
class Transform;
class Tween;

/// A decorative object of the light-wall cinematic: on the first "TriggerActivate" of EventType 13 it locks the
/// pause menu's RESTART, floats, pulses and glows for ever, and sends its children flying apart in pairs, 0.4 s
/// apart, while their second textures brighten and they turn slowly about y.
class LWCinematicObjectBehavior : public PooledBehavior<LWCinematicObjectBehavior>
{
public:
    static constexpr const char* TypeName = "LWCinematicObjectBehavior";
    static constexpr int TriggerEventType = 13;
    static constexpr float ChildDelaySeconds = 0.4f;
    static constexpr float SpinRadiansPerSecond = 0.25f;

    /// Joins the game logic, finds the pause menu, marks the children to be drawn, keeps their Transforms, finds
    /// the own multi-texture and listens for the trigger.
    void Init() override;
    /// Stops listening and leaves the game logic.
    void Terminate() override;
    /// While spinning, turns the children about y, alternately one way and the other.
    void Update(float dt) override;

    /// "TriggerActivate": EventType 13, whatever its "ID", starts the show once.
    void OnEvent(const std::string& eventName, EventParams& params);
    /// Up by 20 and back over 8 s, for ever; then each child flies off.
    void StartObjPos();
    /// To 1.3 times the scale and back over 12 s, for ever.
    void StartObjSca();
    /// The second texture from 0.5 to 0.75 and back over 2 s, for ever.
    void StartObjMT();
    /// Child i leaves after 0.4 i s: up (even) or down (odd) by 10, its pair to +x, +z, -x, -z, then diagonally.
    void SeparateChild(GameObject* child, int index);
    /// The move of child i: (x, ±10, z).
    static glm::vec3 SeparationOffset(int index);

    PauseMenuBehavior* PauseMenu = nullptr;
    Tween* ObjPosTween = nullptr;
    Tween* ObjScaTween = nullptr;
    Tween* ObjMTTween = nullptr;
    RenderableSpecNormMultiTex* OwnMultiTex = nullptr;
    std::vector<Transform*> ChildTransforms;
    bool Triggered = false;
    bool Spinning = false;

private:
    void Subscribe();
    void Unsubscribe();

    EventHandler* handler = nullptr;
};
