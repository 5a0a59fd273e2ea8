/*
 * Checks which window sizes are accepted and what the renderer does with one that is not.
 * IsDrawableSize is tried on a table of sizes; then the renderer is started with sizes given as
 * settings, and its G-buffer shows which size was used. A test on the fixture must call Start
 * itself before it touches gm.
 */
#include "RendererFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
/// The renderer started with a window size taken from the settings file.
class SettingsSizeRenderer : public RendererFixture
{
protected:
    void Start(int width, int height, bool fullScreen)
    {
        // The settings are stored before the base SetUp runs, since that is what starts the
        // renderer. Its error output is captured around the call and kept in said.
        settingsWidth = width;
        settingsHeight = height;
        settingsFullScreen = fullScreen;
        testing::internal::CaptureStderr();
        RendererFixture::SetUp();
        said = testing::internal::GetCapturedStderr();
    }
    // Empty, so that GoogleTest does not start the renderer before the test has chosen a size.
    void SetUp() override {}

    std::string said;
};
}

TEST(WindowSize, ASizeFitsTheDisplayAndTheDriver)
{
    // The limits are inclusive: 1920 by 1080 fits a display of that size and 1921 does not. A
    // display of 0 by 0 sets no limit and leaves the driver's maximum to decide.
    struct Case { int width, height, displayWidth, displayHeight, driverMaximum; bool drawable; };
    const Case cases[] = {
        {1280, 720, 1920, 1080, 16384, true},       {1920, 1080, 1920, 1080, 16384, true},
        {1921, 1080, 1920, 1080, 16384, false},     {1280, 1081, 1920, 1080, 16384, false},
        {20000, 20000, 0, 0, 16384, false},         {16384, 16384, 0, 0, 16384, true},
        {2000000000, 2000000000, 1920, 1080, 16384, false},
        {0, 720, 1920, 1080, 16384, false},          {1280, -1, 1920, 1080, 16384, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphicsManager::IsDrawableSize(c.width, c.height, c.displayWidth, c.displayHeight, c.driverMaximum),
                  c.drawable)
            << c.width << "x" << c.height;
}

TEST_F(SettingsSizeRenderer, AHugeSettingsSizeFallsBackTo1280By720AndSaysWhy)
{
    Start(2000000000, 2000000000, false);
    ASSERT_TRUE(gm->gBuffer);
    EXPECT_EQ(gm->gBuffer->width, 1280);
    EXPECT_EQ(gm->gBuffer->height, 720);
    EXPECT_EQ(engine->width, 1280);   // saved back so later starts are sound
    EXPECT_EQ(engine->height, 720);
    EXPECT_NE(said.find("The window size 2000000000 by 2000000000 of the settings file"), std::string::npos) << said;
}

TEST_F(SettingsSizeRenderer, ASizeBeyondTheDriverInFullScreenFallsBackToo)
{
    Start(20000, 30000000, true);
    ASSERT_TRUE(gm->gBuffer);
    EXPECT_EQ(gm->gBuffer->width, 1280);
    EXPECT_EQ(gm->gBuffer->height, 720);
}

TEST_F(SettingsSizeRenderer, ASizeTheDisplayHoldsIsKept)
{
    Start(320, 200, false);
    EXPECT_EQ(gm->gBuffer->width, 320);
    EXPECT_EQ(gm->gBuffer->height, 200);
    EXPECT_EQ(said.find("The window size"), std::string::npos) << said;
}
