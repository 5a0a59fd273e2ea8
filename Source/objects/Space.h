#pragma once

#include "objects/Component.h"
#include "objects/LeafStay.h"

#include <vector>

class CollisionCmp;
class Octree;
class Transform;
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
    /// The same for a moved object whose "CollisionCmp" the caller holds, with the matrices of the
    /// fresh transform's hierarchy just recomputed.
    void Reinsert(CollisionCmp* collision, const Transform* fresh);

    /// Removes the owner's first entry from every leaf of the node list, then empties the list.
    void LeaveNodes();
    /// Moves the owner's first entry in every leaf of the node list to that leaf's end (appends it
    /// where it is missing): taking it out and putting it back into the same leaves.
    void MoveToEndsOfLeaves();

    IShape* defaultShape = nullptr;
    std::vector<Octree*> nodes;
    /// The cube tests of the last re-insertion of a moved object, while they still describe its leaves.
    LeafStay stay;

private:
    void MakeDefaultShape();
};
