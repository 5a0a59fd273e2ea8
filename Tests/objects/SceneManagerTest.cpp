/*
 * Checks how the scene list is read and how a moving camera turns it into load and unload
 * requests. World writes a test folder, builds the managers over it and plays one frame at a time
 * on a single thread, so results do not depend on timing. SceneManager decides what is wanted,
 * LevelManager holds the requests and the record of loaded scenes, and the factory holds the
 * objects. Some tests pop the requests by hand to look at them, others let Frame() serve them and
 * count the objects.
 */
#include "core/ObjectAllocatorRegistry.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Scene.h"
#include "objects/SceneManager.h"
#include "support/LevelTestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Loaded = std::map<int, std::string>;

/// The game folder, the factory and both managers, driven one frame at a time on this thread.
struct World
{
    World()
    {
        // The files must exist before the managers are built, since SceneManager reads its list
        // while being constructed.
        folder.WriteWorld();
        registry = std::make_unique<ObjectAllocatorRegistry>();
        factory = std::make_unique<Factory>();
        levels = std::make_unique<LevelManager>();
        scenes = std::make_unique<SceneManager>();
    }

    void StartLevel(const std::string& name)
    {
        // The level is selected before the managers restart, and scenes->Init() comes last so that
        // it sees the new level.
        levels->GoToLevel(levels->GetLevel(name));
        levels->Shutdown();
        levels->Init();
        scenes->Init();
    }

    /// One frame: the Factory's update, the scene step with the camera at x, then the level-load thread's work.
    void Frame(float x)
    {
        // The update runs before the camera step, so an unload queued in one frame is served at
        // the start of the next.
        factory->Update(0.0f);
        scenes->StreamAround({x, 0.0f, 0.0f});
        while (levels->ServeSceneLoad(0))
        {
        }
    }

    int Count(const std::string& name) const
    {
        int count = 0;
        // The comparison adds 0 or 1 per live object. Counting, rather than finding one by name,
        // also catches a scene whose objects were loaded twice.
        for (GameObject* object : factory->LiveObjectsInIdOrder())
            count += object->Name == name;
        return count;
    }

    LevelTestFolder folder;
    std::unique_ptr<ObjectAllocatorRegistry> registry;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<LevelManager> levels;
    std::unique_ptr<SceneManager> scenes;
};
}

