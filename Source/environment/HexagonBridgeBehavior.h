#pragma once

#include "objects/PooledBehavior.h"

class CollisionCmp;
class HeartSphereBehavior;
class RenderableSpecNormMultiTex;

/// A bridge of the final room (number 0 to 10): hidden and not solid until the heart sphere's bridge
/// chains fade it in; it registers itself with the sphere of "Heart_Sphere".
class HexagonBridgeBehavior : public PooledBehavior<HexagonBridgeBehavior>
{
public:
    static constexpr const char* TypeName = "HexagonBridgeBehavior";

    /// "part" in the level file: the bridge number.
    static void DeclareFields(FieldTable& fields) { fields.Int("part", &HexagonBridgeBehavior::part, 0); }

    /// Joins the game logic, hides the bridge, makes it not solid and registers it with the sphere.
    void Init() override;
    void Update(float) override {}

    int part = 0;
    CollisionCmp* collision = nullptr;
    RenderableSpecNormMultiTex* renderable = nullptr;
    HeartSphereBehavior* sphere = nullptr;
};
