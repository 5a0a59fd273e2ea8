/*
 * Checks the manager's list of thread handles and what its shutdown does to running threads. The
 * first tests use handles that were never started, since adding, counting and removing need no
 * thread. The threaded ones start real threads, whose wake function sets a flag and releases a
 * semaphore, and then expect them to be finished and joined.
 */
#include "core/ThreadManager.h"

#include "core/Semaphore.h"
#include "core/ThreadHandle.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(ThreadManager, AddsInOrderAndCounts)
{
    ThreadManager manager;
    EXPECT_EQ(ThreadManager::Get(), &manager);
    EXPECT_EQ(manager.GetName(), "ThreadManager");
    ThreadHandle a, b;
    manager.AddThread(&a);
    manager.AddThread(&b);
    EXPECT_EQ(manager.GetThreadCount(), 2);
    EXPECT_EQ(manager.GetThreads().front(), &a);
    EXPECT_EQ(manager.GetThreads().back(), &b);
}

TEST(ThreadManager, RemovingFollowsTheListRules)
{
    struct Case
    {
        const char* what;
        int addA, addB; // how often each handle is added
        bool removeA;
        int expectedCount;
        std::size_t expectedEntries;
    };
    // The count and the list can differ: in the second case three adds give a count of 3, and
    // removing the first handle takes both its entries but lowers the count by one, leaving a
    // count of 2 and one entry.
    const Case cases[] = {
        {"listed once", 1, 1, true, 1, 1},
        {"listed twice: both entries go, the count drops by one", 2, 1, true, 2, 1},
        {"not listed: nothing changes", 0, 1, true, 1, 1},
    };
    for (const Case& c : cases)
    {
        ThreadManager manager;
        ThreadHandle a, b;
        for (int i = 0; i < c.addA; ++i)
            manager.AddThread(&a);
        for (int i = 0; i < c.addB; ++i)
            manager.AddThread(&b);
        if (c.removeA)
            manager.RemoveThread(&a);
        EXPECT_EQ(manager.GetThreadCount(), c.expectedCount) << c.what;
        EXPECT_EQ(manager.GetThreads().size(), c.expectedEntries) << c.what;
    }
}

TEST(ThreadManager, ForgetThreadHandleRemovesTheStoredHandle)
{
    ThreadManager manager;
    ThreadHandle handle;
    ThreadHandle* stored = &handle;
    manager.AddThread(stored);
    // Takes the address of the pointer, and the handle it points to leaves the list.
    ForgetThreadHandle(&stored);
    EXPECT_EQ(manager.GetThreadCount(), 0);
    EXPECT_TRUE(manager.GetThreads().empty());
}

TEST(ThreadManagerThreaded, ShutdownWakesAndJoinsEveryListedThread)
{
    ThreadManager manager;
    std::atomic<bool> stop{false};
    Semaphore wakeUp("WakeUp", 0, 16);
    std::atomic<int> finished{0};
    ThreadHandle first, second;
    auto body = [&] {
        while (!stop)
            wakeUp.Wait(-1);
        ++finished;
    };
    auto wake = [&] {
        // The flag is set before the release, so a thread woken by that release finds the loop's
        // condition false and ends.
        stop = true;
        wakeUp.Release();
    };
    ASSERT_TRUE(first.Start("first", body, wake));
    ASSERT_TRUE(second.Start("second", body, wake));
    manager.AddThread(&first);
    manager.AddThread(&second);

    manager.Shutdown();

    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(manager.GetThreads().size(), 2u) << "the list itself is not changed";
}

TEST(ThreadManagerThreaded, AHandleJoinsAFinishedThreadWithoutAWakeFunction)
{
    std::atomic<bool> ran{false};
    ThreadHandle handle;
    // The body ends by itself, so Join needs no wake function to get it out of a wait.
    ASSERT_TRUE(handle.Start("runner", [&] { ran = true; }));
    handle.Join();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(handle.IsRunning());
    handle.Join(); // a second join is harmless
}
