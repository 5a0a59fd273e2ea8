/*
 * Checks the hand-over of input between a thread that writes events and one that reads them.
 * Setters gather keys, buttons, motion and wheel until Take returns them as one reading and clears
 * what must count only once. Vibration requests travel the opposite way through RequestVibration
 * and TakeVibration. The last test runs both directions at once on two threads.
 */
#include "platform/InputSnapshot.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(InputSnapshot, TakeConsumesMotionWheelAndShortPresses)
{
    InputSnapshot snapshot;
    snapshot.SetKey(0x11, true);
    snapshot.SetKey(0x39, true);
    snapshot.SetKey(0x39, false);
    snapshot.SetMouseButton(1, true);
    snapshot.SetMouseButton(1, false);
    snapshot.AddMouseMotion(3, 4);
    snapshot.AddMouseMotion(-1, 1);
    snapshot.AddWheel(120);
    snapshot.SetCursor(-5, 300);

    // Motion adds up between reads: 3 - 1 = 2 across and 4 + 1 = 5 down. Key 0x39 went down and up
    // before this read, yet it must show as pressed once.
    InputReading first = snapshot.Take();
    EXPECT_EQ(first.keys[0x11], 0x80);
    EXPECT_EQ(first.keys[0x39], 0x80);
    EXPECT_EQ(first.mouseButtons[1], 0x80);
    EXPECT_EQ(first.mouseDx, 2);
    EXPECT_EQ(first.mouseDy, 5);
    EXPECT_EQ(first.mouseWheel, 120);
    EXPECT_EQ(first.cursorX, -5);

    InputReading second = snapshot.Take();
    EXPECT_EQ(second.keys[0x11], 0x80);   // still held
    EXPECT_EQ(second.keys[0x39], 0);
    EXPECT_EQ(second.mouseButtons[1], 0);
    EXPECT_EQ(second.mouseDx, 0);
    EXPECT_EQ(second.mouseWheel, 0);
    EXPECT_EQ(second.cursorY, 300);
}

TEST(InputSnapshot, BadCodesAreIgnored)
{
    InputSnapshot snapshot;
    // Key 0 is refused as well as codes outside the table, matching the key table's use of 0 for
    // no key.
    snapshot.SetKey(0, true);
    snapshot.SetKey(256, true);
    snapshot.SetKey(-3, true);
    snapshot.SetMouseButton(4, true);
    snapshot.SetMouseButton(-1, true);
    const InputReading reading = snapshot.Take();
    for (auto byte : reading.keys)
        EXPECT_EQ(byte, 0);
    for (auto byte : reading.mouseButtons)
        EXPECT_EQ(byte, 0);
}

TEST(InputSnapshot, VibrationIsHandedOverOnce)
{
    InputSnapshot snapshot;
    std::uint16_t low = 0, high = 0;
    EXPECT_FALSE(snapshot.TakeVibration(low, high));
    snapshot.RequestVibration(2000, 1000);
    ASSERT_TRUE(snapshot.TakeVibration(low, high));
    EXPECT_EQ(low, 2000);
    EXPECT_EQ(high, 1000);
    EXPECT_FALSE(snapshot.TakeVibration(low, high));
}

TEST(InputSnapshotThreaded, MainThreadWritesWhileTheUpdateThreadReads)
{
    InputSnapshot snapshot;
    constexpr int Presses = 2000;
    int motionSeen = 0;
    int pressesSeen = 0;
    std::atomic<bool> done{false};
    std::thread update([&] {
        std::uint8_t previous = 0;
        auto readOnce = [&] {
            const InputReading reading = snapshot.Take();
            motionSeen += reading.mouseDx;
            // Counts changes from up to down, so presses that fall between two reads merge into
            // one; hence only bounds are checked below.
            if ((reading.keys[0x13] & 0x80) && !(previous & 0x80))
                ++pressesSeen;
            previous = reading.keys[0x13];
            if (reading.pad.connected)
                snapshot.RequestVibration(1, 2);
        };
        while (!done.load())
            readOnce();
        // done is set after the final write, so this extra read collects any motion added since
        // the loop's last Take.
        readOnce();   // whatever came after the last look
    });
    PadReading pad;
    pad.connected = true;
    for (int i = 0; i < Presses; ++i)
    {
        snapshot.SetKey(0x13, true);
        snapshot.AddMouseMotion(1, 0);
        snapshot.SetPad(pad);
        std::uint16_t low, high;
        snapshot.TakeVibration(low, high);
        snapshot.SetKey(0x13, false);
    }
    done = true;
    // The counters are plain ints written by the update thread; joining it first makes reading
    // them here free of a race.
    update.join();
    EXPECT_EQ(motionSeen, Presses);   // no motion is lost or counted twice
    EXPECT_GE(pressesSeen, 1);
    EXPECT_LE(pressesSeen, Presses);
}
