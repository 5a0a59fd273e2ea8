#include "AudioTestSupport.h"

#include "audio/FMODSound.h"
#include "audio/ReverbCmp.h"
#include "core/Engine.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
/// Runs the body in a child process whose output goes through the wave writer into the named file,
/// then reads the file back. The child exits 0 when its own checks passed.
#define RECORD_OUTPUT(file, body)                                                                                    \
    do                                                                                                               \
    {                                                                                                                \
        /* Named in the parent first, so the child (which inherits its environment) writes where it reads. */       \
        const std::string recordFile = (file);                                                                       \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                             \
        EXPECT_EXIT(                                                                                                 \
            {                                                                                                        \
                UseWaveOutput(recordFile);                                                                           \
                const bool ok = [&]() -> bool { body }();                                                            \
                std::exit(ok ? 0 : 1);                                                                               \
            },                                                                                                       \
            testing::ExitedWithCode(0), "");                                                                         \
    } while (false)

std::string OutputFile(const std::string& name) { return WaveFolder() + "/" + name; }

/// A level of one sounding object at the position with a tone sound of the type.
std::string Sounding(const std::string& pos, int type, const std::string& extra = "")
{
    return SoundObject("Source", SoundElement("tone.wav", type, -1, true, extra), pos);
}

/// In the child: the sound world, a tone, the listener at the origin facing -z, the level read, then the
/// output recorded for the given seconds after the voice starts.
bool PlayLevel(const std::string& objects, float seconds, const std::function<void(SoundWorld&)>& setup = {},
               const std::function<void(SoundWorld&)>& midway = {})
{
    SoundWorld world;
    world.WriteSound("tone.wav", 1.0f, 330.0f);
    world.audio.SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
    if (setup)
        setup(world);
    world.Read(objects);
    if (!WaitForAsset("tone.wav"))
        return false;
    world.PlayFor(seconds / 2);
    if (midway)
        midway(world);
    world.PlayFor(seconds / 2);
    return true;
}
}

TEST(WaveOutput, ASoundToTheListenersLeftIsLouderOnTheLeft)
{
    const std::string left = OutputFile("left.wav"), right = OutputFile("right.wav");
    RECORD_OUTPUT(left, { return PlayLevel(Sounding("-5 0 0", 1), 0.6f); });
    RECORD_OUTPUT(right, { return PlayLevel(Sounding("5 0 0", 1), 0.6f); });
    const SoundSamples l = ReadOutput(left), r = ReadOutput(right);
    ASSERT_EQ(l.channels, 2);
    ASSERT_EQ(r.channels, 2);
    const double lStart = Onset(l), rStart = Onset(r);
    ASSERT_GE(lStart, 0.0) << "not silent";
    ASSERT_GE(rStart, 0.0) << "not silent";
    EXPECT_GT(Rms(l, 0, lStart + 0.02, lStart + 0.25), 2.0 * Rms(l, 1, lStart + 0.02, lStart + 0.25));
    EXPECT_GT(Rms(r, 1, rStart + 0.02, rStart + 0.25), 2.0 * Rms(r, 0, rStart + 0.02, rStart + 0.25));
}

TEST(WaveOutput, VolumesAndMuteScaleTheOutput)
{
    struct Case
    {
        const char* name;
        float master, music, effects;
        int type;
        bool mute;
        double expected; // against the full-volume run
    };
    const Case cases[] = {
        {"full.wav", 1, 1, 1, 0, false, 1.0},    {"master.wav", 0.5f, 1, 1, 0, false, 0.5},
        {"music.wav", 1, 0.25f, 1, 0, false, 0.25}, {"effects.wav", 1, 0.25f, 0.5f, 1, false, 0.5},
        {"mute.wav", 1, 1, 1, 2, true, 0.0},
    };
    for (const Case& c : cases)
    {
        RECORD_OUTPUT(OutputFile(c.name), {
            return PlayLevel(Sounding("0 0 -1", c.type), 0.5f, [&](SoundWorld& w) {
                w.audio.MasterVolume = c.master;
                w.audio.MusicVolume = c.music;
                w.audio.EffectsVolume = c.effects;
                w.audio.SetMute(c.mute);
            });
        });
    }
    // Over 0.2 s from 20 ms after each one's start; a muted output never starts.
    const auto level = [&](const char* name) {
        const SoundSamples out = ReadOutput(OutputFile(name));
        const double start = Onset(out);
        return start < 0 ? Rms(out, 0.0, Seconds(out)) : Rms(out, start + 0.02, start + 0.22);
    };
    const double full = level("full.wav");
    ASSERT_GT(full, 0.01);
    for (const Case& c : cases)
        EXPECT_NEAR(level(c.name) / full, c.expected, 0.05) << c.name;
}

