/*
 * Steps the shipped level list from intro to menu to world, then walks a camera through the
 * world's halls and checks by name which objects are alive. ShippedGame owns the managers and does
 * on one thread what the game loop and the level loading would do: NextLevel() changes level, and
 * Frame() updates the factory, streams around the camera and serves the loads that were queued.
 */
#include "core/ObjectAllocatorRegistry.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
/// The shipped game data, read from Game/ as the game reads it.
struct ShippedGame
{
    ShippedGame()
    {
        previous = std::filesystem::current_path();
        // The folder has to change before the managers are built: the current level is already
        // known once LevelManager is constructed, before any Init().
        std::filesystem::current_path(OSTREL_GAME_DIR);
        registry = std::make_unique<ObjectAllocatorRegistry>();
        factory = std::make_unique<Factory>();
        levels = std::make_unique<LevelManager>();
        scenes = std::make_unique<SceneManager>();
    }
    ~ShippedGame()
    {
        // Managers go in reverse order of creation. The registry is not reset here, so it outlives
        // them and goes with the remaining members after this body.
        scenes.reset();
        levels.reset();
        factory.reset();
        std::filesystem::current_path(previous);
    }

    void NextLevel()
    {
        // The next level is chosen first, then the old objects are destroyed, and only then do the
        // managers start again. The closing factory update comes before the tests look for the new
        // level's objects.
        levels->NextLevel();
        factory->DestroyAllGameObjects();
        levels->Shutdown();
        levels->Init();
        scenes->Init();
        factory->Update(0.0f);
    }

    void Frame(float x)
    {
        factory->Update(0.0f);
        if (scenes->StreamsScenes())
            scenes->StreamAround({x, 0.0f, 0.0f});
        // Serves queued loads on this thread until none is left, so a frame ends with its loads
        // done.
        while (levels->ServeSceneLoad(0))
        {
        }
    }

    bool Has(const std::string& name) const { return factory->FindGameObjectByName(name) != nullptr; }

    std::filesystem::path previous;
    std::unique_ptr<ObjectAllocatorRegistry> registry;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<LevelManager> levels;
    std::unique_ptr<SceneManager> scenes;
};
}

TEST(SampleLevels, TheGameGoesFromTheIntroToTheMenuToTheWorld)
{
    ShippedGame game;
    ASSERT_TRUE(game.levels->GetCurrentLevel());
    EXPECT_EQ(game.levels->GetCurrentLevel()->name, "lvl_Intro");
    game.levels->Init();
    game.factory->Update(0.0f);
    EXPECT_TRUE(game.Has("Intro"));
    EXPECT_TRUE(game.Has("Loading_Blue"));

    game.NextLevel();
    EXPECT_EQ(game.levels->GetCurrentLevel()->name, "lvl_MainMenu");
    EXPECT_TRUE(game.Has("MainMenu"));
    EXPECT_FALSE(game.scenes->StreamsScenes());

    game.NextLevel();
    EXPECT_EQ(game.levels->GetCurrentLevel()->name, "lvl_World01");
    EXPECT_TRUE(game.Has("World01_Path"));
    EXPECT_TRUE(game.scenes->StreamsScenes());
}

TEST(SampleLevels, WalkingThroughTheHallsStreamsThemInAndOut)
{
    ShippedGame game;
    game.NextLevel();
    game.NextLevel();
    ASSERT_EQ(game.levels->GetCurrentLevel()->name, "lvl_World01");
    struct Step { float x; bool a, b, c; };
    const Step walk[] = {{0, true, true, false}, {300, true, true, true}, {600, false, true, true},
                         {300, true, true, true}, {-100, true, true, false}};
    for (const Step& step : walk)
    {
        // One frame is not enough: loads are served at the end of a frame, and an unload queued by
        // the camera step waits for a later factory update.
        for (int frame = 0; frame < 3; ++frame)
            game.Frame(step.x);
        EXPECT_EQ(game.Has("HallA_Floor"), step.a) << step.x;
        EXPECT_EQ(game.Has("HallB_Pillar"), step.b) << step.x;
        EXPECT_EQ(game.Has("HallC_WallNorth"), step.c) << step.x;
        EXPECT_TRUE(game.Has("World01_Path")) << step.x;
    }
    EXPECT_EQ(game.scenes->FindSceneAt({600.0f, 0.0f, 0.0f})->Offset, glm::vec3(600.0f, 0.0f, 0.0f));
}
