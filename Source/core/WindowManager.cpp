#include "core/WindowManager.h"

#include "core/Engine.h"
#include "objects/LevelManager.h"
#include "platform/GLWindow.h"
#include "platform/MessageBox.h"

#include <cstdlib>

namespace
{
WindowManager* instance = nullptr;
}

WindowManager* WindowManager::Get() { return instance; }

WindowManager::WindowManager(void*, int)
{
    const bool editor = Engine::Get() && Engine::Get()->editorMode;
    window = std::make_unique<GLWindow>("OSTREL: The Amber Vault", editor ? 0 : 200, editor ? 0 : 200, width, height);
    if (!window->IsOpen())
    {
        // Nothing can be drawn or read without the window: report and end the program.
        ShowMessageBox("", "Failed to Create the window!", MessageBoxIcon::Error);
        std::exit(1);
    }
    instance = this;
}

WindowManager::~WindowManager()
{
    if (instance == this)
        instance = nullptr;
}

void WindowManager::Update(float)
{
    if (window->PumpEvents() && LevelManager::Get())
        LevelManager::Get()->QuitLevel();
}

void SetCursorVisible(bool show)
{
    GLWindow::ShowCursor(show || (Engine::Get() && Engine::Get()->editorMode));
}
