#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

class CollisionCmp;

/// A touch zone of the lamp chain: while the player touches its volume it sends "LampMove" with its "Family"
/// (the lamp of that family goes out, the next one lights) and "PathNum" every frame; the lamps ignore repeats.
class TriggerLampBehavior : public PooledBehavior<TriggerLampBehavior>
{
public:
    static constexpr const char* TypeName = "TriggerLampBehavior";
    /// "Family", then "PathNumber"; a family of -1 (left out of the file) calls no lamp out.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("Family", &TriggerLampBehavior::Family, -1);
        fields.Int("PathNumber", &TriggerLampBehavior::PathNumber, 0);
    }

    /// Joins the game logic and finds the owner's collision volume.
    void Init() override;
    /// Sends "LampMove" while the last collision pass found the player inside (the frame time is not used).
    void Update(float dt) override;

    int Family = -1;
    int PathNumber = 0;
    CollisionCmp* collision = nullptr;
};
