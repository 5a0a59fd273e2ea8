/*
 * Stress the sound device from several threads at once. While files queued by Read are still
 * loading, an update thread steps the audio and starts voices, and the test's own thread keeps
 * moving the listener. The two share only the atomics done and frames besides the audio itself:
 * frames paces the waiting loops, and done ends the update thread. Voices are inspected after the
 * join, so nothing changes them during the checks.
 */
#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace audiotest;

// The loader threads decode sounds and hand them to the device while the update thread plays and updates voices
// and the main thread moves the listener: every path meets the device's own lock.
TEST(AudioThreaded, LoadersUpdateAndListenerShareTheDevice)
{
    SoundWorld sound;
    std::string sounds;
    for (int i = 0; i < 12; ++i)
    {
        const std::string name = "tone" + std::to_string(i) + ".wav";
        sound.WriteSound(name, 0.05f + 0.01f * float(i), 200.0f + 50.0f * float(i));
        // Index i spreads the sounds over types 0 to 2, and each odd i gets loop count -1. So 6 of
        // the 12 sounds never end by themselves, which is where the final count comes from.
        sounds += SoundElement(name, i % 3, i % 2 ? -1 : 1, true);
    }
    sound.Read(SoundObject("Box", sounds, "3 0 -2"));
    AudioCmp* cmp = sound.AudioOf("Box");
    ASSERT_NE(cmp, nullptr);
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::thread update([&] {
        while (!done)
        {
            sound.audio.Update(Frame);
            // Frames 0, 7, 14 and so on start another voice of tone0. Its 0.05 s plays twice and
            // then ends, so voices start and finish throughout the run.
            if (Sound* first = cmp->GetSound("tone0.wav"); first && frames % 7 == 0)
                first->Play();
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // The iteration limit keeps a stalled update thread from holding the test in this loop.
    for (int i = 0; i < 300 && frames < 150; ++i)
    {
        sound.audio.SetListener({float(i % 10), 0, 0}, {0, 0, -1}, {0, 1, 0});
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(WaitForAsset("tone" + std::to_string(i) + ".wav"));
    // Five further updates after the last file has loaded give the update thread the chance to
    // start the sounds that became ready late.
    const int seen = frames;
    while (frames < seen + 5)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    done = true;
    update.join();
    int playing = 0;
    for (auto& [name, s] : cmp->Sounds)
        playing += s->IsPlaying();
    // A lower bound, because finite sounds such as tone0 may still be playing beside the six
    // endless ones.
    EXPECT_GE(playing, 6) << "every looping sound started once its file loaded";
}

// Streamed music: loader threads decode the first chunks and hand the streams to the device while the update
// thread starts, refills and stops voices of the ones already there.
TEST(AudioThreaded, StreamsLoadAndRefillWhileTheUpdateThreadPlaysThem)
{
    SoundWorld sound;
    std::string sounds;
    constexpr int count = 4;
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "music" + std::to_string(i) + ".wav";
        sound.WriteSound(name, 3.0f, 220.0f + 55.0f * float(i));
        sounds += SoundElement(name, MusicGroup, i % 2 ? -1 : 0, true);
    }
    sound.Read(SoundObject("Band", sounds, "0 0 -1"));
    AudioCmp* cmp = sound.AudioOf("Band");
    ASSERT_NE(cmp, nullptr);
    std::atomic<bool> done{false};
    std::atomic<int> frames{0};
    std::thread update([&] {
        VoiceHandle extra;
        while (!done)
        {
            sound.audio.Update(Frame);
            if (Sound* first = cmp->GetSound("music0.wav"); first && frames % 9 == 0)
            {
                // Stopping the previous voice first keeps at most one extra voice of music0 alive,
                // so channels do not pile up over the frames.
                extra.Stop();
                extra = first->Play();
            }
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        extra.Stop();
    });
    for (int i = 0; i < 300 && frames < 200; ++i)
    {
        sound.audio.SetListener({float(i % 10), 0, 0}, {0, 0, -1}, {0, 1, 0});
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(WaitForAsset("music" + std::to_string(i) + ".wav"));
    const int seen = frames;
    // A hundred frames with a 2 ms sleep each give the endless streams at least 0.2 s to play on
    // after loading.
    while (frames < seen + 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    done = true;
    update.join();
    EXPECT_TRUE(cmp->GetSound("music1.wav")->IsPlaying()) << "a looping stream plays on";
    EXPECT_TRUE(cmp->GetSound("music3.wav")->IsPlaying());
}
