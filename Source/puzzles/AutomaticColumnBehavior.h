#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <string>

class EventHandler;

/// Raises its column once, Delay seconds after a "TriggerActivate" of EventType 0 with its ID.
class AutomaticColumnBehavior : public PooledBehavior<AutomaticColumnBehavior>
{
public:
    static constexpr const char* TypeName = "AutomaticColumnBehavior";

    /// Resets the countdown and subscribes to "TriggerActivate" (dropping an earlier subscription).
    void Init() override;
    /// Unsubscribes and leaves the game logic.
    void Terminate() override;
    /// Counts the frame times after the trigger; raises the column when Delay is reached.
    void Update(float dt) override;
    /// "ID" and "Delay" in the level file.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("ID", &AutomaticColumnBehavior::ID, 0);
        fields.Float("Delay", &AutomaticColumnBehavior::Delay, 0.0f);
    }

    /// Starts the countdown on EventType 0 with this ID; other types belong to other listeners.
    void OnTriggerActivate(const std::string& eventName, EventParams& params);

    EventHandler* handler = nullptr;
    int ID = 0;
    float Delay = 0.0f;
    float timer = 0.0f;
    bool done = false;
    bool triggered = false;

private:
    void Unsubscribe();
};
