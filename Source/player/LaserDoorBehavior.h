#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <string>
#include <vector>

class EventHandler;
class GameObject;
class RenderableSpecNormMultiTex;
class Tween;

/// One trigger ID a laser door waits for, and whether it is switched on.
struct LaserDoorTrigger
{
    int id = 0;
    bool on = false;
};

/// A door that unlocks when all of its trigger IDs are on, opens in a tween sequence when its core ("LDC")
/// is shot, lets the player, shots and beams through once open, and closes again on "TriggerActivate"
/// with EventType 12 and its TriggerID. Its wings are the children "LDD1" and "LDD2".
class LaserDoorBehavior : public PooledBehavior<LaserDoorBehavior>
{
public:
    static constexpr const char* TypeName = "LaserDoorBehavior";
    enum State : int
    {
        Locked = 0,
        Unlocked = 1,
        Opening = 2,
        PauseBeforeSlide = 3,
        Open = 4
    };
    static constexpr int CloseEventType = 12;

    ~LaserDoorBehavior() override;
    /// Resets the door, joins the door list and subscribes to "TriggerActivate".
    void Init() override;
    /// Leaves the door list, unsubscribes and leaves the game logic.
    void Terminate() override;
    /// Finds the parts, applies the start-unlocked glow once and steps the state.
    void Update(float dt) override;
    /// "ID" (any number of times), "StartUnlocked" and "TriggerID".
    void Deserialize(Serializer& reader) override;
    /// "TriggerID", "StartUnlocked", then one "ID" per trigger.
    void Serialize(Deserializer& writer) override;

    /// The first door (in Init order) that waits for the ID, or null.
    static LaserDoorBehavior* FindByTriggerID(int id);
    /// Switches the door's trigger ID; when all are on the door is asked to unlock.
    static void SetTriggerState(LaserDoorBehavior* door, int id, bool on);
    /// Every initialised door, in Init order.
    static const std::vector<LaserDoorBehavior*>& AllDoors();

    /// Closes the open door on EventType 12 with its TriggerID.
    void OnTriggerActivate(const std::string& eventName, EventParams& params);

    // The steps of the sequence; the tween callbacks call them on the door.
    void FindParts();
    void ApplyStartUnlocked();
    void Unlock();
    void StartUnlockLoop();
    void StartOpeningFade();
    void StartOpeningFade2();
    void StartOpenRotation();
    void StartOpenSlide();
    void SetCollision(bool on);
    /// Prints "LASER_DOOR_OPEN" and the door's name.
    void ReportOpen() const;
    void Close();
    void StartCloseSlide();
    void StartCloseRotation();
    /// True while the core exists and blocks the passage.
    bool CoreBlocks() const;

    Tween* unlockLoopTween = nullptr;
    Tween* fade1Tween = nullptr;
    Tween* fade2Tween = nullptr;
    Tween* rotation1Tween = nullptr;
    Tween* rotation2Tween = nullptr;
    Tween* slide1Tween = nullptr;
    Tween* slide2Tween = nullptr;
    int state = Locked;
    RenderableSpecNormMultiTex* renderable = nullptr;
    std::vector<LaserDoorTrigger> triggers;
    bool openRequested = false;
    /// Set by the player's shot on the core while the door is unlocked; consumed by the next Update.
    bool shot = false;
    GameObject* core = nullptr;
    GameObject* wing1 = nullptr;
    GameObject* wing2 = nullptr;
    RenderableSpecNormMultiTex* wing1Renderable = nullptr;
    RenderableSpecNormMultiTex* wing2Renderable = nullptr;
    float timer = 0.0f;
    bool StartUnlocked = false;
    bool startUnlockedApplied = false;
    int TriggerID = -1;
    EventHandler* triggerHandler = nullptr;

private:
    void Unsubscribe();
    void PlayOwnSound(const char* name);
    Tween* StartFade(GameObject* wing, float* target, const char* name, float amount, float duration, int loopType,
                     void (*onComplete)(GameObject*));
    Tween* StartRotation(GameObject* wing, const char* name, float degreesZ, void (*onComplete)(GameObject*));
    Tween* StartSlide(GameObject* wing, const char* name, float amountX, void (*onComplete)(GameObject*));
};
