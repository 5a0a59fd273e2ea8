#pragma once

#include "core/ISystem.h"

#include <atomic>
#include <string>

/// Placeholder of the engine: the process-wide pointer, the editor-mode and paused flags, and the
/// options that assets, the camera and the renderer read.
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
    void SetEditorMode(bool value) { editorMode = value; }
    bool IsPaused() const { return paused.load(); }
    void SetPaused(bool value) { paused = value; }

    bool invertMouseX = false;
    bool invertMouseY = false;
    float mouseSensitivity = 0.5f;
    bool fullScreen = false;
    int width = 1280;
    int height = 720;

private:
    bool editorMode = false;
    std::atomic<bool> paused{false};
    static Engine* instance;
};
