#pragma once

#include "core/ISystem.h"

#include <memory>
#include <vector>

class GameObject;
class Octree;
class Space;

/// Owns the world octree and the live spaces.
class SpaceManager : public ISystem
{
public:
    SpaceManager();
    ~SpaceManager() override;
    static SpaceManager* Get() { return instance; }

    void Update(float) override {}
    std::string GetName() const override { return "SpaceManager"; }
    void AddSpace(Space* space);
    void RemoveSpace(Space* space);
    /// Inserts the object into the octree from the root.
    bool InsertObject(GameObject* object);

    int maxDepth = 5;
    std::unique_ptr<Octree> root;

private:
    static SpaceManager* instance;
    std::vector<Space*> spaces;
};
