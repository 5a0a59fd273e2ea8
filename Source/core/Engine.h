#pragma once

#include "core/ISystem.h"

#include <string>

/// Owns every system; here only the editor-mode flag that picks the data folders.
class Engine : public ISystem
{
public:
    explicit Engine(bool editorMode);
    ~Engine() override;
    /// The one engine, or null.
    static Engine* Get();

    void Update(float) override {}
    std::string GetName() const override { return "Engine"; }
    /// Ends the game.
    virtual void Exit() {}

    bool editorMode = false;   // true when the command line was "EditorMode"; fixed for the run
};
