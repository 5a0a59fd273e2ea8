#pragma once

#include "objects/Component.h"

#include <glm/vec3.hpp>

class Transform;

/// Placeholder of the shootable column: the fields and the orientation test the column renderable reads.
class ColumnBehavior : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override { delete this; }
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new ColumnBehavior(); }
    const char* GetTypeName() override { return "ColumnBehavior"; }

    /// True when the Transform's rotation is the axis of the code: 0 +y, 1 -y, 2 +x, 3 -x, 4 +z, 5 -z.
    bool HasOrientation(int code) const;

    glm::vec3 meshPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 wallPoint{0.0f, 0.0f, 0.0f};
    glm::vec3 drawScale{0.0f, 0.0f, 0.0f};
    Transform* transform = nullptr;
};
