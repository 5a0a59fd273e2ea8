// The world level's fog zone drawn by the real renderer: the amber fog it fades in over its duration closes
// the far end of the view. With OSTREL_SHOTS_DIR set, the picture is also written there as a PNG file.
#include "graphics/PlayedWorldFixture.h"

#include "environment/FogInterpolateBehavior.h"
#include "graphics/Screenshot.h"

#include <gtest/gtest.h>
#include "graphics/ShotPng.h"

using FogZoneScreenshot = PlayedWorldFixture;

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
    WriteShotPng("fog-zone", foggy, Width, Height);
    EXPECT_GT(Difference(clear, foggy, 0.0f, 0.0f, 1.0f, 1.0f), Width * Height * 0.02f)
        << "the fog changes the colours of the view";
}