TEST(WaveOutput, APausedGameIsSilentAndResumes)
{
    const std::string file = OutputFile("pause.wav");
    RECORD_OUTPUT(file, {
        SoundWorld world;
        world.WriteSound("tone.wav", 1.0f, 330.0f);
        world.Read(Sounding("0 0 -1", 0));
        if (!WaitForAsset("tone.wav"))
            return false;
        world.PlayFor(0.5f);
        Engine::Get()->SetPaused(true);
        world.PlayFor(0.5f);
        Engine::Get()->SetPaused(false);
        world.PlayFor(0.5f);
        return true;
    });
    // Sound, then a silence of about the pause's length, then sound again.
    const SoundSamples out = ReadOutput(file);
    const double start = Onset(out);
    ASSERT_GE(start, 0.0);
    const double playing = Rms(out, start + 0.02, start + 0.2);
    double silence = start, longest = 0.0, resumedAt = -1.0;
    for (double t = start; t < Seconds(out); t += 0.01)
    {
        if (Rms(out, t, t + 0.01) > playing * 0.01)
        {
            if (t - silence > longest)
            {
                longest = t - silence;
                resumedAt = t;
            }
            silence = t + 0.01;
        }
    }
    EXPECT_GT(longest, 0.3);
    ASSERT_GT(resumedAt, 0.0);
    EXPECT_GT(Rms(out, resumedAt + 0.05, resumedAt + 0.2), playing * 0.5) << "resumes";
}

TEST(WaveOutput, AFiniteLoopPlaysTheStatedTimesAndItsHandleGoesStale)
{
    // 0.2 s of tone with Loop 2 sounds for 0.6 s, then the output is silent.
    const std::string file = OutputFile("loop.wav");
    RECORD_OUTPUT(file, {
        SoundWorld world;
        world.WriteSound("tone.wav", 0.2f, 330.0f);
        world.Read(SoundObject("Source", SoundElement("tone.wav", 1, 2), "0 0 -1"));
        if (!WaitForAsset("tone.wav"))
            return false;
        world.Step();
        Sound* tone = world.AudioOf("Source")->GetSound("tone.wav");
        const VoiceHandle voice = tone->Play();
        // Until it ends (a busy machine mixes late), then a moment of silence.
        for (int i = 0; i < 50 && voice.IsPlaying(); ++i)
            world.PlayFor(0.1f);
        world.PlayFor(0.3f);
        return !voice.IsPlaying() && voice.Get() == nullptr && tone->Voices.empty();
    });
    const SoundSamples out = ReadOutput(file);
    // Find where the sound starts and ends in the file.
    const double step = 0.01;
    double first = -1, last = -1;
    for (double t = 0; t < Seconds(out); t += step)
        if (Rms(out, t, t + step) > 0.01)
        {
            if (first < 0)
                first = t;
            last = t + step;
        }
    ASSERT_GE(first, 0.0);
    EXPECT_NEAR(last - first, 0.6, 0.05);
}

