#pragma once

#include "core/ISystem.h"

#include <memory>
#include <vector>

class CollisionCmp;
class GameObject;
class Octree;
class Space;
class Transform;

/// Owns the fixed world octree, keeps the live Spaces and registers the "Space" creator.
class SpaceManager : public ISystem
{
public:
    SpaceManager();
    ~SpaceManager() override;
    static SpaceManager* Get();

    void Update(float) override {}
    std::string GetName() const override { return "SpaceManager"; }

    /// Appends a Space (its Init).
    void AddSpace(Space* space);
    /// Removes the first entry of a Space (its Terminate).
    void RemoveSpace(Space* space);
    /// Inserts the object from the root, as a rigid body when it has a "PhysicsCmp".
    bool InsertObject(GameObject* object);
    /// Space::Reinsert of a moved object whose Space and "CollisionCmp" are looked up (Octree::Reinsert).
    bool ReinsertObject(GameObject* object, Space& space, CollisionCmp* collision, const Transform* fresh);

    Octree* GetRoot() const { return root.get(); }
    const std::vector<Space*>& GetSpaces() const { return spaces; }

    static constexpr int MaximumDepth = 5;

private:
    std::unique_ptr<Octree> root;
    std::vector<Space*> spaces;
    static SpaceManager* instance;
};
