#include "core/WindowManager.h"

#include "core/Engine.h"
#include "objects/LevelManager.h"
#include "platform/GLWindow.h"
#include "platform/MessageBox.h"

#include <cstdlib>

WindowManager* gWindowManager = nullptr;

WindowManager::WindowManager(void*, int)
{
    const bool editor = gEngine && gEngine->editorMode;
    window = std::make_unique<GLWindow>("OSTREL: The Amber Vault", editor ? 0 : 200, editor ? 0 : 200, width, height);
    if (!window->IsOpen())
    {
        // Nothing can be drawn or read without the window: report and end the program.
        ShowMessageBox("", "Failed to Create the window!", MessageBoxIcon::Error);
        std::exit(1);
    }
    gWindowManager = this;
}

WindowManager::~WindowManager()
{
    if (gWindowManager == this)
        gWindowManager = nullptr;
}

void WindowManager::Update(float)
{
    if (window->PumpEvents() && gLevelManager)
        gLevelManager->QuitLevel();
}

void SetCursorVisible(bool show)
{
    GLWindow::ShowCursor(show || (gEngine && gEngine->editorMode));
}
