// The shipped world's loading screen drawn by the real renderer: each of its four pictures stands upright, its
// brighter sky at the top and its progress bar across the lower part of the view.
#include "graphics/PlayedWorldFixture.h"

#include "graphics/HUD.h"
#include "graphics/RenderableHUD.h"
#include "support/WorldLevelObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using LoadingScreenshot = PlayedWorldFixture;

// The loading objects of the world are written to a small level of their own and loaded from
// there. Each picture is then shown alone, read back from the HUD framebuffer and judged by the
// summed colour of each row in a strip on its left.
TEST_F(LoadingScreenshot, EachLoadingPictureStandsUprightWithItsBarInTheLowerPart)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ostrel_loading_screen_test.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << "<dummy>\n"
                        << WorldLevelObjects([](const std::string& name) { return StartsWith(name, "Loading"); })
                        << "</dummy>\n";
    level = SampleScene::Load(file.string());
    std::filesystem::remove(file);
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    // The result is used without a check, so each name passed must be among the objects loaded
    // above.
    auto hud = [&](const std::string& name) { return factory->FindGameObjectByName(name)->Get<RenderableHUD>(); };
    for (const char* name : {"Loading_Blue", "Loading_Solid", "Loading_Fade"})
        hud(name)->alpha = 0.0f;
    for (int k = 1; k <= 4; ++k)
    {
        SCOPED_TRACE(k);
        // One picture is opaque at a time: k = 2 gives the alphas 0, 1, 0, 0.
        for (int other = 1; other <= 4; ++other)
            hud("Loading0" + std::to_string(other))->alpha = other == k ? 1.0f : 0.0f;
        Frames(2);
        const std::vector<glm::vec4> picture = ScreenProbe::Read(gm->hud->framebuffer, 0, 0, 0, Width, Height);
        // Rows count from the bottom of the view; the bar is the brightest band of the picture where every
        // picture's bar is filled (its left part).
        int brightestRow = 0;
        // Starting at -1 lets even a black bottom row, with sum 0, become the first brightest row.
        float brightest = -1.0f, lowerHalf = 0.0f, upperHalf = 0.0f;
        for (int y = 0; y < Height; ++y)
        {
            float sum = 0.0f;
            // The multiplication comes before the integer division; a width of 1000 would give
            // columns 150 to 299.
            for (int x = Width * 15 / 100; x < Width * 30 / 100; ++x)
                sum += picture[std::size_t(y) * Width + x].r + picture[std::size_t(y) * Width + x].g +
                       picture[std::size_t(y) * Width + x].b;
            if (sum > brightest)
                brightest = sum, brightestRow = y;
            const bool barBand = y < Height / 3;
            // The bar's third counts for neither sum, so a bright bar cannot tip the comparison.
            // With 90 rows, 30 to 59 go to lowerHalf and 60 to 89 to upperHalf.
            if (!barBand)
                (y < Height * 2 / 3 ? lowerHalf : upperHalf) += sum;
        }
        EXPECT_LT(brightestRow, Height / 3) << "the bar runs across the lower part";
        EXPECT_GT(upperHalf, lowerHalf) << "the sky is brighter at the top";
    }
}

TEST_F(LoadingScreenshot, TheWorldsHUDBadgeWaitsUnderTheLoadingScreenUntilItIsGone)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ostrel_loading_badge_test.xml";
    std::ofstream(file) << "<dummy>\n" << WorldLevelObjects([](const std::string& name) {
        return StartsWith(name, "Loading") || name == "World01_HUDBadge";
    }) << "</dummy>\n";
    level = SampleScene::Load(file.string());
    std::filesystem::remove(file);
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    auto hud = [&](const std::string& name) { return factory->FindGameObjectByName(name)->Get<RenderableHUD>(); };
    for (const char* name : {"Loading_Blue", "Loading_Solid", "Loading_Fade", "Loading02", "Loading03", "Loading04"})
        hud(name)->alpha = 0.0f;
    hud("Loading01")->alpha = 1.0f;
    RenderableHUD* badge = hud("World01_HUDBadge");
    const float badgeAlpha = badge->alpha;
    // A nearly invisible badge would make the first comparison below pass without proving
    // anything.
    ASSERT_GT(badgeAlpha, 0.5f);
    auto hudTarget = [&](float alpha) {
        badge->alpha = alpha;
        Frames(2);
        return ScreenProbe::Read(gm->hud->framebuffer, 0, 0, 0, Width, Height);
    };
    // The badge sits in the upper right corner of the view.
    const float x0 = 0.75f, y0 = 0.7f, x1 = 1.0f, y1 = 1.0f;
    // The two calls may run in either order; each sets the badge's alpha itself before drawing, so
    // the difference is the same.
    EXPECT_LT(Difference(hudTarget(0.0f), hudTarget(badgeAlpha), x0, y0, x1, y1), 0.5f)
        << "nothing of the badge shows on the loading picture";
    SampleScene::LoadingScreen()->Hide();
    EXPECT_GT(Difference(hudTarget(0.0f), hudTarget(badgeAlpha), x0, y0, x1, y1), 50.0f)
        << "once the screen is gone the badge is drawn";
}
