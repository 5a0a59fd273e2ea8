#pragma once

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/WindowManager.h"
#include "objects/LevelManager.h"
#include "platform/KeyTable.h"
#include "platform/PlatformWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

/// A real window with the systems input needs, driven frame by frame. Device input is injected as SDL events,
/// which the window's pump reads like real ones. The window lives on SDL's offscreen display, so the focus is
/// only what a test says it is, however many other tests share the X display.
class WindowFixture : public ::testing::Test
{
protected:
    void SetUpSystems(bool editorMode)
    {
        // SDL video stays up once started, so the display is chosen by the first window of the process.
        if (!SDL_WasInit(SDL_INIT_VIDEO))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        previousFolder = std::filesystem::current_path();
        // Editor mode runs one folder down, so its ".." paths reach the game folder.
        const std::filesystem::path folder = std::filesystem::path(OSTREL_GAME_DIR) / (editorMode ? "Editor" : "");
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        levels = std::make_unique<LevelManager>();
        events = std::make_unique<EventManager>();
        events->Init();
        window = std::make_unique<WindowManager>(editorMode);
        input = std::make_unique<InputManager>(editorMode);
        input->Init();
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        Frame();
    }
    void SetUp() override { SetUpSystems(false); }
    void TearDown() override
    {
        input->Shutdown();
        input.reset();
        window.reset();
        events.reset();
        levels.reset();
        std::filesystem::current_path(previousFolder);
        unsetenv("SDL_VIDEODRIVER");
    }

    /// One frame: the main thread's pump, then the update thread's input read.
    void Frame()
    {
        window->Update(0.0f);
        input->Update(1.0f / 60.0f);
    }

    Uint32 WindowId() { return window->GetWindow().Id(); }

    void PushKey(int key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = WindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = static_cast<SDL_Scancode>(ScancodeFromDirectInputKey(key));
        SDL_PushEvent(&event);
    }
    void PushWindowEvent(Uint8 which)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = WindowId();
        event.window.event = which;
        SDL_PushEvent(&event);
    }
    void PushMouseButton(Uint8 button, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = WindowId();
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    void PushMotion(int dx, int dy)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = WindowId();
        event.motion.xrel = dx;
        event.motion.yrel = dy;
        SDL_PushEvent(&event);
    }
    void PushWheel(int notches, bool flipped = false)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = WindowId();
        event.wheel.y = notches;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&event);
    }

    std::filesystem::path previousFolder;
    std::unique_ptr<LevelManager> levels;
    std::unique_ptr<EventManager> events;
    std::unique_ptr<WindowManager> window;
    std::unique_ptr<InputManager> input;
};
