#pragma once

#include "objects/PooledBehavior.h"

class CollisionCmp;
class HeartSphereBehavior;

/// A piece of the final room's elevator (number 0 to 3): not solid until the heart sphere's ride starts;
/// it registers itself with the sphere of "Heart_Sphere".
class ElevatorCollisionBehavior : public PooledBehavior<ElevatorCollisionBehavior>
{
public:
    static constexpr const char* TypeName = "ElevatorCollisionBehavior";

    /// "part" in the level file: the piece number.
    static void DeclareFields(FieldTable& fields) { fields.Int("part", &ElevatorCollisionBehavior::part, 0); }

    /// Joins the game logic, makes the piece not solid and registers it with the sphere.
    void Init() override;
    void Update(float) override {}

    int part = 0;
    CollisionCmp* collision = nullptr;
    HeartSphereBehavior* sphere = nullptr;
};

/// The "HeartSphereBehavior" of "Heart_Sphere", or null (written to standard error once per piece kind).
HeartSphereBehavior* FindHeartSphere(const char* pieceKind);
