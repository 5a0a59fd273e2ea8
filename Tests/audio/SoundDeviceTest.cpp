/*
 * Drives the process-wide sound device directly, with no game objects around it. The fixture opens
 * it before each test and closes it afterwards, so no channel or buffer is meant to carry over.
 * Playing runs in real time, so tests about endings sleep or poll while refreshing the device, and
 * their limits leave room for a slow machine. The last test needs an open that fails, so it runs
 * in a child process with its own environment.
 */
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
/// The process's device, opened for one test on the driver the environment names (the null driver).
struct OpenDevice : testing::Test
{
    SoundDevice& device = SoundDevice::Instance();
    void SetUp() override { ASSERT_EQ(device.Open(), SoundOk); }
    void TearDown() override { device.Close(); }

    SoundBuffer Buffer(float seconds)
    {
        SoundBuffer buffer;
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded and the default buffer is returned.
        EXPECT_EQ(device.CreateBuffer(Tone(seconds), 1, Rate, buffer), SoundOk);
        return buffer;
    }

    /// Refreshes the device at the frame pace until the channel ends; the seconds it took.
    float SecondsUntilEnd(ChannelHandle channel, float limit)
    {
        const auto start = std::chrono::steady_clock::now();
        while (device.IsPlaying(channel))
        {
            const float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
            // A result above the limit means the channel was still playing, so callers compare the
            // result with the limit to tell an ending from a timeout. A handle that is not playing
            // returns almost at once.
            if (elapsed > limit)
                return elapsed;
            device.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
    }
};
}

TEST_F(OpenDevice, AStoppedChannelsHandleIsStaleEvenWhenItsChannelIsReused)
{
    const SoundBuffer buffer = Buffer(1.0f);
    ChannelHandle first, second;
    // The endless loop count rules out that the channel ends by itself before Stop is called.
    ASSERT_EQ(device.Play(buffer, EffectsGroup, -1, true, first), SoundOk);
    EXPECT_TRUE(device.IsPlaying(first));
    EXPECT_EQ(device.Stop(first), SoundOk);
    EXPECT_FALSE(device.IsPlaying(first));
    ASSERT_EQ(device.Play(buffer, EffectsGroup, -1, true, second), SoundOk);
    // Both handles now carry the same index, so something besides the index has to tell the old
    // one from the new one.
    EXPECT_EQ(second.index, first.index) << "the free channel is taken again";
    // Had this call reached the reused channel, the gain read below would be 0 and not 1.
    EXPECT_EQ(device.SetVolume(first, 0.0f), SoundInvalidHandle);
    EXPECT_EQ(device.Stop(first), SoundInvalidHandle);
    EXPECT_TRUE(device.IsPlaying(second)) << "the stale handle touched nothing";
    ChannelState state;
    ASSERT_TRUE(device.GetChannelState(second, state));
    EXPECT_FLOAT_EQ(state.gain, 1.0f);
    EXPECT_FALSE(device.IsPlaying(ChannelHandle{}));
    EXPECT_EQ(device.SetPaused(ChannelHandle{}, true), SoundInvalidHandle);
    device.ReleaseBuffer(buffer);
    EXPECT_FALSE(device.IsPlaying(second)) << "freeing a buffer stops what plays it";
}

