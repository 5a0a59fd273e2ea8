#pragma once

#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class ParticleSystem;
class RenderableSpecNormMultiTex;
class Transform;
class Tween;

/// The target of a laser beam ("LRS"): lit, emitting and holding its trigger ID on in its laser door for
/// exactly the frames a beam reaches it; receiver 666 also opens the hexagon window.
class LaserReceiverStaticBehavior : public PooledBehavior<LaserReceiverStaticBehavior>
{
public:
    static constexpr const char* TypeName = "LaserReceiverStaticBehavior";
    /// The receiver whose rising edge also sends the hexagon window's event.
    static constexpr int HexagonID = 666;

    /// "ID" in the level file; -1 (no door lists it) when left out.
    static void DeclareFields(FieldTable& fields) { fields.Int("ID", &LaserReceiverStaticBehavior::ID, -1); }

    /// Joins the game logic, finds its parts, clears the hit flags.
    void Init() override;
    /// Acts on the rising and falling edges of being hit, then consumes this frame's flag.
    void Update(float dt) override;
    /// A beam segment that struck the receiver ended at the point: a hit when near enough to the centre.
    void OnBeamHit(const glm::vec3& point);
    /// The first frame of a hit: glow, particles, sound, door trigger on.
    void OnActivated();
    /// "TriggerActivate" with "ID" 666 and "EventType" 13.
    void SendHexagonEvent();

    Tween* opacityLoopTween = nullptr;
    Transform* transform = nullptr;
    RenderableSpecNormMultiTex* renderable = nullptr;
    ParticleSystem* particleSystem = nullptr;
    bool hitThisFrame = false;
    bool hitLastFrame = false;
    int ID = -1;

private:
    void OnDeactivated();
    void StartAlphaTween(const char* name, float* target, float amount, float duration, int loopType);
    void SwitchDoorTrigger(bool on);
};
