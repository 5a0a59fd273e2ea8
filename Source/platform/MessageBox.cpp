/*
 * Sends a message to one of three places: an installed hook, a real SDL box or standard error. The
 * hook comes first and replaces the rest. Otherwise the environment and the calling thread decide
 * whether a box is tried, and a box that fails falls back to the text line.
 */
#include "platform/MessageBox.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
std::mutex hookMutex;
MessageBoxHook installedHook;
std::thread::id boxThread = std::this_thread::get_id();

bool BoxesAllowed()
{
    const char* setting = std::getenv("OSTREL_MESSAGE_BOXES");
    if (setting && std::strcmp(setting, "0") == 0)
        return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        return false;
    return std::this_thread::get_id() == boxThread;
}

Uint32 SdlFlags(MessageBoxIcon icon)
{
    switch (icon)
    {
    case MessageBoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
    }
}
}

void ShowMessageBox(const std::string& caption, const std::string& text, MessageBoxIcon icon)
{
    {
        std::lock_guard<std::mutex> lock(hookMutex);
        if (installedHook)
        {
            // Runs with hookMutex held, so the hook must not itself call ShowMessageBox or
            // SetMessageBoxHook.
            installedHook(caption, text);
            return;
        }
    }
    if (!BoxesAllowed() || SDL_ShowSimpleMessageBox(SdlFlags(icon), caption.c_str(), text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void SetMessageBoxHook(MessageBoxHook hook)
{
    std::lock_guard<std::mutex> lock(hookMutex);
    installedHook = std::move(hook);
}

void SetMessageBoxThread()
{
    boxThread = std::this_thread::get_id();
}
