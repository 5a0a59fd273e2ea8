#pragma once

#include "core/ISystem.h"
#include "objects/Octree.h"

/// Owns the world octree.
class SpaceManager : public ISystem
{
public:
    SpaceManager() { instance = this; }
    ~SpaceManager() override { instance = nullptr; }
    void Update(float) override {}
    std::string GetName() const override { return "SpaceManager"; }

    static inline SpaceManager* instance = nullptr;
    Octree octree;
};