TEST(WaveOutput, StreamedMusicPlaysWithoutAGapAcrossRefillsAndLoopsAndPlaysTheStatedTimes)
{
    // 3 s of tone (a whole number of periods, so the join is smooth) with Loop 1: 6 s of unbroken sound,
    // across a dozen refills and one loop, then silence and a stale handle.
    const float seconds = 3.0f;
    static_assert(3.0f > FMODSound::StreamSeconds, "the music must be streamed");
    const std::string file = OutputFile("stream.wav");
    RECORD_OUTPUT(file, {
        SoundWorld world;
        world.WriteSound("music.wav", seconds, 330.0f);
        world.Read(SoundObject("Radio", SoundElement("music.wav", 0, 1), "0 0 -1"));
        if (!WaitForAsset("music.wav"))
            return false;
        world.Step();
        Sound* music = world.AudioOf("Radio")->GetSound("music.wav");
        if (!music->asset->IsStreamed())
            return false;
        const VoiceHandle voice = music->Play();
        for (int i = 0; i < 100 && voice.IsPlaying(); ++i)
            world.PlayFor(0.1f);
        world.PlayFor(0.3f);
        return !voice.IsPlaying() && voice.Get() == nullptr && music->Voices.empty();
    });
    const SoundSamples out = ReadOutput(file);
    const double step = 0.01;
    double first = -1, last = -1;
    for (double t = 0; t < Seconds(out); t += step)
        if (Rms(out, t, t + step) > 0.01)
        {
            if (first < 0)
                first = t;
            last = t + step;
        }
    ASSERT_GE(first, 0.0);
    EXPECT_NEAR(last - first, 2 * seconds, 0.06);
    const double playing = Rms(out, first + 0.05, first + 0.5);
    double quietest = playing;
    for (double t = first + step; t < last - 2 * step; t += step / 2)
        quietest = std::min(quietest, Rms(out, t, t + step));
    EXPECT_GT(quietest, playing * 0.8) << "a gap in the stream";
}

TEST(WaveOutput, AReverbZoneLengthensTheDecayAndADryVoiceIsNotReverberated)
{
    // A short burst: after it ends, a zone's reverb rings on; dry or outside a zone, the output falls silent.
    struct Case
    {
        const char* name;
        std::string zone;
        std::string effect;
        bool rings;
    };
    const std::string cave = "<GameObject name=\"Zone\"><ReverbCmp><Pos X=\"0\" Y=\"0\" Z=\"0\"/>"
                             "<MinDistance float=\"20\"/><MaxDistance float=\"80\"/><Preset string=\"CAVE\"/>"
                             "</ReverbCmp></GameObject>";
    const Case cases[] = {
        {"dry.wav", "", "", false},
        {"cave.wav", cave, "", true},
        {"inactive.wav", cave, "<Effect><Type string=\"Reverb\"/><Active bool=\"0\"/></Effect>", false},
        {"active.wav", cave, "<Effect><Type string=\"Reverb\"/><Active bool=\"1\"/></Effect>", true},
    };
    for (const Case& c : cases)
    {
        RECORD_OUTPUT(OutputFile(c.name), {
            SoundWorld world;
            world.WriteSound("burst.wav", 0.1f, 330.0f);
            world.audio.SetListener({0, 0, 0}, {0, 0, -1}, {0, 1, 0});
            world.Read(c.zone + SoundObject("Source", SoundElement("burst.wav", 1, 0, true, c.effect), "0 0 -1"));
            if (!WaitForAsset("burst.wav"))
                return false;
            world.PlayFor(1.0f);
            return true;
        });
    }
    for (const Case& c : cases)
    {
        const SoundSamples out = ReadOutput(OutputFile(c.name));
        const double start = Onset(out);
        ASSERT_GE(start, 0.0) << c.name;
        // From 0.1 s after the burst's end, for 0.3 s.
        const double tail = Rms(out, start + 0.2, start + 0.5), burst = Rms(out, start + 0.02, start + 0.08);
        if (c.rings)
            EXPECT_GT(tail, burst * 0.02) << c.name;
        else
            EXPECT_LT(tail, burst * 0.005) << c.name;
    }
}
