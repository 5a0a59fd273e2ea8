#pragma once

#include "core/ISystem.h"

#include <string>
#include <vector>

class Component;

/// Runs the script components in list order each frame (skipped while paused).
class LuaManager : public ISystem
{
public:
    /// The one instance, or null.
    static LuaManager* Get();
    LuaManager();
    ~LuaManager() override;

    void Update(float dt) override;
    std::string GetName() const override { return "LuaManager"; }

    std::vector<Component*> scripts;
};

