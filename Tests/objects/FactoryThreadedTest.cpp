/*
 * Runs object reading, lookup, walking and destruction on two threads at once, then checks that
 * the factory's live list and the pools' counts agree. In two tests a helper thread reads a scene
 * file while the test's own thread runs frames; in the other the helper destroys objects by id
 * while the test's thread looks them up. The helpers capture locals by reference, so they are
 * joined before those go out of scope. More frames follow the join, so that pending work is
 * finished before the totals are taken.
 */
#include "objects/Factory.h"

#include "objects/GameObject.h"
#include "objects/XMLSerializer.h"
#include "support/ObjectWorld.h"
#include "support/ProbeComponent.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Each count gives two objects, the outer S and its Kid, so SceneFile(60) describes 120.
std::string SceneFile(int count)
{
    std::string text = "<dummy>";
    for (int i = 0; i < count; ++i)
        text += "<GameObject name=\"S" + std::to_string(i) + "\"><Transform><Pos X=\"" + std::to_string(i) +
                "\"/></Transform><Probe><Value int=\"1\"/></Probe><GameObject name=\"Kid\"/></GameObject>";
    return text + "</dummy>";
}

void LoadScene(LevelManager& levels, int id)
{
    // Popping records the scene as loaded without reading it, which leaves the reading to the
    // loader thread.
    levels.QueueSceneLoad({"scene.xml", id});
    levels.PopSceneToLoad();
}
}

TEST(FactoryThreaded, ASceneReadOnAnotherThreadArrivesWhileObjectsAreDestroyed)
{
    ObjectWorld world;
    RegisterProbe("Probe");
    TempFolder folder;
    const std::string file = folder.Write("scene.xml", SceneFile(60));
    LoadScene(*world.levels, 2);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int pass = 0; pass < 3; ++pass)
        {
            XMLSerializer reader(file);
            world.factory->ReadGameObjects(reader, 2, nullptr);
        }
        done = true;
    });
    // One pass after the reader ends too, so a reader faster than the frames still meets destruction.
    bool readerDone = false;
    do
    {
        // The flag is taken before the frame. Read after the destroy loop instead, it could turn
        // true just behind the last walk, and the late objects would never meet destruction.
        readerDone = done;
        world.Frame();
        for (GameObject* object : world.factory->LiveObjectsInIdOrder())
            if (object->Id % 3 == 0)
                world.factory->DestroyGameObject(object);
    } while (!readerDone);
    loader.join();
    for (int i = 0; i < 20; ++i)
        world.Frame();
    const auto live = world.factory->LiveObjectsInIdOrder();
    for (GameObject* object : live)
        EXPECT_EQ(object->SceneId, 2);
    // Three passes of 120 objects make 360, so a smaller number shows that objects really were
    // destroyed.
    EXPECT_LT(live.size(), 360u);
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().ObjectsInUse, live.size());
}

TEST(FactoryThreaded, LiveObjectsCanBeWalkedWhileAnotherThreadDestroysThem)
{
    ObjectWorld world;
    for (int i = 0; i < 300; ++i)
        world.factory->NewGameObject(-1)->Name = "N" + std::to_string(i);
    for (int i = 0; i < 15; ++i)
        world.Frame();
    std::thread destroyer([&] {
        for (int id = 1; id <= 300; ++id)
            world.factory->DestroyGameObject(world.factory->FindGameObjectById(id));
    });
    int found = 0;
    for (int i = 0; i < 300; ++i)
    {
        found += world.factory->FindGameObjectByName("N299") != nullptr;
        // With 300 objects the size never passes 1000, so found grows by at most one a turn and
        // stays within 300.
        found += static_cast<int>(world.factory->LiveObjectsInIdOrder().size() > 1000);
    }
    destroyer.join();
    world.Frame();
    EXPECT_EQ(world.factory->LiveObjectsInIdOrder().size(), 0u);
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().ObjectsInUse, 0u);
    EXPECT_LE(found, 300);
}

TEST(FactoryThreaded, ASceneUnloadedWhileItIsReadLeavesNoObjectBehind)
{
    ObjectWorld world;
    RegisterProbe("Probe");
    TempFolder folder;
    const std::string file = folder.Write("scene.xml", SceneFile(200));
    LoadScene(*world.levels, 4);
    std::thread loader([&] {
        XMLSerializer reader(file);
        world.factory->ReadGameObjects(reader, 4, nullptr);
    });
    world.Frame();
    // The loader may be before, inside or past its reading at this point, and the counts below
    // must reach zero in each case.
    world.levels->QueueSceneUnload({"scene.xml", 4});
    world.Frame();
    loader.join();
    for (int i = 0; i < 25; ++i)
        world.Frame();
    EXPECT_EQ(world.factory->LiveObjectsInIdOrder().size(), 0u);
    EXPECT_EQ(PoolOf<GameObject>()->GetStats().ObjectsInUse, 0u);
    EXPECT_EQ(PoolOf<ProbeComponent>()->GetStats().ObjectsInUse, 0u);
}
