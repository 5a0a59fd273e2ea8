#pragma once

#include "core/ISystem.h"

#include <string>

/// A system with no behaviour of its own, kept in the frame so scripted events have their place in it.
class ScriptedEventManager : public ISystem
{
public:
    /// The one instance, or null.
    static ScriptedEventManager* Get();
    explicit ScriptedEventManager(const std::string& name);
    ~ScriptedEventManager() override;

    void Update(float) override {}
    std::string GetName() const override { return name; }

private:
    std::string name;
};

