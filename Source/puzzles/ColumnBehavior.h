#pragma once

#include "objects/Component.h"

#include <glm/vec3.hpp>

/// The shootable column; its tip point is where the column's particles are placed.
class ColumnBehavior : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new ColumnBehavior(); }
    const char* GetTypeName() override { return "ColumnBehavior"; }

    glm::vec3 tipPoint{0.0f, 0.0f, 0.0f};   // the point at the column's moving end, in world space
};
