// The shipped intro drawn by the real renderer: its pictures stand upright in the HUD, in their own colours.
#include "graphics/PlayedWorldFixture.h"

#include "flow/IntroBehavior.h"
#include "graphics/HUD.h"

#include <gtest/gtest.h>

using IntroLevelScreenshot = PlayedWorldFixture;

namespace
{
bool White(const glm::vec4& p) { return p.r > 0.7f && p.g > 0.7f && p.b > 0.7f; }
// No pixel can count as both colours: White needs blue above 0.7, Amber needs it below 0.35.
bool Amber(const glm::vec4& p) { return p.r > 0.6f && p.g > 0.3f && p.b < 0.35f && p.r > p.g; }
}

TEST_F(IntroLevelScreenshot, TheGameLogoShowsUprightInAmberWithItsWhiteTitleBelow)
{
    level = SampleScene::Load("Assets/Levels/lvl_Intro.xml");
    ProcessAllTasks();
    ASSERT_EQ(IntroBehavior::CurrentStage(), IntroBehavior::DisclaimerIn);
    for (int skip = 0; skip < 3; ++skip)
        IntroBehavior::Skip();
    ASSERT_EQ(IntroBehavior::CurrentStage(), IntroBehavior::GameIn);
    Play(80);   // faded in and held
    ASSERT_EQ(IntroBehavior::CurrentStage(), IntroBehavior::GameHeld);

    const std::vector<glm::vec4> hud = ScreenProbe::Read(gm->hud->framebuffer, 0, 0, 0, Width, Height);
    int whiteBelow = 0, whiteAbove = 0, amber = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            // Row 0 is the bottom of the picture, as GL reads pixels back, so rows under Height /
            // 2 are the lower half. Were the logo drawn upside down, its white title would land in
            // whiteAbove instead.
            const glm::vec4& p = hud[std::size_t(y) * Width + x];
            (y < Height / 2 ? whiteBelow : whiteAbove) += White(p);
            amber += Amber(p);
        }
    EXPECT_GT(amber, 40) << "the name in amber; white " << whiteBelow << " below, " << whiteAbove << " above";
    EXPECT_GT(whiteBelow, 5) << "the white title under the name (thin at this size)";
    // The integer division leaves a small allowance for stray pixels: with whiteBelow at its
    // smallest accepted value, 6, one white pixel may lie above; with 40, ten may.
    EXPECT_LE(whiteAbove, whiteBelow / 4) << "nothing white above the name: the picture is upright";
}
