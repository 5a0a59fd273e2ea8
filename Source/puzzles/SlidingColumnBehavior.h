#pragma once

#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class ColumnBehavior;
class Transform;

/// Carries its column along a straight line at Speed, lowers and locks it (Blocked) over the last move
/// duration before the end, then starts it over from the beginning.
class SlidingColumnBehavior : public PooledBehavior<SlidingColumnBehavior>
{
public:
    static constexpr const char* TypeName = "SlidingColumnBehavior";

    /// Names the object "ColumnSL" and fixes start, direction, end and the lowering point.
    void Init() override;
    /// Slides the Transform and the mesh; lowers and locks near the end; jumps back past it.
    void Update(float dt) override;
    /// "DeltaPos" and "Speed" in the level file.
    static void DeclareFields(FieldTable& fields)
    {
        fields.Vec3("DeltaPos", &SlidingColumnBehavior::DeltaPos, glm::vec3(0.0f));
        fields.Float("Speed", &SlidingColumnBehavior::Speed, 0.0f);
    }

    /// How far the column is between the lowering point (0) and the end (1) along its line.
    float EndApproach() const;

    /// The move duration of a "ColumnSL": the column starts sinking this long before the end.
    static constexpr float SinkSeconds = 2.35f;

    Transform* transform = nullptr;
    glm::vec3 start{0.0f, 0.0f, 0.0f};
    glm::vec3 DeltaPos{0.0f, 0.0f, 0.0f};
    glm::vec3 direction{0.0f, 0.0f, 0.0f};
    glm::vec3 end{0.0f, 0.0f, 0.0f};
    glm::vec3 lowerPoint{0.0f, 0.0f, 0.0f};
    float Speed = 0.0f;
    ColumnBehavior* column = nullptr;
};
