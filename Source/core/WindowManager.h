#pragma once

#include "core/ISystem.h"

#include <memory>
#include <string>

class GLWindow;

/// The one top-level window and its message pump (main thread); a closed window ends the game.
/// Stand-in until its owner's version lands: a plain SDL window through the platform layer.
class WindowManager : public ISystem
{
public:
    /// The one instance, or null.
    static WindowManager* Get();
    WindowManager(void* instanceHandle, int showCommand);
    ~WindowManager() override;

    void Update(float) override;
    std::string GetName() const override { return "WindowManager"; }

    /// The platform window the renderer draws into.
    GLWindow* GetWindow() const { return window.get(); }

    int width = 1280;
    int height = 720;

private:
    std::unique_ptr<GLWindow> window;
};

/// Shows or hides the mouse cursor; in editor mode it stays shown.
void SetCursorVisible(bool show);

