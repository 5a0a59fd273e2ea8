#pragma once

#include "objects/Component.h"

#include <vector>

struct IShape;

/// Placeholder of the collision component: its shapes, in file order.
class CollisionCmp : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new CollisionCmp(); }
    const char* GetTypeName() const override { return "CollisionCmp"; }

    bool ResolveCollision = true;
    std::vector<IShape*> shapes;
};