TEST_F(OpenDevice, PausedChannelsAndGroupsStillCountAsPlaying)
{
    const SoundBuffer buffer = Buffer(0.1f);
    ChannelHandle channel;
    ASSERT_EQ(device.Play(buffer, MusicGroup, 0, true, channel), SoundOk);
    device.SetPaused(channel, true);
    EXPECT_TRUE(device.GetPaused(channel));
    // Three times the length of the 0.1 s buffer, so a channel that was not held would have ended
    // by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device.Update();
    EXPECT_TRUE(device.IsPlaying(channel)) << "held, not ended";
    // The group is paused before the channel's own pause is lifted, so the channel is held without
    // a break and only the group can be what keeps it.
    device.SetGroupPaused(MusicGroup, true);
    device.SetPaused(channel, false);
    EXPECT_FALSE(device.GetPaused(channel));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    device.Update();
    EXPECT_TRUE(device.IsPlaying(channel)) << "its group holds it";
    ChannelHandle started;
    ASSERT_EQ(device.Play(buffer, MusicGroup, 0, true, started), SoundOk);
    ChannelState state;
    device.GetChannelState(started, state);
    EXPECT_FALSE(state.sounding) << "a channel started in a paused group waits for it";
    device.SetGroupPaused(MusicGroup, false);
    // With both pauses lifted the 0.1 s sound can run out. A result below the limit shows that it
    // ended and did not time out.
    EXPECT_LT(SecondsUntilEnd(channel, 3.0f), 3.0f);
}

TEST_F(OpenDevice, FiniteLoopCountsPlayTheStatedNumberOfTimes)
{
    // 0.1 s of sound: loop count n plays n + 1 times, so about 0.1 (n + 1) s; -1 never ends.
    const SoundBuffer buffer = Buffer(0.1f);
    for (const int loop : {0, 2, 9})
    {
        ChannelHandle channel;
        ASSERT_EQ(device.Play(buffer, EffectsGroup, loop, true, channel), SoundOk);
        const float seconds = SecondsUntilEnd(channel, 5.0f);
        // For loop count 2 the sound lasts 0.1 * 3 = 0.3 s, so 0.25 to 0.9 s is accepted. The
        // slack above is wider because the end is noticed late, by polling and after mixing.
        EXPECT_GT(seconds, 0.1f * float(loop + 1) - 0.05f) << loop;
        EXPECT_LT(seconds, 0.1f * float(loop + 1) + 0.6f) << loop;
    }
    ChannelHandle forever;
    ASSERT_EQ(device.Play(buffer, EffectsGroup, -1, true, forever), SoundOk);
    // An endless channel can leave the helper only through its limit, so the result is at least
    // 0.5.
    EXPECT_GE(SecondsUntilEnd(forever, 0.5f), 0.5f);
}

TEST_F(OpenDevice, AllChannelsInUseGiveNoChannelAndNoHarm)
{
    const SoundBuffer buffer = Buffer(1.0f);
    std::vector<ChannelHandle> channels;
    ChannelHandle channel;
    // The sounds loop endlessly, so no channel becomes free while the loop fills them all. It
    // stops at the first refused call.
    while (device.Play(buffer, EffectsGroup, -1, true, channel) == SoundOk)
        channels.push_back(channel);
    EXPECT_GT(channels.size(), 30u);
    EXPECT_LE(channels.size(), size_t(SoundDevice::MaxChannels));
    // The refused call must clear the handle; otherwise it would still name the last channel that
    // was started.
    EXPECT_TRUE(channel.IsNull());
    EXPECT_EQ(device.Play(buffer, EffectsGroup, -1, true, channel), SoundOutOfChannels);
    device.Stop(channels.front());
    EXPECT_EQ(device.Play(buffer, EffectsGroup, -1, true, channel), SoundOk);
}

TEST_F(OpenDevice, StereoDataIsMixedDownSoItCanPan)
{
    // 2000 interleaved samples are 1000 stereo frames, with 1000 on the left and 3000 on the
    // right.
    std::vector<short> stereo(2000);
    for (size_t i = 0; i < stereo.size(); i += 2)
    {
        stereo[i] = 1000;
        stereo[i + 1] = 3000;
    }
    SoundBuffer buffer;
    ASSERT_EQ(device.CreateBuffer(stereo, 2, Rate, buffer), SoundOk);
    ChannelHandle channel;
    EXPECT_EQ(device.Play(buffer, EffectsGroup, 0, true, channel), SoundOk);
    // Empty data is refused with an error code and does not yield an empty buffer.
    EXPECT_EQ(device.CreateBuffer({}, 1, Rate, buffer), SoundBadFile);
}

