/*
 * Checks laser segments, debug lines and loading tasks on a manager that has no graphics context.
 * AddLaser keeps or drops a segment by what the current camera sees, so the laser tests share a
 * rig with one known camera. The task tests fill the queue with AddTask and drain it with
 * ProcessTask, first on one thread, then with loader threads adding tasks while the main thread
 * serves them.
 */
#include "graphics/GraphicsManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A manager without context whose one camera stands at the origin looking down -z, far plane 1000.
struct LaserRig
{
    LaserRig()
    {
        gm.cameras.assign(1, Camera(1000.0f, 60.0f, glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)));
        gm.GetCurrentCamera().Update();
    }
    GraphicsManager gm{GraphicsManager::WithoutContext};
};
}

TEST(AddLaser, PullsBothEndsTwoUnitsInwards)
{
    LaserRig rig;
    rig.gm.AddLaser({0, 0, -10}, {0, 0, -20});
    // Fatal on purpose: front() on an empty vector is undefined, so the checks below need the
    // laser to exist.
    ASSERT_EQ(rig.gm.lasers.size(), 1u);
    EXPECT_FLOAT_EQ(rig.gm.lasers.front().start.z, -12.0f);
    EXPECT_FLOAT_EQ(rig.gm.lasers.front().end.z, -18.0f);
}

TEST(AddLaser, KeepsOrDropsSegmentsByTheirFourProbePoints)
{
    struct Case
    {
        glm::vec3 start, end;
        bool added;
    };
    const Case cases[] = {
        {{0, 0, -10}, {0, 0, -20}, true},       // wholly in view
        {{0, 0, 50}, {0, 0, -30}, true},        // starts behind the eye, ends in view
        {{0, 0, 10}, {0, 0, 20}, false},        // behind the eye
        {{-900, 0, -5}, {900, 0, -5}, false},   // crosses the view only between its probe points
        {{0, 0, -10}, {0, 0, -13}, true},       // shorter than 4: kept with crossed ends
    };
    for (const Case& c : cases)
    {
        // A fresh rig for each case keeps earlier lasers out of the count, so the size can only be
        // 0 or 1.
        LaserRig rig;
        rig.gm.AddLaser(c.start, c.end);
        EXPECT_EQ(rig.gm.lasers.size(), c.added ? 1u : 0u) << c.start.z << " -> " << c.end.z;
    }
    LaserRig rig;
    rig.gm.AddLaser({0, 0, -10}, {0, 0, -13});
    // Each end still moves 2 units: -10 becomes -12 and -13 becomes -11, so the ends pass each
    // other by 1.
    EXPECT_FLOAT_EQ(rig.gm.lasers.front().start.z, -12.0f);
    EXPECT_FLOAT_EQ(rig.gm.lasers.front().end.z, -11.0f);
}

TEST(DebugLines, AreQueuedAsTwoPointsAndTwoColours)
{
    GraphicsManager gm(GraphicsManager::WithoutContext);
    gm.DrawLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0});
    gm.DrawLine2D({0, 0, 0}, {0, 1, 0}, {0, 1, 0});
    EXPECT_EQ(gm.linePoints3D.size(), 2u);
    EXPECT_EQ(gm.lineColours3D.size(), 2u);
    EXPECT_EQ(gm.linePoints2D.size(), 2u);
    // Index 1 is the colour of the second end; a line has one colour, stored once per point.
    EXPECT_EQ(gm.lineColours2D[1], glm::vec3(0, 1, 0));
}

TEST(GraphicsTasks, ShaderTasksAreIgnored)
{
    GraphicsManager gm(GraphicsManager::WithoutContext);
    // Type 2 is dropped as it is added, while types 0 and 1 below stay until ProcessTask takes
    // them.
    gm.AddTask({2, "x.vert"});
    EXPECT_FALSE(gm.AreTasksPending());
    gm.AddTask({0, "t.dds"});
    gm.AddTask({1, "m.obj"});
    EXPECT_TRUE(gm.AreTasksPending());
    gm.ProcessTask();
    EXPECT_TRUE(gm.AreTasksPending()) << "one task per frame";
    gm.ProcessTask();
    EXPECT_FALSE(gm.AreTasksPending());
}

TEST(GraphicsTasksThreaded, LoaderThreadsQueueWhileTheMainThreadServes)
{
    GraphicsManager gm(GraphicsManager::WithoutContext);
    constexpr int Loaders = 3;
    constexpr int PerThread = 200;
    std::atomic<int> finished{0};
    std::vector<std::thread> loaders;
    for (int t = 0; t < Loaders; ++t)
        loaders.emplace_back([&gm, &finished, t] {
            // The index t is captured by value because the loop changes it while the thread runs.
            for (int i = 0; i < PerThread; ++i)
                gm.AddTask({i % 2, "asset" + std::to_string(t) + "_" + std::to_string(i) + ".dds"});
            ++finished;
        });
    // The main thread serves one task per "frame" while the loaders are still queueing.
    int frames = 0;
    // The order of the two tests matters. A loader raises finished after its last AddTask, so once
    // 3 is read all 600 tasks have been queued and an empty queue is final. Asked the other way
    // round, a loader could add its last task between the two reads and the loop would end with
    // work left.
    while (finished.load() < Loaders || gm.AreTasksPending())
    {
        gm.ProcessTask();
        ++frames;
    }
    for (std::thread& t : loaders)
        t.join();
    EXPECT_EQ(gm.taskQueue.Size(), 0u);
    EXPECT_FALSE(gm.AreTasksPending());
    EXPECT_GE(frames, 1);
}
