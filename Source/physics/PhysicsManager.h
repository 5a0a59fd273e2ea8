#pragma once

#include "core/ISystem.h"

#include <vector>

class PhysicsCmp;

/// Integrates every rigid body once per frame with the frame time.
class PhysicsManager : public ISystem
{
public:
    PhysicsManager();
    ~PhysicsManager() override;
    static PhysicsManager* Get() { return instance; }

    /// One step of every listed body in order.
    void Update(float dt) override;
    void Shutdown() override;
    std::string GetName() const override { return "PhysicsManager"; }

    void AddBody(PhysicsCmp* body);
    /// Removes the first entry of the body.
    void RemoveBody(PhysicsCmp* body);

    std::vector<PhysicsCmp*> bodies;

private:
    static PhysicsManager* instance;
};
