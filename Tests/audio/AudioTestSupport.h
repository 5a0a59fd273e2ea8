#pragma once

#include "../TestGameFolder.h"
#include "../support/ObjectWorld.h"
#include "audio/AudioCmp.h"
#include "audio/AudioManager.h"
#include "audio/Sound.h"
#include "objects/Asset.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/XMLSerializer.h"
#include "platform/SoundDevice.h"
#include "platform/SoundFile.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace audiotest
{
constexpr int Rate = 22050;
constexpr float Frame = 1.0f / 60.0f;

/// A mono sine tone of 16-bit samples.
inline std::vector<short> Tone(float seconds, float frequency = 440.0f, float amplitude = 0.5f, int rate = Rate)
{
    std::vector<short> samples(static_cast<size_t>(seconds * float(rate)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = short(amplitude * 32767.0f * std::sin(6.2831853f * frequency * float(i) / float(rate)));
    return samples;
}

/// A 16-bit PCM WAV file.
inline void WriteWave(const std::string& path, const std::vector<short>& samples, int channels = 1, int rate = Rate)
{
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(bytes));
}

/// Waits (wall clock) until the loader threads have read the named asset; false after five seconds.
inline bool WaitForAsset(const std::string& name)
{
    for (int i = 0; i < 1000; ++i)
    {
        Asset* asset = ResourcesManager::Get()->FindAsset(name);
        if (asset && !asset->isDefault)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

inline ChannelState StateOf(const VoiceHandle& voice)
{
    ChannelState state;
    SoundDevice::Instance().GetChannelState(voice.GetChannel(), state);
    return state;
}

/// The game's sound world in a scratch game folder: resources with their loader threads, the audio system
/// and the object model. Objects are read from level text and stepped at 1/60 s.
struct SoundWorld
{
    TestGameFolder folder;
    ResourcesManager resources;
    AudioManager audio;
    ObjectWorld world;

    SoundWorld()
    {
        resources.StartLoaderThreads();
        audio.Init();
    }
    ~SoundWorld()
    {
        world.factory->DestroyAllGameObjects();
        world.Frame();
        for (int i = 0; i <= Asset::UnloadFrames + 1; ++i)
            resources.Update(Frame);
        // As the engine does: the loaders end before the engine they read goes.
        resources.StopLoaderThreads();
    }

    /// Writes a tone file into the sound folder.
    void WriteSound(const std::string& name, float seconds, float frequency = 440.0f) const
    {
        WriteWave("Assets/Sounds/" + name, Tone(seconds, frequency));
    }

    /// Reads the objects of a level text and initialises them (one Factory step).
    void Read(const std::string& objects)
    {
        const std::string path = (std::filesystem::current_path() / "objects.xml").string();
        std::ofstream(path) << "<dummy>\n" << objects << "</dummy>\n";
        XMLSerializer reader(path);
        world.factory->ReadGameObjects(reader, -1, nullptr);
        world.Frame();
    }

    AudioCmp* AudioOf(const std::string& object) const
    {
        GameObject* found = world.factory->FindGameObjectByName(object);
        return found ? static_cast<AudioCmp*>(found->has("AudioCmp")) : nullptr;
    }

    /// One frame of the update thread's audio step.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            audio.Update(Frame);
    }

    /// Frames at the real pace for the given seconds (the output plays in real time).
    void PlayFor(float seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
};

/// An object with a Transform at the position and an AudioCmp holding the sound elements.
inline std::string SoundObject(const std::string& name, const std::string& sounds, const std::string& pos = "0 0 0",
                               const std::string& children = "")
{
    float x = 0, y = 0, z = 0;
    std::sscanf(pos.c_str(), "%f %f %f", &x, &y, &z);
    return "<GameObject name=\"" + name + "\"><Transform><Pos X=\"" + std::to_string(x) + "\" Y=\"" +
           std::to_string(y) + "\" Z=\"" + std::to_string(z) + "\"/></Transform><AudioCmp>" + sounds +
           "</AudioCmp>" + children + "</GameObject>\n";
}

inline std::string SoundElement(const std::string& name, int type, int loop = 0, bool autoPlay = false,
                                const std::string& extra = "")
{
    return "<Sound><Name string=\"" + name + "\"/><MaxVolume float=\"1\"/><AutoPlay bool=\"" +
           (autoPlay ? "1" : "0") + "\"/><Loop int=\"" + std::to_string(loop) + "\"/><Type int=\"" +
           std::to_string(type) + "\"/>" + extra + "</Sound>";
}

/// OpenAL Soft picks its driver once per process: output tests play in a child process of their own,
/// through the wave writer into a file that the test then reads.
inline std::string WaveFolder()
{
    if (const char* folder = std::getenv("OSTREL_WAVE_FOLDER"))
        return folder;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("ostrel-wave-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    setenv("OSTREL_WAVE_FOLDER", folder.string().c_str(), 1);
    return folder.string();
}

/// In the child: sends the output of the process to the named file (before any sound call).
inline void UseWaveOutput(const std::string& file)
{
    const std::string config = file + ".conf";
    std::ofstream(config) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 22050\n"
                             "hrtf = false\nstereo-mode = speakers\n[wave]\nfile = "
                          << file << "\n";
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

/// The samples of a written output file (interleaved stereo).
inline SoundSamples ReadOutput(const std::string& file)
{
    SoundSamples samples;
    ReadSoundFile(file, samples);
    return samples;
}

/// Root mean square of one channel between two times (seconds).
inline double Rms(const SoundSamples& s, int channel, double from, double to)
{
    if (s.channels <= 0)
        return 0.0;
    const size_t frames = s.samples.size() / size_t(s.channels);
    const size_t a = std::min(frames, size_t(from * s.sampleRate)), b = std::min(frames, size_t(to * s.sampleRate));
    double sum = 0.0;
    for (size_t i = a; i < b; ++i)
    {
        const double v = s.samples[i * size_t(s.channels) + size_t(channel)] / 32768.0;
        sum += v * v;
    }
    return b > a ? std::sqrt(sum / double(b - a)) : 0.0;
}

/// Both channels.
inline double Rms(const SoundSamples& s, double from, double to)
{
    return std::sqrt((Rms(s, 0, from, to) * Rms(s, 0, from, to) + Rms(s, 1, from, to) * Rms(s, 1, from, to)) / 2);
}

/// Length of the output in seconds.
inline double Seconds(const SoundSamples& s)
{
    return s.channels > 0 && s.sampleRate > 0 ? double(s.samples.size() / size_t(s.channels)) / s.sampleRate : 0.0;
}

/// The start of the first 5 ms that sound (the file starts when the output opens, before the level is read);
/// -1 when the whole output is silent.
inline double Onset(const SoundSamples& s, double from = 0.0)
{
    for (double t = from; t < Seconds(s); t += 0.005)
        if (Rms(s, t, t + 0.005) > 0.01)
            return t;
    return -1.0;
}
}
