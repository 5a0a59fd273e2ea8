/*
 * Opens a real window, creates a GL context on it, clears to a known colour and reads the centre
 * pixel back. A second test needs no window and asks that the display report at least one mode
 * with positive sizes.
 */
#include "platform/DisplayModes.h"
#include "platform/GLContext.h"
#include "platform/PlatformWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>

TEST(GLContext, AWindowGetsACoreContextThatDrawsAndReadsBack)
{
    PlatformWindow window("OSTREL: The Amber Vault", 200, 200, 1280, 720);
    ASSERT_TRUE(window.IsOpen());
    void* context = CreateGLContext(window);
    ASSERT_NE(context, nullptr) << GLContextError();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_GE(version[0], '3');

    glViewport(0, 0, 1280, 720);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::uint8_t pixel[4] = {0, 0, 0, 0};
    // Read before the swap, which leaves the back buffer undefined. Green 0.5 becomes 127.5 of
    // 255, so 127 or 128 may come back.
    glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    SwapWindowBuffers(window);
    DeleteGLContext(context);
}

TEST(DisplayModes, TheDisplayReportsItsModes)
{
    const std::vector<DisplayModeSize> modes = ListDisplayModes();
    ASSERT_FALSE(modes.empty());
    for (const DisplayModeSize& mode : modes)
    {
        EXPECT_GT(mode.width, 0);
        EXPECT_GT(mode.height, 0);
    }
}
