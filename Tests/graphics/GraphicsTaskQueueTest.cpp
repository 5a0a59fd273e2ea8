/*
 * Checks the queue that carries finished asset loads to the graphics side. Shader tasks are
 * dropped on entry, while texture and mesh tasks come out first in, first out, whatever their
 * type. Serving a task also marks the default asset of that type as replaced.
 */
#include "TestGameFolder.h"

#include "graphics/GraphicsTaskQueue.h"
#include "objects/Asset.h"
#include "objects/ResourcesManager.h"

#include <gtest/gtest.h>

TEST(GraphicsTaskQueue, ShaderTasksAreIgnored)
{
    GraphicsTaskQueue queue;
    queue.AddTask(GraphicsTask{ShaderAsset, "a.vert"});
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_FALSE(queue.AreTasksPending());
}

TEST(GraphicsTaskQueue, TasksComeOutOneAtATimeInQueueOrder)
{
    GraphicsTaskQueue queue;
    queue.AddTask(GraphicsTask{TextureAsset, "t.dds"});
    queue.AddTask(GraphicsTask{MeshAsset, "m.obj"});
    EXPECT_TRUE(queue.AreTasksPending());
    GraphicsTask task;
    ASSERT_TRUE(queue.TryPop(task));
    EXPECT_EQ(task.name, "t.dds");
    EXPECT_TRUE(queue.AreTasksPending()) << "one still waits";
    ASSERT_TRUE(queue.TryPop(task));
    EXPECT_EQ(task.name, "m.obj");
    EXPECT_FALSE(queue.AreTasksPending());
    EXPECT_FALSE(queue.TryPop(task));
}

TEST(GraphicsTaskQueue, ServingATaskFlagsTheDefaultEvenWhenTheAssetIsGone)
{
    TestGameFolder folder;
    ResourcesManager resources;
    GraphicsTaskQueue queue;
    Asset* defaultMesh = resources.GetDefaultAsset(MeshAsset);
    Asset* defaultTexture = resources.GetDefaultAsset(TextureAsset);
    // This name was never loaded here, so the task finds no asset to fill in. The mesh default
    // must be flagged all the same, and the texture default left alone.
    queue.AddTask(GraphicsTask{MeshAsset, "unloaded.obj"});
    queue.ProcessTask();
    EXPECT_TRUE(defaultMesh->replaced);
    EXPECT_FALSE(defaultTexture->replaced);
    EXPECT_FALSE(queue.AreTasksPending());
    queue.ProcessTask(); // empty: nothing happens
    EXPECT_FALSE(defaultTexture->replaced);
}
