#pragma once

#include "core/ISystem.h"

#include <string>

/// The space system: keeps the world octree up to date.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class SpaceManager : public ISystem
{
public:
    SpaceManager();
    ~SpaceManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "SpaceManager"; }
};

/// The process-wide SpaceManager, null outside the Engine's lifetime.
extern SpaceManager* gSpaceManager;
