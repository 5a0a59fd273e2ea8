// The world level's environment set pieces as shipped, on the real managers at 1/60 s, with a player walking
// into their triggers: the bridge falls, the tower flies and lands with its columns, the telescope flares up
// and the shrine's fire bursts when the camera comes close. The tower comes with its own scene, streamed in as
// the camera arrives over the set-piece floors and placed by the shipped scene list.

#include "environment/EnvironmentWorld.h"

#include "environment/ShrineParticlesBehavior.h"
#include "environment/TowerOrbitBehavior.h"
#include "graphics/Light.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "objects/LevelManager.h"
#include "objects/XMLSerializer.h"
#include "particles/ParticleSystem.h"
#include "particles/SphereEmitter.h"
#include "puzzles/ColumnBehavior.h"
#include "support/WorldLevelObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
std::string SetPieces()
{
    return WorldLevelObjects([](const std::string& name) {
        for (const char* prefix : {"World01_SetPiece", "World01_Bridge", "World01_Telescope",
                                   "TelescopeLens", "TelescopeMiddle", "World01_Shrine"})
            if (StartsWith(name, prefix))
                return true;
        return false;
    });
}

std::string ShippedLevelFile(const std::string& name)
{
    std::ifstream file(std::string(OSTREL_GAME_DIR) + "/Assets/Levels/" + name);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct WorldSetPieces : ::testing::Test
{
    EnvironmentWorld world;
    const Scene* towerScene = nullptr;

    void SetUp() override
    {
        // The planks' dust comes from the game's own particle file.
        std::filesystem::create_directory_symlink(std::filesystem::path(OSTREL_GAME_DIR) / "Assets" / "Particles",
                                                  "Assets/Particles");
        world.folder.Write("ListLevelRelatives.xml", ShippedLevelFile("ListLevelRelatives.xml"));
        world.folder.Write("lvl_01_02.xml", ShippedLevelFile("lvl_01_02.xml"));
        world.objects.scenes = std::make_unique<SceneManager>();
        towerScene = world.objects.scenes->FindSceneByName("lvl_01_02.xml");
        ASSERT_NE(towerScene, nullptr);
        // The camera where the amber area's gate puts the player down asks for the tower's scene; it is read
        // here as the level-load thread reads it, and its objects take the scene's Offset.
        world.objects.scenes->StreamAround(glm::vec3(-800, 244.5f, -530));
        const SceneLoadRequest request = world.objects.levels->PopSceneToLoad();
        ASSERT_EQ(request.file, "lvl_01_02.xml");
        ASSERT_EQ(request.id, static_cast<int>(towerScene->Id));
        XMLSerializer sceneReader("Assets/Levels/lvl_01_02.xml");
        world.objects.factory->ReadGameObjects(sceneReader, request.id, nullptr);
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

TEST_F(WorldSetPieces, TheTowersSceneOffsetPlacesItAndItsPathOverTheSetPieceFloors)
{
    const glm::vec3 offset = towerScene->Offset;
    ASSERT_GT(glm::length(offset), 100.0f) << "the scene is written around its own origin";
    GameObject* towerObject = world.Find("World01_Tower");
    ASSERT_NE(towerObject, nullptr);
    auto* tower = towerObject->Get<TowerOrbitBehavior>();
    const glm::vec3 start = world.TransformOf("World01_Tower")->position;
    EXPECT_NEAR(glm::length(start - glm::vec3(-900, 229.5f, -420)), 0.0f, 1e-3f) << "on the south floor";
    ASSERT_EQ(tower->pathNodes.size(), 4u);
    ASSERT_EQ(tower->orbitPath.size(), 5u);
    EXPECT_EQ(tower->orbitPath[0]->transform.position, start);
    for (std::size_t i = 0; i < tower->pathNodes.size(); ++i)
    {
        const glm::vec3 node = tower->orbitPath[i + 1]->transform.position;
        EXPECT_EQ(node, tower->pathNodes[i]->transform.position + offset) << "node " << i;
        // The whole flight stays inside the scene's box, so the scene is not released under a watching player.
        const Scene* around = world.objects.scenes->FindSceneAt(node);
        EXPECT_EQ(around, towerScene) << "node " << i;
    }
    // The carried columns are drawn on the tower where it stands, not around the scene's origin.
    for (GameObject* child : towerObject->Children)
        if (auto* column = child->Get<ColumnBehavior>())
            EXPECT_LT(glm::length(glm::vec2(column->meshPosition.x, column->meshPosition.z) - glm::vec2(start.x, start.z)),
                      12.0f);
    for (const char* name : {"World01_Tower", "World01_TowerTrigger"})
        EXPECT_EQ(world.objects.scenes->FindSceneAt(world.TransformOf(name)->position), towerScene) << name;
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
