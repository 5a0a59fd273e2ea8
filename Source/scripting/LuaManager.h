#pragma once

#include "core/ISystem.h"

#include <string>
#include <vector>

class Script;

/// Keeps the live scripts in the order they were initialised and updates them each frame (skipped while paused).
class LuaManager : public ISystem
{
public:
    /// The one instance, or null.
    static LuaManager* Get();
    /// Stores the process-wide pointer and registers the "Script" creator with the Factory.
    explicit LuaManager(bool editorMode = false);
    bool IsEditorMode() const { return editorMode; }
    ~LuaManager() override;

    /// Calls every listed script's Update, in list order.
    void Update(float dt) override;
    std::string GetName() const override { return "LuaManager"; }

    void AddScript(Script* script);
    void RemoveScript(Script* script);
    const std::vector<Script*>& Scripts() const { return scripts; }

private:
    const bool editorMode;
    std::vector<Script*> scripts;
};
