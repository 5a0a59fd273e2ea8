#pragma once

#include "core/ISystem.h"

#include <string>

/// The rigid-body system: integrates forces at a fixed step.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class PhysicsManager : public ISystem
{
public:
    PhysicsManager();
    ~PhysicsManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "PhysicsManager"; }
};

/// The process-wide PhysicsManager, null outside the Engine's lifetime.
extern PhysicsManager* gPhysicsManager;
