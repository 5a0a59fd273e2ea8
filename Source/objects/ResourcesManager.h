#pragma once

#include "core/ISystem.h"
#include "core/Semaphore.h"

#include <string>

/// The asset tables and their five loader threads. Stand-in until its owner's version lands: no loaders run.
class ResourcesManager : public ISystem
{
public:
    /// The one instance, or null.
    static ResourcesManager* Get();
    ResourcesManager();
    ~ResourcesManager() override;

    void Update(float) override {}
    std::string GetName() const override { return "ResourcesManager"; }

    /// Released once per queued request and five times at quit, so each loader thread wakes.
    Semaphore loadSignal{"Load", 0, 1024};
};

