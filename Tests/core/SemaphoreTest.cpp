/*
 * Checks a counting semaphore first on one thread, then between threads. The single-thread tests
 * cover time-outs, the maximum and the message boxes that report trouble, which a hook catches
 * instead of showing. The threaded tests use the count as a wake-up signal, as a turn passed back
 * and forth, and as a lock.
 */
#include "core/Semaphore.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Keeps the captions of the boxes raised while it lives. The hook holds this object's address, so
// the destructor must clear it before the captions go away.
struct RecordedBoxes
{
    std::vector<std::string> captions;
    RecordedBoxes()
    {
        SetMessageBoxHook([this](const std::string& caption, const std::string&) { captions.push_back(caption); });
    }
    ~RecordedBoxes() { SetMessageBoxHook(nullptr); }
};
}

TEST(Semaphore, ZeroTimeoutAtCountZeroFailsAtOnceAndSilently)
{
    RecordedBoxes boxes;
    Semaphore signal("Signal", 0, 1);
    EXPECT_FALSE(signal.Wait(0));
    EXPECT_TRUE(boxes.captions.empty());
}

TEST(Semaphore, BlockedTimeoutIsReported)
{
    RecordedBoxes boxes;
    Semaphore signal("Signal", 0, 1);
    // Only the exact block time-out reports; take the slow path once.
    EXPECT_FALSE(signal.Wait(Semaphore::BlockedTimeout));
    // Fatal when it fails, because the next line reads the first caption.
    ASSERT_EQ(boxes.captions.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Semaphore waiting too long");
}

TEST(Semaphore, ReleasePastMaximumIsReportedAndKeepsCount)
{
    RecordedBoxes boxes;
    Semaphore lock("Lock", 1, 1);
    // The count already stands at its maximum of 1, so this release is refused and leaves it
    // there.
    lock.Release();
    EXPECT_EQ(lock.GetCount(), 1);
    ASSERT_EQ(boxes.captions.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Semaphore error releasing");
}

TEST(Semaphore, SameLabelDoesNotShareCount)
{
    Semaphore a("Same", 1, 1);
    Semaphore b("Same", 0, 1);
    EXPECT_TRUE(a.Wait(0));
    EXPECT_FALSE(b.Wait(0));
}

TEST(SemaphoreThreaded, ReleaseFromAnotherThreadWakesWaiter)
{
    Semaphore signal("Signal", 0, 1);
    std::thread releaser([&] {
        // Gives the main thread time to block in its wait. The result is the same if the release
        // comes first, since the count keeps it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        signal.Release();
    });
    EXPECT_TRUE(signal.Wait(-1));
    releaser.join();
}

TEST(SemaphoreThreaded, APingPongOfManyRoundsLosesNoRelease)
{
    // Quick rounds meet the waiter while it still tries the count, slow ones after it has gone to sleep;
    // a release lost between the two would leave a waiter asleep for ever (the test's time-out).
    Semaphore ping("Ping", 0, 1);
    Semaphore pong("Pong", 0, 1);
    constexpr int QuickRounds = 20000;
    constexpr int SlowRounds = 40;
    std::thread other([&] {
        for (int i = 0; i < QuickRounds + SlowRounds; ++i)
        {
            ASSERT_TRUE(ping.Wait(-1));
            // The last 40 rounds answer 300 microseconds late, which is what lets the main thread
            // fall asleep in its wait.
            if (i >= QuickRounds)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            pong.Release();
        }
    });
    for (int i = 0; i < QuickRounds + SlowRounds; ++i)
    {
        ping.Release();
        ASSERT_TRUE(pong.Wait(-1));
    }
    other.join();
    EXPECT_EQ(ping.GetCount(), 0);
    EXPECT_EQ(pong.GetCount(), 0);
}

TEST(SemaphoreThreaded, AsALockItLetsOneThreadInAtATime)
{
    Semaphore lock("Lock", 1, 1);
    // Plain integers, guarded by the lock alone: a second thread inside could raise most to 2 or
    // lose an addition from the 4 x 5000 = 20000.
    int inside = 0, most = 0;
    long total = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i)
            {
                lock.Wait(-1);
                most = std::max(most, ++inside);
                ++total;
                --inside;
                lock.Release();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(most, 1);
    EXPECT_EQ(total, 20000);
    EXPECT_EQ(lock.GetCount(), 1);
}
