#pragma once

#include "core/ISystem.h"

/// The one object that owns and runs every system.
class Engine : public ISystem
{
public:
    Engine();
    ~Engine() override;

    void Update(float) override {}
    std::string GetName() const override { return "Engine"; }

    bool EditorMode = false;     // the command line was "EditorMode"
};

extern Engine* ENGINE;