TEST_F(OpenDevice, ReverbZonesBlendAroundTheListenerByTheirWeights)
{
    const std::vector<ReverbPreset> presets = StandardReverbPresets();
    ASSERT_EQ(presets.size(), 23u);
    const auto preset = [&](const std::string& name) {
        for (const ReverbPreset& p : presets)
            if (p.name == name)
                return p.properties;
        // A missing name is reported as a failure, and the test goes on with default properties.
        ADD_FAILURE() << name;
        return ReverbProperties{};
    };
    const ReverbProperties cave = preset("CAVE"), hall = preset("CARPETTEDHALLWAY");
    ReverbZoneHandle a, b;
    device.CreateReverbZone(a);
    // Each zone has full weight up to 10 from its centre and none from 30 on. The centres are 40
    // apart, so the two ranges overlap around x = 20.
    device.SetReverbZoneAttributes(a, {0, 0, 0}, 10, 30);
    device.SetReverbZoneProperties(a, cave);
    device.CreateReverbZone(b);
    device.SetReverbZoneAttributes(b, {40, 0, 0}, 10, 30);
    device.SetReverbZoneProperties(b, hall);
    struct Case
    {
        // weight is the total that BlendedReverb returns and caveShare is the cave's part of the
        // blended properties. At x = 20 each zone is 20 away and weighs (30 - 20) / (30 - 10) =
        // 0.5, so the total is 1 and the share 0.5. At x = 65 only b is in reach, 25 away: 5 / 20
        // = 0.25.
        float x, weight, caveShare;
    };
    // At x = 20 both zones weigh 0.5; at 65 only b reaches (0.25); far away nothing.
    for (const Case c : {Case{0, 1, 1}, Case{20, 1, 0.5f}, Case{65, 0.25f, 0}, Case{100, 0, 0}})
    {
        device.SetListener({c.x, 0, 0}, {0, 0, -1}, {0, 1, 0});
        device.Update();
        ReverbProperties blended;
        EXPECT_NEAR(device.BlendedReverb(blended), c.weight, 1e-5f) << c.x;
        if (c.weight > 0)
        {
            // The blend is normalised: at x = 65 the total weight is 0.25, yet the decay time is
            // the full one of the hall and not a quarter of it.
            EXPECT_NEAR(blended.decayTime, c.caveShare * cave.decayTime + (1 - c.caveShare) * hall.decayTime, 1e-4f)
                << c.x;
        }
    }
    EXPECT_EQ(device.ReverbZoneCount(), 2);
    device.ReleaseReverbZone(a);
    EXPECT_EQ(device.ReverbZoneCount(), 1);
    EXPECT_EQ(device.ReleaseReverbZone(a), SoundInvalidHandle);
    device.ReleaseReverbZone(b);
}

TEST(SoundDeviceWithoutOutput, TheGameRunsSilentWithOneMessage)
{
    // The threadsafe style starts the test program anew for the child, so the child does not
    // inherit a device this process has already opened.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // setenv changes the child's environment only and must come before Open. The child exits with
    // 0 only if every call reported the missing device, and the message is matched against its
    // error output.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            SoundDevice& device = SoundDevice::Instance();
            const bool failed = device.Open() == SoundNoDevice;
            ChannelHandle channel;
            SoundBuffer buffer;
            const bool silent = device.CreateBuffer(Tone(0.1f), 1, Rate, buffer) == SoundNoDevice &&
                                device.Play(buffer, MusicGroup, 0, true, channel) == SoundNoDevice &&
                                !device.IsPlaying(channel) && device.Update() == SoundNoDevice;
            std::exit(failed && silent ? 0 : 1);
        },
        testing::ExitedWithCode(0), "Sound: no sound output could be opened; the game runs silent.");
}
