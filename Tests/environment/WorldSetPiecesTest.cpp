// The world level's environment set pieces as shipped, on the real managers at 1/60 s, with a player walking
// into their triggers: the bridge falls, the tower flies and lands with its columns, the telescope flares up
// and the shrine's fire bursts when the camera comes close.

#include "environment/EnvironmentWorld.h"

#include "environment/ShrineParticlesBehavior.h"
#include "environment/TowerOrbitBehavior.h"
#include "graphics/Light.h"
#include "particles/ParticleSystem.h"
#include "particles/SphereEmitter.h"
#include "puzzles/ColumnBehavior.h"
#include "support/WorldLevelObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
std::string SetPieces()
{
    return WorldLevelObjects([](const std::string& name) {
        for (const char* prefix : {"World01_SetPiece", "World01_Bridge", "World01_Tower", "World01_Telescope",
                                   "TelescopeLens", "TelescopeMiddle", "World01_Shrine"})
            if (StartsWith(name, prefix))
                return true;
        return false;
    });
}

struct WorldSetPieces : ::testing::Test
{
    EnvironmentWorld world;

    void SetUp() override
    {
        // The planks' dust comes from the game's own particle file.
        std::filesystem::create_directory_symlink(std::filesystem::path(OSTREL_GAME_DIR) / "Assets" / "Particles",
                                                  "Assets/Particles");
        const std::string objects = SetPieces();
        ASSERT_FALSE(objects.empty());
        // The player waits on the north floor, away from every trigger.
        world.Load(objects + PlayerLevels::Player(-650, 236, 340));
        for (int i = 0; i < 5; ++i)
            world.objects.factory->Update(0.0f);
        world.StartPlaying();
        world.Frames(30);
    }
    /// Puts the player down at the point (its box's centre) and lets it stand there.
    void Visit(const glm::vec3& point, int frames)
    {
        world.TransformOf("Player")->position = point;
        world.BodyOf("Player")->velocity = glm::vec3(0.0f);
        world.Frames(frames);
    }
    int BridgePiecesLeft()
    {
        int left = 0;
        for (int k = 0; k < 10; ++k)
            left += world.Find("World01_BridgePiece" + std::to_string(k)) != nullptr;
        return left;
    }
};
}

TEST_F(WorldSetPieces, WalkingOffTheBridgeIntoItsTriggerCracksItsPlanksFromTheNorthEndAndTheyFallAway)
{
    ASSERT_EQ(BridgePiecesLeft(), 10);
    Visit({-800, 236, -38}, 45);
    const float north = world.TransformOf("World01_BridgePiece0")->position.y;
    const float south = world.TransformOf("World01_BridgePiece9")->position.y;
    EXPECT_LT(north, 229.0f) << "the north plank has begun its crack";
    EXPECT_FLOAT_EQ(south, 229.0f) << "the south plank waits its turn";
    auto* dust = world.Find("World01_BridgePiece0")->Get<ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->EachParticleSystem.at(0).emitting) << "the crack shakes dust off";
    EXPECT_FALSE(world.Find("World01_BridgePiece9")->Get<ParticleSystem>()->EachParticleSystem.at(0).emitting);
    world.Frames(600);
    EXPECT_EQ(BridgePiecesLeft(), 0);
}

TEST_F(WorldSetPieces, TheTowerFliesItsPathOnItsTriggerAndSetsItsColumnsDownOnTheNorthFloor)
{
    GameObject* towerObject = world.Find("World01_Tower");
    auto* tower = towerObject->Get<TowerOrbitBehavior>();
    ASSERT_EQ(towerObject->Children.size(), 3u);
    std::vector<ColumnBehavior*> columns;
    for (GameObject* child : towerObject->Children)
        if (auto* column = child->Get<ColumnBehavior>())
            columns.push_back(column);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_FALSE(columns[0]->Blocked);
    EXPECT_TRUE(columns[1]->Blocked);

    Visit({-860, 236, -420}, 2);
    EXPECT_TRUE(tower->started);
    EXPECT_TRUE(columns[0]->Blocked) << "no shot moves a travelling column";
    Visit({-650, 236, 340}, 600);
    EXPECT_GT(world.TransformOf("World01_Tower")->position.y, 300.0f) << "in the air";
    world.Frames(500);
    EXPECT_FALSE(tower->moving);
    const glm::vec3 landed = world.TransformOf("World01_Tower")->position;
    EXPECT_NEAR(glm::length(landed - glm::vec3(-900, 229.5f, 230)), 0.0f, 1e-3f);
    EXPECT_TRUE(towerObject->Children.empty());
    EXPECT_NEAR(glm::length(world.TransformOf("World01_TowerBody")->position - glm::vec3(-900, 259.5f, 230)), 0.0f, 1e-3f);
    EXPECT_FALSE(columns[0]->Blocked) << "the top column can be shot again";
    EXPECT_TRUE(columns[1]->Blocked) << "the side column keeps the level's Blocked";
}

TEST_F(WorldSetPieces, TheTelescopeFlaresOnItsTriggerAndTheShrineBurstsWhenTheCameraComesClose)
{
    Light* light = world.Find("World01_Telescope")->Get<Light>();
    Visit({-720, 236, 70}, 212);
    EXPECT_NEAR(light->Radius, 3000.0f, 1.0f);
    Visit({-650, 236, 340}, 215);
    EXPECT_FLOAT_EQ(light->Radius, 0.0f);
    EXPECT_LT(std::abs(world.TransformOf("TelescopeMiddle")->rotation.w), 0.5f) << "the platform has turned 150 degrees";
    EXPECT_NE(world.TransformOf("TelescopeLens")->rotation, world.TransformOf("TelescopeMiddle")->rotation);

    auto* fire = world.Find("World01_Shrine")->Get<ParticleSystem>();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(dynamic_cast<SphereEmitter*>(fire->EachParticleSystem.at(0).m_pParticleEmitter), nullptr);
    world.CurrentCamera().eye = glm::vec3(-700, 250, 250);
    world.Frame();
    EXPECT_NE(dynamic_cast<SphereEmitter*>(fire->EachParticleSystem.at(0).m_pParticleEmitter), nullptr);
}