TEST(Scene, ContainsIncludesBothBounds)
{
    Scene scene;
    scene.Centre = {10.0f, 0.0f, 0.0f};
    scene.HalfExtents = {5.0f, 1.0f, 1.0f};
    struct Case { float x, y, z; bool inside; };
    // With centre 10 and half extent 5 the box covers x from 5 to 15, and y and z from -1 to 1.
    // The first two cases sit on a face and on a corner and count as inside; the others pass one
    // bound on a single axis.
    const Case cases[] = {{15, 0, 0, true}, {5, 1, -1, true}, {15.001f, 0, 0, false}, {10, 1.01f, 0, false},
                          {10, 0, -1.5f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(scene.Contains(c.x, c.y, c.z), c.inside) << c.x << " " << c.y << " " << c.z;
}

TEST(SceneManager, ReadsTheSceneListSizesHalved)
{
    World world;
    // Ids count from 1 in list order, so scene_B.xml is 2 and scene_C.xml is 3. Id 0 is left for
    // the level file.
    Scene* b = world.scenes->GetScene(2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetName(), "scene_B.xml");
    EXPECT_EQ(b->Centre, glm::vec3(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(b->HalfExtents, glm::vec3(50.0f));
    EXPECT_EQ(b->Relatives, (std::vector<std::string>{"scene_A.xml", "scene_C.xml"}));
    // The cast turns -1 into the largest unsigned value, which must give null instead of being
    // used as an index.
    EXPECT_EQ(world.scenes->GetScene(static_cast<unsigned>(-1)), nullptr);
    EXPECT_EQ(world.scenes->FindSceneByName("scene_C.xml")->Id, 3);
}

TEST(SceneManager, ASceneWithoutANameFirstIsReadSafely)
{
    World world;
    // Only two of the five elements count. The first and last Scene have no name and Other is not
    // a scene, and none of them uses up an id, so the survivors are numbered 1 and 2.
    world.folder.Write("ListLevelRelatives.xml", R"(
      <Scene><Pos X="1" Y="2" Z="3"/><Width float="10"/></Scene>
      <Scene><Width float="10"/><Name string="late_name.xml"/><Offset X="7"/></Scene>
      <Other><Name string="not_a_scene.xml"/></Other>
      <Scene><Name string="second.xml"/></Scene>
      <Scene/>)");
    SceneManager scenes;
    ASSERT_EQ(scenes.GetScenes().size(), 2u);
    Scene* first = scenes.GetScene(1);
    EXPECT_EQ(first->Name, "late_name.xml");
    EXPECT_EQ(first->HalfExtents.x, 5.0f);      // read before "Name", kept by its own scene
    EXPECT_EQ(first->Offset, glm::vec3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(scenes.GetScene(2)->Name, "second.xml");
    // The second scene gives no sizes, so it must show zeros and not the 5 that the scene before
    // it received.
    EXPECT_EQ(scenes.GetScene(2)->HalfExtents, glm::vec3(0.0f));
}

TEST(SceneManager, SceneNamesLeadingOutOfTheLevelsFolderAreRefused)
{
    World world;
    world.folder.Write("ListLevelRelatives.xml", R"(
      <Scene><Name string="../../outside.xml"/></Scene>
      <Scene><Name string="inside.xml"/></Scene>
      <Scene><Name string="/etc/outside.xml"/></Scene>)");
    // Capturing starts before the manager is built because the refusals are printed while its
    // constructor reads the list.
    testing::internal::CaptureStderr();
    SceneManager scenes;
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(scenes.GetScenes().size(), 1u);
    // The refused entry ahead of it takes no id, so the second scene listed becomes number 1.
    EXPECT_EQ(scenes.GetScene(1)->Name, "inside.xml");
    EXPECT_EQ(said, "Refused scene file outside the levels folder: ../../outside.xml\n"
                    "Refused scene file outside the levels folder: /etc/outside.xml\n");
}

TEST(SceneManager, APointOnASharedFaceBelongsToTheLowerId)
{
    World world;
    // B is centred on 100 with half extent 50, so x 50 is the face it shares with A and x 150 the
    // one it shares with C. Both bounds are inclusive, so two boxes contain each point and the
    // lower id has to win.
    EXPECT_EQ(world.scenes->FindSceneAt({50.0f, 0.0f, 0.0f})->Id, 1);
    EXPECT_EQ(world.scenes->FindSceneAt({150.0f, 50.0f, 50.0f})->Id, 2);
    EXPECT_EQ(world.scenes->FindSceneAt({400.0f, 0.0f, 0.0f}), nullptr);
}

TEST(SceneManager, EnteringASceneRequestsItsRelativesAndReleasesTheRest)
{
    World world;
    // Only A has a size, so it is the box the camera enters at the origin. Its relative
    // nowhere.xml matches no scene in the list and must not lead to a request.
    world.folder.Write("ListLevelRelatives.xml", R"(
      <Scene><Name string="A.xml"/><Width float="10"/><Height float="10"/><Depth float="10"/>
        <Relatives><Name string="B.xml"/><Name string="C.xml"/><Name string="nowhere.xml"/></Relatives></Scene>
      <Scene><Name string="B.xml"/></Scene><Scene><Name string="C.xml"/></Scene>
      <Scene><Name string="D.xml"/></Scene>)");
    // The manager made by World has already read the old list, so a new one is built to pick up
    // the rewritten file.
    world.scenes = std::make_unique<SceneManager>();
    world.StartLevel("lvl_World");
    // Popping a load request marks the scene as loaded without reading any file. A and D therefore
    // count as loaded, which is why A is not requested again below and D is the one to be
    // released.
    world.levels->QueueSceneLoad({"A.xml", 1});
    world.levels->QueueSceneLoad({"D.xml", 4});
    world.levels->PopSceneToLoad();
    world.levels->PopSceneToLoad();

    world.scenes->StreamAround({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(world.levels->PopSceneToLoad().file, "B.xml");
    EXPECT_EQ(world.levels->PopSceneToLoad().file, "C.xml");
    EXPECT_EQ(world.levels->LoadRequestCount(), 0u);
    SceneLoadRequest unload = world.levels->PopSceneToUnload();
    EXPECT_EQ(unload.file, "D.xml");
    EXPECT_EQ(unload.id, 4);
    EXPECT_EQ(world.levels->UnloadRequestCount(), 0u);   // the level file (id 0) is never released
}

TEST(SceneManager, OnlyEnteringAnotherSceneMakesRequests)
{
    World world;
    world.StartLevel("lvl_World");
    world.scenes->StreamAround({0.0f, 0.0f, 0.0f});
    // Entering A asks for A itself and for its relative B.
    EXPECT_EQ(world.levels->LoadRequestCount(), 2u);
    while (world.levels->ServeSceneLoad(0))
    {
    }
    // Leaving every box at x 400 releases nothing: what is loaded stays until the camera enters a
    // different scene.
    for (float x : {10.0f, 400.0f, 0.0f})   // within A, outside every scene, back in A
    {
        world.scenes->StreamAround({x, 0.0f, 0.0f});
        EXPECT_EQ(world.levels->LoadRequestCount(), 0u) << x;
        EXPECT_EQ(world.levels->UnloadRequestCount(), 0u) << x;
    }
    EXPECT_EQ(world.scenes->GetCurrentScene()->Id, 1);
}

TEST(SceneManager, LevelsOfTypeTwoDoNotStream)
{
    World world;
    world.StartLevel("lvl_MainMenu");
    EXPECT_FALSE(world.scenes->StreamsScenes());
    world.StartLevel("lvl_World");
    EXPECT_TRUE(world.scenes->StreamsScenes());
}

TEST(SceneManager, TheLevelFileStreamsWhenASceneCarriesItsName)
{
    World world;
    // Here the level file is itself a listed scene, so it is recorded under id 1 instead of 0 and
    // can be released like the others.
    world.folder.Write("ListLevelRelatives.xml", R"(
      <Scene><Name string="lvl_World.xml"/><Width float="100"/><Height float="100"/><Depth float="100"/></Scene>
      <Scene><Name string="far.xml"/><Pos X="1000"/><Width float="100"/><Height float="100"/><Depth float="100"/></Scene>
      )");
    world.folder.WriteObjects("far.xml", {"Far_Rock"});
    world.scenes = std::make_unique<SceneManager>();
    world.StartLevel("lvl_World");
    world.Frame(0.0f);
    EXPECT_EQ(world.levels->GetLoadedScenes(), (Loaded{{1, "lvl_World.xml"}}));
    // The first frame requests far.xml and queues the unload of the level file; the second frame's
    // factory update carries that unload out.
    world.Frame(1000.0f);
    world.Frame(1000.0f);
    EXPECT_EQ(world.Count("World_Root"), 0);
    EXPECT_EQ(world.Count("Far_Rock"), 1);
    world.Frame(0.0f);
    world.Frame(0.0f);
    EXPECT_EQ(world.Count("World_Root"), 1);
    EXPECT_EQ(world.Count("Far_Rock"), 0);
}

TEST(SceneManager, AScriptedCameraStreamsScenesInAndOut)
{
    World world;
    world.StartLevel("lvl_World");
    struct Step { float x; Loaded loaded; std::vector<std::string> present; std::vector<std::string> absent; };
    // Each step enters another scene and wants it together with its relatives. At x 100 the camera
    // is in B, so A and C join it; at 200 it is in C, whose only listed neighbour is B, so A goes.
    // The level file stays throughout under id 0.
    const Step steps[] = {
        {0, {{0, "lvl_World.xml"}, {1, "scene_A.xml"}, {2, "scene_B.xml"}}, {"A_Floor", "B_Lamp"}, {"C_Floor"}},
        {100, {{0, "lvl_World.xml"}, {1, "scene_A.xml"}, {2, "scene_B.xml"}, {3, "scene_C.xml"}},
         {"A_Floor", "B_Floor", "C_Lamp"}, {}},
        {200, {{0, "lvl_World.xml"}, {2, "scene_B.xml"}, {3, "scene_C.xml"}}, {"B_Floor", "C_Floor"},
         {"A_Floor", "A_Lamp"}},
        {120, {{0, "lvl_World.xml"}, {1, "scene_A.xml"}, {2, "scene_B.xml"}, {3, "scene_C.xml"}},
         {"A_Floor", "C_Floor"}, {}},
        {-40, {{0, "lvl_World.xml"}, {1, "scene_A.xml"}, {2, "scene_B.xml"}}, {"A_Lamp", "B_Lamp"}, {"C_Lamp"}},
    };
    for (const Step& step : steps)
    {
        world.Frame(step.x);
        world.Frame(step.x);   // the unload is served at the next Factory update
        world.Frame(step.x);
        EXPECT_EQ(world.levels->GetLoadedScenes(), step.loaded) << step.x;
        for (const std::string& name : step.present)
            EXPECT_EQ(world.Count(name), 1) << name << " at x " << step.x;
        for (const std::string& name : step.absent)
            EXPECT_EQ(world.Count(name), 0) << name << " at x " << step.x;
    }
    EXPECT_EQ(world.Count("World_Root"), 1);
}

TEST(SceneManager, ShutdownLeavesEmptyEntriesThatFindNothing)
{
    World world;
    world.scenes->Shutdown();
    // The three entries remain but hold null, so code that walks the list after a shutdown has to
    // skip null scenes, as FindSceneAt does here.
    EXPECT_EQ(world.scenes->GetScenes().size(), 3u);
    EXPECT_EQ(world.scenes->GetScene(1), nullptr);
    EXPECT_EQ(world.scenes->FindSceneAt({0.0f, 0.0f, 0.0f}), nullptr);
}

TEST(SceneManager, EnteringALoadedSceneWhoseUnloadIsQueuedKeepsIt)
{
    World world;
    world.StartLevel("lvl_World");
    // Queueing and popping marks C as loaded, and the next line but one queues its unload.
    // Entering C must withdraw that unload, or the next factory update would remove the scene the
    // camera is standing in.
    world.levels->QueueSceneLoad({"scene_C.xml", 3});
    world.levels->PopSceneToLoad();
    world.levels->QueueSceneUnload({"scene_C.xml", 3});
    world.scenes->StreamAround({200.0f, 0.0f, 0.0f});
    EXPECT_TRUE(world.levels->IsSceneLoaded(3));
    EXPECT_EQ(world.levels->UnloadRequestCount(), 0u);
}
