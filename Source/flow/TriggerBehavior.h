#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

class CollisionCmp;

/// An invisible trigger volume: while the player touches its collision volume it sends "TriggerActivate" with
/// its "ID" and "EventType" every frame. Listeners pick out the numbers that concern them.
class TriggerBehavior : public PooledBehavior<TriggerBehavior>
{
public:
    static constexpr const char* TypeName = "TriggerBehavior";
    /// "ID", then "EventType"; -1 until the level gives a value: matches no listener, where 0 would raise
    /// automatic column 0.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("ID", &TriggerBehavior::ID, -1);
        fields.Int("EventType", &TriggerBehavior::EventType, -1);
    }

    /// Joins the game logic and finds the owner's collision volume.
    void Init() override;
    /// Fires while the last collision pass found the player inside.
    void Update(float dt) override;

    /// Sets the two parameters of "TriggerActivate" and sends it.
    void Fire();

    CollisionCmp* collision = nullptr;
    int ID = -1;
    int EventType = -1;
    /// The player was inside at the last update.
    bool playerInside = false;
};
