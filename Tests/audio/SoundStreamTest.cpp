/*
 * Checks that long sounds are played in chunks and not held in memory whole. The fixture loads 20
 * s of looping music, and the tests watch it through two windows: the sample bytes the device
 * holds for its buffer, and each voice's channel state with its read position. Time passes through
 * PlayFor, which has to run for the queues to be refilled, so positions are compared before and
 * after it.
 */
#include "AudioTestSupport.h"

#include "audio/FMODSound.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
// Long enough to be streamed; its file is far larger than what a streamed voice may hold.
constexpr float MusicSeconds = 20.0f;
// The bytes of one chunk of mono 16-bit samples, the unit in which the memory limits below are
// counted.
const std::size_t ChunkBytes = SoundDevice::StreamChunkFrames * sizeof(short);

/// A sound world with one music object whose sound is streamed, loaded and ready to play.
struct StreamWorld : testing::Test
{
    SoundWorld world;
    Sound* music = nullptr;
    FMODSound* asset = nullptr;

    void SetUp() override
    {
        world.WriteSound("music.wav", MusicSeconds, 330.0f);
        world.Read(SoundObject("Radio", SoundElement("music.wav", MusicGroup, -1), "0 0 -1"));
        ASSERT_TRUE(WaitForAsset("music.wav"));
        world.Step();
        music = world.AudioOf("Radio")->GetSound("music.wav");
        ASSERT_NE(music, nullptr);
        asset = music->asset;
        ASSERT_NE(asset, nullptr);
        // The memory and position checks make sense only for a streamed asset, so a sound decoded
        // whole stops the test here.
        ASSERT_TRUE(asset->IsStreamed());
    }

    std::size_t Held() { return SoundDevice::Instance().HeldSampleBytes(asset->GetBuffer()); }
};
}

TEST_F(StreamWorld, AStreamedVoiceHoldsAFewBuffersStopsAndGoesStale)
{
    const std::size_t wholeFile = std::size_t(MusicSeconds * Rate) * sizeof(short);
    // Taken after loading and before any voice plays, so it is the baseline the voice's own queue
    // is added to.
    const std::size_t idle = Held();
    EXPECT_LE(idle, SoundDevice::StreamBufferCount * ChunkBytes) << "only the first chunks are decoded";
    const int channelsBefore = SoundDevice::Instance().ActiveChannelCount();
    VoiceHandle voice = music->Play();
    ASSERT_TRUE(voice);
    world.PlayFor(1.0f); // several refills
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_TRUE(StateOf(voice).streamed);
    // One voice may add at most its own queue of StreamBufferCount chunks to what the asset keeps
    // anyway.
    EXPECT_LE(Held(), idle + SoundDevice::StreamBufferCount * ChunkBytes);
    EXPECT_LT(Held(), wholeFile / 4);
    voice.Stop();
    world.Step();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(voice.Get(), nullptr);
    EXPECT_TRUE(music->Voices.empty());
    EXPECT_EQ(SoundDevice::Instance().ActiveChannelCount(), channelsBefore);
    EXPECT_EQ(Held(), idle) << "a stopped voice gives its queue back";
}

TEST_F(StreamWorld, AStreamedVoiceFollowsPauseVolumeAndMuteLikeAWholeOne)
{
    VoiceHandle voice = music->Play();
    ASSERT_TRUE(voice);
    world.PlayFor(0.3f);
    world.audio.MusicVolume = 0.5f;
    world.Step();
    // The master volume is not set by this test, so the expected gain is computed from its current
    // value and not from a fixed number.
    EXPECT_NEAR(StateOf(voice).gain, world.audio.MasterVolume * 0.5f, 1e-4f) << "the volume rule";
    world.audio.SetMute(true);
    world.Step();
    EXPECT_EQ(StateOf(voice).gain, 0.0f);
    world.audio.SetMute(false);
    voice.Pause();
    world.Step();
    // Read after the step that applied the pause, so any later change would mean the paused stream
    // was still being read.
    const std::size_t heldAt = StateOf(voice).streamFrame;
    world.PlayFor(1.0f);
    EXPECT_TRUE(voice.IsPlaying()) << "paused counts as playing";
    EXPECT_FALSE(StateOf(voice).sounding);
    EXPECT_EQ(StateOf(voice).streamFrame, heldAt) << "a paused stream reads nothing";
    voice.Resume();
    world.PlayFor(1.0f);
    EXPECT_TRUE(StateOf(voice).sounding);
    EXPECT_GT(StateOf(voice).streamFrame, heldAt);
}

TEST_F(StreamWorld, TwoVoicesOfOneStreamReadFromTheirOwnPositions)
{
    VoiceHandle first = music->Play();
    world.PlayFor(1.0f);
    const std::size_t firstBefore = StateOf(first).streamFrame;
    // The first voice is already 1 s in, so a position shared between the voices would show up as
    // a second start that is not behind it.
    VoiceHandle second = music->Play();
    world.Step();
    const std::size_t secondStart = StateOf(second).streamFrame;
    EXPECT_LT(secondStart, firstBefore) << "the second voice starts at the beginning";
    world.PlayFor(1.0f);
    const std::size_t firstAfter = StateOf(first).streamFrame, secondAfter = StateOf(second).streamFrame;
    EXPECT_GT(firstAfter, firstBefore) << "the first voice went on where it was";
    EXPECT_GT(secondAfter, secondStart);
    // Both advance at the output's pace, so their distance stays (within a refill or two).
    const double lead = double(firstBefore) - double(secondStart), leadAfter = double(firstAfter) - double(secondAfter);
    // Positions move on by whole chunks at a refill, so each voice may be up to about a chunk off
    // at the moment it is read, hence two chunks of tolerance.
    EXPECT_NEAR(leadAfter, lead, 2.0 * SoundDevice::StreamChunkFrames);
}

TEST(SoundStream, ShortSoundsAreDecodedWholeAndLongOnesStreamed)
{
    SoundWorld world;
    struct Case
    {
        const char* name;
        float seconds;
        bool streamed;
    };
    // Two of the lengths lie just below and just above StreamSeconds, so the choice is tested
    // close to its threshold.
    const Case cases[] = {{"shot.wav", 0.5f, false}, {"edge.wav", FMODSound::StreamSeconds - 0.1f, false},
                          {"long.wav", FMODSound::StreamSeconds + 0.5f, true}};
    for (const Case& c : cases)
    {
        world.WriteSound(c.name, c.seconds);
        // The asset is constructed directly on this thread and is expected to be loaded when the
        // constructor returns, so there is no wait for a loader.
        FMODSound sound(c.name);
        EXPECT_TRUE(sound.IsLoaded()) << c.name;
        EXPECT_EQ(sound.IsStreamed(), c.streamed) << c.name;
        EXPECT_NEAR(sound.GetSeconds(), c.seconds, 0.01f) << c.name;
    }
}
