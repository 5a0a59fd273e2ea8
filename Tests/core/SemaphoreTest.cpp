#include "core/Semaphore.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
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
    ASSERT_EQ(boxes.captions.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Semaphore waiting too long");
}

TEST(Semaphore, ReleasePastMaximumIsReportedAndKeepsCount)
{
    RecordedBoxes boxes;
    Semaphore lock("Lock", 1, 1);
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
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        signal.Release();
    });
    EXPECT_TRUE(signal.Wait(-1));
    releaser.join();
}
