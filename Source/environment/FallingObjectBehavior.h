#pragma once

#include "objects/PooledBehavior.h"

#include <string>

#include <glm/vec3.hpp>

#include "core/EventParam.h"

class EventHandler;
class ParticleSystem;
class Tween;

/// A bridge piece that cracks, tilts and falls when the touch trigger of EventType 1 with its ID fires: after
/// Delay seconds it drops 4 to 7 units over CrackDuration while turning by RotAmount, then gravity takes it,
/// and it is destroyed once it is below y -1000.
class FallingObjectBehavior : public PooledBehavior<FallingObjectBehavior>
{
public:
    static constexpr const char* TypeName = "FallingObjectBehavior";
    static constexpr int FallEventType = 1;
    static constexpr float FallGravity = -125.0f;
    static constexpr float LowestY = -1000.0f;
    static constexpr float RotationSeconds = 5.0f;

    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("ID", &FallingObjectBehavior::ID, 0);
        fields.Float("Delay", &FallingObjectBehavior::Delay, 0.0f);
        fields.Vec3("FallAmount", &FallingObjectBehavior::FallAmount, glm::vec3(0.0f));
        fields.Vec3("RotAmount", &FallingObjectBehavior::RotAmount, glm::vec3(0.0f));
        fields.Float("CrackDuration", &FallingObjectBehavior::CrackDuration, 1.0f);
    }

    void Init() override;
    void Terminate() override;
    void Update(float dt) override;
    void OnTriggerActivate(const std::string& eventName, EventParams& params);
    /// Dust on, the drop and the turn.
    void StartCrack();
    /// From the end of the drop on the piece falls.
    void AddGravity();

    int ID = 0;
    float Delay = 0.0f;
    glm::vec3 FallAmount{0.0f};   // kept with the level; the fall itself is gravity's
    glm::vec3 RotAmount{0.0f};    // degrees
    float CrackDuration = 1.0f;

    EventHandler* triggerHandler = nullptr;
    float timer = 0.0f;
    bool crackStarted = false;
    bool triggered = false;
    Tween* crackTween = nullptr;
    Tween* rotationTween = nullptr;
    ParticleSystem* particles = nullptr;

private:
    void Unsubscribe();
};
