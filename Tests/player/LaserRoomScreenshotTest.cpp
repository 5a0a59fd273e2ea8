// The world level's laser room drawn by the real renderer, its beam traced on the real collision manager.
#include "graphics/PlayedWorldFixture.h"
#include "graphics/SampleScene.h"
#include "graphics/ScreenProbe.h"

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Screenshot.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "player/LaserDoorBehavior.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "player/LaserReceiverStaticBehavior.h"
#include "puzzles/StatueBehavior.h"
#include "tweens/TweenManager.h"

#include <gtest/gtest.h>

using LaserRoomScreenshot = PlayedWorldFixture;

// Takes two pictures from the same camera, first with the emitter off and then on, so that what
// differs between them can be put down to the beam. The traced result is checked as well as the
// pixels.
TEST_F(LaserRoomScreenshot, TheBeamRunsFromTheEmitterOverTheCrystalColumnsIntoTheLitReceiver)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    // The loading work must be finished before objects are looked up by name below.
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    gm->fog.sunColor = glm::vec3(1.0f);
    // Where the player walks in from the start, looking up the room.
    LookAt(glm::vec3(150, 240, 272), glm::vec3(145, 236, 315));
    auto* emitter = factory->FindGameObjectByName("World01_LaserEmitter")->Get<LaserEmitterStaticBehavior>();
    ASSERT_NE(emitter, nullptr);
    emitter->on = false;
    // A few frames let the switch take effect before the picture is taken.
    Play(3);
    const std::vector<glm::vec4> dark = Picture();

    emitter->on = true;
    Play(3);
    const std::vector<glm::vec4> lit = Picture();
    ASSERT_TRUE(SaveScreenshot((folder / "laser-room.dds").string(), Width, Height));

    // Four segments join the five objects named here, one for each stretch between neighbours.
    EXPECT_EQ(emitter->beam.SegmentsInUse(), 4) << "emitter, two crystal columns, the statue, the receiver";
    auto* receiver = factory->FindGameObjectByName("LRS")->Get<LaserReceiverStaticBehavior>();
    EXPECT_TRUE(receiver->hitLastFrame);
    EXPECT_TRUE(factory->FindGameObjectByName("Statue")->Get<StatueBehavior>()->hitLastFrame);
    auto* door = factory->FindGameObjectByName("World01_LaserDoor")->Get<LaserDoorBehavior>();
    EXPECT_EQ(door->state, LaserDoorBehavior::Unlocked);

    int changed = 0;
    // Adds 1 for each pixel whose colour moved by more than 0.1, leaving alpha out. More than one
    // pixel in 200, half a percent of the screen, must have changed.
    for (std::size_t i = 0; i < lit.size(); ++i)
        changed += glm::length(glm::vec3(lit[i]) - glm::vec3(dark[i])) > 0.1f;
    EXPECT_GT(changed, Width * Height / 200) << "the beam and its light show on screen";
}
