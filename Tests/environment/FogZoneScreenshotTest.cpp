// The world level's fog zone drawn by the real renderer: the amber fog it fades in over its duration closes
// the far end of the view. With OSTREL_SHOTS_DIR set, the picture is also written there as a PNG file.
#include "graphics/PlayedWorldFixture.h"

#include "environment/FogInterpolateBehavior.h"
#include "graphics/Screenshot.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>   // compiled once in this executable, by the final room's test

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
using FogZoneScreenshot = PlayedWorldFixture;

void WritePng(const std::string& name, const std::vector<glm::vec4>& picture, int width, int height)
{
    const char* shots = std::getenv("OSTREL_SHOTS_DIR");
    if (!shots)
        return;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb[(static_cast<std::size_t>(height - 1 - y) * width + x) * 3 + c] = static_cast<std::uint8_t>(
                    std::clamp(picture[static_cast<std::size_t>(y) * width + x][c], 0.0f, 1.0f) * 255.0f + 0.5f);
    stbi_write_png((std::string(shots) + "/" + name + ".png").c_str(), width, height, 3, rgb.data(), width * 3);
}
}

TEST_F(FogZoneScreenshot, TheZonesFogFadesInOverItsDurationAndVeilsTheFarView)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    auto* zone = factory->FindGameObjectByName("World01_FogZone")->Get<FogInterpolateBehavior>();
    ASSERT_NE(zone, nullptr);
    // From inside the zone, looking across the big floor.
    const glm::vec3 eye(205, 245, 250), target(120, 236, 320);
    LookAt(eye, target);
    Play(2);
    const std::vector<glm::vec4> clear = Picture();

    // As when the player walks in; past the zone's three seconds the fog has its values.
    zone->StartFogTween();
    Play(static_cast<int>(zone->duration * 60.0f) + 30);
    EXPECT_NEAR(gm->fog.maxFogDistance, zone->maxDist, 0.01f);
    EXPECT_NEAR(gm->fog.fogColor.r, zone->color.r, 0.01f);
    LookAt(eye, target);
    Play(1);
    const std::vector<glm::vec4> foggy = Picture();
    ASSERT_TRUE(SaveScreenshot((folder / "fog-zone.dds").string(), Width, Height));
    WritePng("fog-zone", foggy, Width, Height);
    EXPECT_GT(Difference(clear, foggy, 0.0f, 0.0f, 1.0f, 1.0f), Width * Height * 0.02f)
        << "the fog changes the colours of the view";
}
