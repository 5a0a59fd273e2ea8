#pragma once

#include "core/ISystem.h"

#include <atomic>

/// Placeholder of the engine: the process-wide pointer, the editor-mode flag and the paused flag.
class Engine : public ISystem
{
public:
    explicit Engine(bool editorMode = false);
    ~Engine() override;

    /// The one engine, or null.
    static Engine* Get();

    void Update(float) override {}
    std::string GetName() const override { return "Engine"; }
    virtual void Exit() {}

    bool IsEditorMode() const { return editorMode; }
    bool IsPaused() const { return paused.load(); }
    void SetPaused(bool value) { paused = value; }

private:
    bool editorMode = false;
    std::atomic<bool> paused{false};
    static Engine* instance;
};
