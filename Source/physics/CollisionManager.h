#pragma once

#include "core/ISystem.h"

#include <string>

/// The collision system: finds and resolves contacts.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class CollisionManager : public ISystem
{
public:
    /// The one instance, or null.
    static CollisionManager* Get();
    CollisionManager();
    ~CollisionManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "CollisionManager"; }
};

