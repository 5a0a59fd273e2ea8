#pragma once

#include "core/ISystem.h"

#include <string>

/// Placeholder of the engine: only the process-wide pointer and the options that assets and the camera read.
class Engine : public ISystem
{
public:
    Engine();
    ~Engine() override;

    void Update(float) override {}
    std::string GetName() const override { return "Engine"; }

    /// The one engine, or null before it exists.
    static Engine* Instance();

    bool editorMode = false;
    bool paused = false;
    bool invertMouseX = false;
    bool invertMouseY = false;
    float mouseSensitivity = 0.5f;
    bool fullScreen = false;
    int width = 1280;
    int height = 720;
};
