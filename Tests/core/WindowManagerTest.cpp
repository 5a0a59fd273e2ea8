/*
 * Opens a real window through WindowManager and checks its placement, size, full screen switch,
 * quitting, cursor, focus and GL context. Open() builds the game folder, the level manager and the
 * window in that order, and Settle() pumps the window so that the X server's answers are in before
 * geometry is read. Events are pushed into SDL's own queue and take effect in the next Update(),
 * so those tests need a single call. A quit request shows up as the level manager's state.
 */
#include "core/WindowManager.h"

#include "core/EngineGameFolder.h"
#include "objects/LevelManager.h"
#include "platform/GLContext.h"
#include "platform/PlatformWindow.h"

#include <GL/gl.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

/// The window on the test's X display (Xvfb, no window manager).
class WindowManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SDL reads this variable when its video starts, so a leftover "offscreen" has to go
        // before the first window is made.
        unsetenv("SDL_VIDEODRIVER");
        // SDL video stays up once started: after an offscreen window in this process there is no X window to test.
        if (SDL_WasInit(SDL_INIT_VIDEO) && std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
            GTEST_SKIP() << "needs the X display; ctest runs each test in its own process";
    }
    // A test that opens twice must reset the window first: the assignment below would build the
    // new manager while the old one still lives.
    void Open(bool editorMode)
    {
        levels.reset();
        gameFolder.reset();   // the old folder gives the working directory back first
        gameFolder = std::make_unique<EngineGameFolder>(editorMode);
        levels = std::make_unique<LevelManager>();
        window = std::make_unique<WindowManager>(editorMode);
        Settle();
    }
    /// Pumps until the X server has answered the last requests.
    void Settle()
    {
        // Five rounds of 10 ms give the server about 50 ms, since moves and resizes are requests
        // that it answers later.
        for (int i = 0; i < 5; ++i)
        {
            window->Update(0.0f);
            SDL_Delay(10);
        }
    }
    void ExpectClient(int x, int y, int width, int height)
    {
        // Starting at -1 makes a getter that writes nothing fail, even where 0 is expected.
        int px = -1, py = -1, w = -1, h = -1;
        window->GetWindow().GetClientPosition(px, py);
        window->GetWindow().GetClientSize(w, h);
        EXPECT_EQ(px, x);
        EXPECT_EQ(py, y);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
    }
    void PushWindowEvent(Uint8 which)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->GetWindow().Id();
        event.window.event = which;
        SDL_PushEvent(&event);
    }

    // Members are destroyed in reverse order, so the window goes first, then the levels, and the
    // folder last.
    std::unique_ptr<EngineGameFolder> gameFolder;
    std::unique_ptr<LevelManager> levels;
    std::unique_ptr<WindowManager> window;
};

TEST_F(WindowManagerTest, GameModeWindowStartsAt200With1280By720)
{
    Open(false);
    EXPECT_EQ(WindowManager::Get(), window.get());
    EXPECT_EQ(window->GetName(), "WindowManager");
    EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(window->GetWindow().NativeHandle())),
                 "OSTREL: The Amber Vault");
    EXPECT_EQ(window->GetWidth(), 1280);
    EXPECT_EQ(window->GetHeight(), 720);
    ExpectClient(200, 200, 1280, 720);
    EXPECT_TRUE(window->GetWindow().IsBordered());
    // Destroying the manager must also clear the pointer that Get() hands out.
    window.reset();
    EXPECT_EQ(WindowManager::Get(), nullptr);
}

TEST_F(WindowManagerTest, EditorModeWindowStartsAtTheCorner)
{
    Open(true);
    ExpectClient(0, 0, 1280, 720);
}

TEST_F(WindowManagerTest, FullScreenAndBack)
{
    Open(false);
    // The size is chosen before the switch, both here and on the way back, so each mode starts
    // with its final resolution.
    window->SetResolution(1920, 1080);
    window->SetFullscreen(true);
    Settle();
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_FALSE(window->GetWindow().IsBordered());
    ExpectClient(0, 0, 1920, 1080);

    window->SetResolution(1280, 720);
    window->SetFullscreen(false);
    Settle();
    EXPECT_TRUE(window->GetWindow().IsBordered());
    // Windowed, the client area is exactly the chosen size.
    int w = 0, h = 0;
    window->GetWindow().GetClientSize(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
}

TEST_F(WindowManagerTest, ResolutionChangeStoresTheSizeAndMovesToTheCorner)
{
    Open(false);
    const struct
    {
        // The list ends with 800 by 600, which is the size the invalid call after the loop must
        // leave in place.
        int width, height;
    } sizes[] = {{1920, 1080}, {1024, 768}, {800, 600}};
    for (const auto& size : sizes)
    {
        // The checks are shared by three sizes, so the width is added to a failure message to tell
        // them apart.
        SCOPED_TRACE(size.width);
        window->SetResolution(size.width, size.height);
        Settle();
        EXPECT_EQ(window->GetWidth(), size.width);
        EXPECT_EQ(window->GetHeight(), size.height);
        ExpectClient(0, 0, size.width, size.height);
    }
    window->SetResolution(0, -5);   // nonsense keeps the last size
    EXPECT_EQ(window->GetWidth(), 800);
}

TEST_F(WindowManagerTest, ClosingTheWindowQuitsAfterTheFrame)
{
    Open(false);
    // The state is 2 while running and must be 0 after the one Update() that reads the close
    // event.
    EXPECT_EQ(levels->GetState(), 2);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    window->Update(0.0f);
    EXPECT_EQ(levels->GetState(), 0);
}

TEST_F(WindowManagerTest, TheQuitEventQuitsToo)
{
    Open(false);
    // SDL_QUIT carries no window id, unlike the close event, so it has to be handled without
    // matching it to a window.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->Update(0.0f);
    EXPECT_EQ(levels->GetState(), 0);
}

TEST_F(WindowManagerTest, CursorHidesInTheGameButNeverInTheEditor)
{
    Open(false);
    SetCursorVisible(false);
    EXPECT_FALSE(window->GetWindow().IsCursorShown());
    SetCursorVisible(true);
    EXPECT_TRUE(window->GetWindow().IsCursorShown());
    // The game window is closed before the editor one is opened, so two managers never live at
    // once.
    window.reset();

    Open(true);
    SetCursorVisible(false);
    EXPECT_TRUE(window->GetWindow().IsCursorShown());
}

TEST_F(WindowManagerTest, FocusLossIsIgnoredInEditorMode)
{
    Open(true);
    // Focus is gained first, so that the check below shows the loss being ignored and not a state
    // that was never set.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->Update(0.0f);
    EXPECT_TRUE(WindowManager::HasFocus());
}

TEST_F(WindowManagerTest, GLContextDrawsIntoTheWindow)
{
    Open(false);
    void* context = CreateGLContext(window->GetWindow());
    ASSERT_NE(context, nullptr) << GLContextError();
    int major = 0, minor = 0, profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    // Major 3 and minor 3 give 3 * 10 + 3 = 33, which checks both numbers at once.
    EXPECT_EQ(major * 10 + minor, 33);
    EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_CORE);
    int doubleBuffer = 0, depth = 0;
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
    EXPECT_EQ(doubleBuffer, 1);
    EXPECT_GE(depth, 24);

    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // The pixel is read before the swap, because the back buffer's contents are undefined after
    // it.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // Green 0.5 * 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of 1.
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    SwapWindowBuffers(window->GetWindow());

    // The window's owner may go first: the window stays until the context is gone.
    window.reset();
    DeleteGLContext(context);
}
