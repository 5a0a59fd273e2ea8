/*
 * Runs scene streaming against a real level-load thread and checks that every scene's objects end
 * up present once or not at all. StreamingWorld plays the main and update threads from the test
 * thread: Frame() updates the factory and makes requests while the loader reads, and Settle()
 * repeats frames until the work runs dry. ReadGate stops the first read at a known point, so a
 * test can queue an unload or end the level in the middle of it. The loader must be told to quit
 * and joined before the managers are destroyed.
 */
#include "core/ObjectAllocatorRegistry.h"
#include "core/Semaphore.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/SceneManager.h"
#include "support/LevelTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
using Loaded = std::map<int, std::string>;

/// The managers with a real level-load thread; this thread plays the main and the update thread in turn.
struct StreamingWorld
{
    StreamingWorld()
    {
        folder.WriteWorld();
        registry = std::make_unique<ObjectAllocatorRegistry>();
        factory = std::make_unique<Factory>();
        levels = std::make_unique<LevelManager>();
        scenes = std::make_unique<SceneManager>();
    }
    // The loader thread uses levels, so it has to end before the members go. Destroying a
    // std::thread that is still joinable would also terminate the program.
    ~StreamingWorld() { StopLoader(); }

    void StartLoader() { loader = std::thread([this] { levels->RunLevelLoadThread(); }); }
    void StopLoader()
    {
        // Covers a loader that was never started and one that a test has already joined itself.
        if (!loader.joinable())
            return;
        // The quit must come before the join; otherwise the loop keeps waiting for work and the
        // join does not return.
        levels->QuitLevel();
        loader.join();
    }

    void StartLevel(const std::string& name)
    {
        levels->GoToLevel(levels->GetLevel(name));
        levels->Shutdown();
        levels->Init();
        scenes->Init();
    }

    void Frame(float x)
    {
        factory->Update(0.0f);
        if (scenes->StreamsScenes())
            scenes->StreamAround({x, 0.0f, 0.0f});
    }

    /// Runs frames with the camera at x until no scene work is left, then lets the last arrivals join.
    bool Settle(float x)
    {
        // The deadline turns a loader that never finishes into a failed test instead of a hang:
        // Settle() then returns false.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // A frame runs before the first check because the frame itself may create the requests;
        // checking first could report an idle loader too early.
        do
        {
            Frame(x);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (levels->IsStreaming() && std::chrono::steady_clock::now() < deadline);
        factory->Update(0.0f);
        return !levels->IsStreaming();
    }

    int Count(const std::string& name) const
    {
        int count = 0;
        for (GameObject* object : factory->LiveObjectsInIdOrder())
            count += object->Name == name;
        return count;
    }

    LevelTestFolder folder;
    std::unique_ptr<ObjectAllocatorRegistry> registry;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<LevelManager> levels;
    std::unique_ptr<SceneManager> scenes;
    std::thread loader;
};

/// Holds the first scene read until the test opens the gate.
struct ReadGate
{
    void Install(LevelManager& levels)
    {
        levels.SetSceneReadHook([this](const SceneLoadRequest&) {
            // fetch_add returns the value before the addition, so just the first read sees 0 and
            // is held. The second read gets 1 and passes straight through.
            if (reads.fetch_add(1) != 0)
                return;
            // Signals before it waits, so a test returning from started.Wait knows that the read
            // has begun and is not yet finished.
            started.Release();
            open.Wait(-1);
        });
    }

    std::atomic<int> reads{0};
    Semaphore started{"TestReadStarted", 0, 1};
    Semaphore open{"TestReadOpen", 0, 1};
};
}

TEST(SceneStreamingThreaded, ACameraCrossingBoxesEndsWithEachLoadedSceneOnce)
{
    StreamingWorld world;
    world.levels->SetSceneReadHook([](const SceneLoadRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));   // slow disk: requests pile up behind reads
    });
    world.StartLoader();
    world.StartLevel("lvl_World");
    // Three laps of twelve positions run without pauses, so the wanted scenes keep changing while
    // earlier reads are still going on.
    const float path[] = {0, 100, 200, 120, 0, -40, 60, 160, 240, 140, 40, 200};
    for (int lap = 0; lap < 3; ++lap)
        for (float x : path)
            world.Frame(x);

    // The camera comes to rest in C, so C and its relative B must remain and A must be gone,
    // whatever order the requests were served in.
    ASSERT_TRUE(world.Settle(200.0f));
    EXPECT_EQ(world.levels->GetLoadedScenes(), (Loaded{{0, "lvl_World.xml"}, {2, "scene_B.xml"}, {3, "scene_C.xml"}}));
    for (const char* name : {"B_Floor", "B_Lamp", "C_Floor", "C_Lamp", "World_Root"})
        EXPECT_EQ(world.Count(name), 1) << name;
    for (const char* name : {"A_Floor", "A_Lamp"})
        EXPECT_EQ(world.Count(name), 0) << name;
}

