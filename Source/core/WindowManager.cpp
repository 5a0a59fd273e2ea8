#include "core/WindowManager.h"

namespace
{
WindowManager* windowInstance = nullptr;
}

WindowManager::WindowManager(int clientWidth, int clientHeight) : clientWidth(clientWidth), clientHeight(clientHeight)
{
    windowInstance = this;
}

WindowManager::~WindowManager()
{
    if (windowInstance == this)
        windowInstance = nullptr;
}

WindowManager* WindowManager::Get()
{
    return windowInstance;
}
