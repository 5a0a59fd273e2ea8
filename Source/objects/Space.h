#pragma once

#include "objects/Component.h"

#include <vector>

class Octree;
struct IShape;

/// Keeps its object in the octree leaves that its shapes touch.
class Space : public Component
{
public:
    ~Space() override;
    /// Joins the SpaceManager, makes the default box for an object without a "CollisionCmp", inserts the object.
    void Init() override;
    /// Leaves the SpaceManager and every leaf; drops the default box.
    void Terminate() override;
    void Destroy() override;
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    /// An empty "Space" element.
    void Serialize(Deserializer& writer) override;
    /// Null: a Space is made only through its creator.
    Component* NewInstance() override { return nullptr; }
    const char* GetTypeName() const override { return "Space"; }

    /// Takes the object out of its leaves and inserts it again.
    void Reinsert();

    IShape* defaultShape = nullptr;
    std::vector<Octree*> nodes;

private:
    void MakeDefaultShape();
    void LeaveNodes();
};
