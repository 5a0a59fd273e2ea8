#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <string>

class EventHandler;
class GameObject;

/// A door of the final room: Delay seconds after the fourth "WardroveActivate" (of any ID) it lowers its
/// child "Door" by twice its height.
class WardroveDoorBehavior : public PooledBehavior<WardroveDoorBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveDoorBehavior";
    static constexpr const char* OpenTweenName = "WardroveDoorOpen";

    /// "ID" (kept, not used) and "Delay" in the level file.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("ID", &WardroveDoorBehavior::ID, 0);
        fields.Float("Delay", &WardroveDoorBehavior::Delay, 0.0f);
    }

    /// Joins the game logic, resets the count, finds "Door", subscribes to "WardroveActivate".
    void Init() override;
    /// Unsubscribes and leaves the game logic.
    void Terminate() override;
    /// Runs the countdown after the fourth activation.
    void Update(float dt) override;

    void OnWardroveActivate(const std::string& eventName, EventParams& params);
    /// Lowers the door child over 2 s.
    void Open();

    int ID = 0;
    float Delay = 0.0f;
    GameObject* door = nullptr;
    int activationCount = 0;
    float timer = 0.0f;
    bool started = false;
    bool done = false;
    EventHandler* handler = nullptr;

private:
    void Unsubscribe();
};
