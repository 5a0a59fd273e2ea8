#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <string>

class AudioCmp;
class EventHandler;
class GameObject;
class RenderableSpecNormMultiTex;
class Transform;
class Tween;

/// The steps of a circular door, from dark to open; never back.
namespace CircularDoorState
{
enum : int
{
    Dark = 0,
    Lit = 1,       // waits for the player's shot at the core
    Turning = 2,
    Pausing = 3,
    Open = 4,      // sliding apart, then open
};
}

/// A door of two halves that a wardrobe column unlocks: Delay seconds after "WardroveActivate" with its
/// ID it lights up and its halves pulse; a shot at its core "CircularDoor" then turns the halves
/// "LDD1" and "LDD2", pauses, slides them apart, and the core stops blocking the way.
class CircularDoorBehavior : public PooledBehavior<CircularDoorBehavior>
{
public:
    static constexpr const char* TypeName = "CircularDoorBehavior";
    static constexpr float PauseSeconds = 0.15f;

    /// "ID" (the activation that unlocks it) and "Delay" in the level file.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("ID", &CircularDoorBehavior::ID, 0);
        fields.Float("Delay", &CircularDoorBehavior::Delay, 0.0f);
    }

    /// Joins the game logic, finds its own parts, resets the steps, subscribes to "WardroveActivate".
    void Init() override;
    /// Unsubscribes and leaves the game logic.
    void Terminate() override;
    /// Finds the children, runs the delay, then the step of the current state.
    void Update(float dt) override;

    /// The door's own ID starts the delay (once; a repeat does not restart it).
    void OnWardroveActivate(const std::string& eventName, EventParams& params);
    /// Looks for the children "CircularDoor", "LDD1" and "LDD2".
    void FindParts();
    /// The halves' glow pulses for ever.
    void StartUnlockLoop();
    /// The halves' third texture fades in.
    void StartOpeningFade();
    /// Both halves turn by -131 degrees about z.
    void StartOpenRotation();
    /// The halves slide apart along x.
    void StartOpenSlide();
    /// The core no longer blocks the player.
    void DisableCollision();

    int ID = 0;
    float Delay = 0.0f;
    int state = CircularDoorState::Dark;
    bool lightRequest = false;
    /// Set by the player's shot at the core while the door is lit.
    bool shot = false;
    bool waiting = false;
    float delayTimer = 0.0f;
    float pauseTimer = 0.0f;
    GameObject* core = nullptr;
    GameObject* half1 = nullptr;
    GameObject* half2 = nullptr;
    RenderableSpecNormMultiTex* half1Renderable = nullptr;
    RenderableSpecNormMultiTex* half2Renderable = nullptr;
    Transform* transform = nullptr;
    AudioCmp* audio = nullptr;
    RenderableSpecNormMultiTex* renderable = nullptr;
    // The loop and fade tweens are kept only to show what was started; the last four are cleared by
    // their completions, which the door's state follows.
    Tween* loop1Tween = nullptr;
    Tween* loop2Tween = nullptr;
    Tween* begin1Tween = nullptr;
    Tween* begin2Tween = nullptr;
    Tween* rot1Tween = nullptr;
    Tween* rot2Tween = nullptr;
    Tween* pos1Tween = nullptr;
    Tween* pos2Tween = nullptr;
    EventHandler* handler = nullptr;

private:
    void LightUp();
    void PlayResolveSound();
    void Unsubscribe();
};

/// Completion callbacks of the halves' tweens; each is given the door's own object.
void OnCircularDoorRot1Complete(GameObject* door);
void OnCircularDoorRot2Complete(GameObject* door);
void OnCircularDoorPos1Complete(GameObject* door);
void OnCircularDoorPos2Complete(GameObject* door);
