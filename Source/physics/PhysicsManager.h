#pragma once

#include "core/ISystem.h"

#include <string>

/// The rigid-body system: integrates forces at a fixed step.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class PhysicsManager : public ISystem
{
public:
    /// The one instance, or null.
    static PhysicsManager* Get();
    PhysicsManager();
    ~PhysicsManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "PhysicsManager"; }
};

