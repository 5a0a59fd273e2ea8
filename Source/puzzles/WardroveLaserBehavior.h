#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <string>

class EventHandler;
class LaserEmitterStaticBehavior;

/// Keeps the laser emitter on its object dark until "WardroveActivate" with its ID arrives, and switches
/// it on for good Delay seconds later.
class WardroveLaserBehavior : public PooledBehavior<WardroveLaserBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveLaserBehavior";

    /// "ID" (the activation it waits for) and "Delay" in the level file.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("ID", &WardroveLaserBehavior::ID, 0);
        fields.Float("Delay", &WardroveLaserBehavior::Delay, 0.0f);
    }

    /// Joins the game logic, resets the countdown, finds the emitter, subscribes to "WardroveActivate".
    void Init() override;
    /// Leaves the game logic and unsubscribes.
    void Terminate() override;
    /// Holds the emitter off every frame (it switches itself on), then runs the countdown.
    void Update(float dt) override;

    void OnWardroveActivate(const std::string& eventName, EventParams& params);
    /// Switches the emitter on; nothing touches it afterwards.
    void SwitchOn();

    int ID = 0;
    float Delay = 0.0f;
    float timer = 0.0f;
    bool started = false;
    bool done = false;
    LaserEmitterStaticBehavior* emitter = nullptr;
    EventHandler* handler = nullptr;

private:
    void Unsubscribe();
};
