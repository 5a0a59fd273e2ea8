#pragma once

#include "objects/PooledBehavior.h"

class CollisionCmp;

/// An invisible trigger volume: while the player touches its collision volume it sends "TriggerActivate" with
/// its "ID" and "EventType" every frame. Listeners pick out the numbers that concern them.
class TriggerBehavior : public PooledBehavior<TriggerBehavior>
{
public:
    static constexpr const char* TypeName = "TriggerBehavior";

    /// Joins the game logic and finds the owner's collision volume.
    void Init() override;
    /// Fires while the last collision pass found the player inside.
    void Update(float dt) override;
    /// Reads "ID" and "EventType", in any order.
    void Deserialize(Serializer& reader) override;
    /// Writes "ID", then "EventType".
    void Serialize(Deserializer& writer) override;

    /// Sets the two parameters of "TriggerActivate" and sends it.
    void Fire();

    CollisionCmp* collision = nullptr;
    /// -1 until the level gives a value: matches no listener, where 0 would raise automatic column 0.
    int ID = -1;
    int EventType = -1;
};
