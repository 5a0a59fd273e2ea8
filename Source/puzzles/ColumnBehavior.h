#pragma once

#include "objects/PooledBehavior.h"

#include <glm/vec3.hpp>

class Transform;

/// The shootable column. Its kind is its object's exact name; its growth axis comes from the exact
/// rotation of its Transform. Moves, glow and sounds come with the column puzzles.
class ColumnBehavior : public PooledBehavior<ColumnBehavior>
{
public:
    static constexpr const char* TypeName = "ColumnBehavior";

    /// Finds the Transform and places the mesh, the wall point and the drawing scale.
    void Init() override;
    /// Reads "Blocked", "ColumnNum" and "columnState".
    void Deserialize(Serializer& reader) override;
    /// Writes the element with "Blocked", "ColumnNum" and "columnState".
    void Serialize(Deserializer& writer) override;

    /// True when the Transform's rotation turns local +y into the axis of the code:
    /// 0 +y, 1 -y, 2 +x, 3 -x, 4 +z, 5 -z. No side effects.
    bool HasOrientation(int code) const;
    /// Recomputes the mesh position and the wall point from the current Transform.
    void UpdateGeometry();
    /// The column's height for its kind at the Transform's x scale (5 or 10), 0 otherwise.
    float KindHeight() const;

    glm::vec3 meshPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 wallPoint{0.0f, 0.0f, 0.0f};
    glm::vec3 drawScale{0.0f, 0.0f, 0.0f};
    Transform* transform = nullptr;
    bool Blocked = false;
    int ColumnNum = -1;
    int columnState = 0;
};