TEST(SceneStreamingThreaded, AnUnloadWaitsForTheReadOfItsScene)
{
    StreamingWorld world;
    ReadGate gate;
    gate.Install(*world.levels);
    world.StartLoader();
    world.StartLevel("lvl_World");
    world.Frame(0.0f);             // A and B are requested; A's read is held
    gate.started.Wait(-1);
    world.Frame(400.0f);           // outside every scene: nothing changes
    // Queued by hand, since the camera at x 400 releases nothing. Scene A now has a read in
    // progress and an unload waiting.
    world.levels->QueueSceneUnload({"scene_A.xml", 1});

    SceneLoadRequest request;
    // While A is being read its unload must not be handed out: the objects would arrive after the
    // unload and stay for good.
    EXPECT_FALSE(world.levels->TryPopSceneToUnload(request));
    gate.open.Release();
    // With the gate open the read can finish, and the factory updates inside Settle() then serve
    // the waiting unload. B was requested along with A and is left alone.
    ASSERT_TRUE(world.Settle(400.0f));
    EXPECT_EQ(world.Count("A_Floor"), 0);
    EXPECT_EQ(world.Count("B_Floor"), 1);
    EXPECT_FALSE(world.levels->IsSceneLoaded(1));
}

TEST(SceneStreamingThreaded, NoSceneObjectOutlivesItsLevel)
{
    struct Case { const char* name; bool restart; const char* level; int aFloors; int worldRoots; int menuRoots; };
    // After a restart each count must be 1, from the new run alone; a 2 would mean that the
    // interrupted read had also delivered its objects. After the change to the menu nothing of the
    // world may remain.
    const Case cases[] = {
        {"restart", true, "lvl_World", 1, 1, 0},
        {"level change", false, "lvl_MainMenu", 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        StreamingWorld world;
        ReadGate gate;
        gate.Install(*world.levels);
        world.StartLoader();
        world.StartLevel("lvl_World");
        world.Frame(0.0f);
        gate.started.Wait(-1);     // scene A is being read while the level ends

        if (c.restart)
            world.levels->RestartLevel();
        else
            world.levels->GoToLevel(world.levels->GetLevel(c.level));
        world.factory->DestroyAllGameObjects();   // the update thread's end of level
        gate.open.Release();                      // the read ends after the objects were destroyed
        world.levels->Shutdown();
        world.levels->Init();
        world.scenes->Init();

        ASSERT_TRUE(world.Settle(0.0f)) << c.name;
        EXPECT_EQ(world.levels->GetCurrentLevel()->name, c.level) << c.name;
        EXPECT_EQ(world.Count("A_Floor"), c.aFloors) << c.name;
        EXPECT_EQ(world.Count("World_Root"), c.worldRoots) << c.name;
        EXPECT_EQ(world.Count("Menu_Root"), c.menuRoots) << c.name;
        // aFloors serves for B as well, because A and B are requested together when the camera is
        // at x 0.
        EXPECT_EQ(world.Count("B_Floor"), c.aFloors) << c.name;
    }
}

TEST(SceneStreamingThreaded, QuitWakesTheLevelLoadThread)
{
    struct Case { const char* name; bool reading; };
    for (const Case& c : {Case{"idle", false}, Case{"reading", true}})
    {
        StreamingWorld world;
        ReadGate gate;
        gate.Install(*world.levels);
        world.StartLoader();
        world.StartLevel("lvl_World");
        if (c.reading)
        {
            world.Frame(0.0f);
            gate.started.Wait(-1);
            // The gate opens before the quit. A read still held there would keep the loader inside
            // the hook, and the join below would not return.
            gate.open.Release();
        }
        world.levels->QuitLevel();
        world.loader.join();      // returns: the thread waits on a signal that quit releases
        EXPECT_FALSE(world.loader.joinable()) << c.name;
    }
}

TEST(SceneStreamingThreaded, RequestsFromTheUpdateThreadRaceTheLoaderAndTheFactory)
{
    StreamingWorld world;
    world.StartLoader();
    world.StartLevel("lvl_World");
    std::atomic<bool> done{false};
    std::thread update([&] {
        for (int i = 0; i < 3000; ++i)
        {
            // The id runs through 1, 2, 3 while loads and unloads alternate: i = 0 unloads A, 1
            // loads B, 2 unloads C, 3 loads A. After six steps each scene has had one of both.
            const int id = 1 + i % 3;
            const std::string file = id == 1 ? "scene_A.xml" : id == 2 ? "scene_B.xml" : "scene_C.xml";
            if (i % 2)
                world.levels->QueueSceneLoad({file, id});
            else
                world.levels->QueueSceneUnload({file, id});
            // The result is not used; the call adds reads of the loaded list that compete with the
            // other threads.
            world.levels->GetLoadedScenes();
        }
        done = true;
    });
    while (!done)
        world.factory->Update(0.0f);   // the main thread's unload step
    update.join();
    world.levels->QueueSceneLoad({"scene_A.xml", 1});
    // x 400 lies outside every box, so the camera adds no requests of its own while the remaining
    // ones are worked off.
    ASSERT_TRUE(world.Settle(400.0f));
    for (const char* name : {"A_Floor", "B_Floor", "C_Floor"})
    {
        // The first letter gives the id: 'A' is 1 and 'C' is 2 + 1 = 3. Which scenes survive the
        // race can vary, so the test asks only that the live objects agree with the record of
        // loaded scenes.
        const int expected = world.levels->IsSceneLoaded(name[0] - 'A' + 1) ? 1 : 0;
        EXPECT_EQ(world.Count(name), expected) << name;
    }
}
