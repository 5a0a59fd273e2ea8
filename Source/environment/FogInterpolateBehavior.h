#pragma once

#include "objects/FieldTable.h"
#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class CollisionCmp;
class GameObject;
class Tween;

/// An invisible zone that moves the renderer's fog and sun towards its own values when the player walks in.
class FogInterpolateBehavior : public PooledBehavior<FogInterpolateBehavior>
{
public:
    static constexpr const char* TypeName = "FogInterpolateBehavior";
    /// Distances and duration the level leaves out are the renderer's own defaults and a 2-s change.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Vec3("color", &FogInterpolateBehavior::color, glm::vec3(0.0f));
        fields.Vec3("sunColor", &FogInterpolateBehavior::sunColor, glm::vec3(0.0f));
        fields.Vec3("sunDir", &FogInterpolateBehavior::sunDir, glm::vec3(0.0f));
        fields.Float("minDist", &FogInterpolateBehavior::minDist, 10.0f);
        fields.Float("maxDist", &FogInterpolateBehavior::maxDist, 600.0f);
        fields.Float("duration", &FogInterpolateBehavior::duration, 2.0f);
    }

    /// Joins the game logic and finds the zone's box.
    void Init() override;
    /// Starts one fog change each time the player enters the zone.
    void Update(float dt) override;
    /// The change from the present fog to the zone's values, over `duration`, on the zone's own object.
    void StartFogTween();

    glm::vec3 color{0.0f};
    glm::vec3 sunColor{0.0f};
    glm::vec3 sunDir{0.0f};
    float minDist = 10.0f;
    float maxDist = 600.0f;
    float duration = 2.0f;

    CollisionCmp* collision = nullptr;
    Tween* lastTween = nullptr;
    bool playerInside = false;

private:
    static void OnFogInterpolationComplete(GameObject* zone);
};
