#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// Result codes of the sound device: 0 is success; SoundResultText gives each its text.
enum SoundResult : int
{
    SoundOk = 0,
    SoundNoDevice = 1,
    SoundInvalidHandle = 2,
    SoundOutOfChannels = 3,
    SoundBadFile = 4,
    SoundBackendError = 5,
    SoundNoEffects = 6,
};
const char* SoundResultText(int result);

/// The channel groups of the device; a voice belongs to one of them or to none.
enum SoundGroup : int
{
    NoSoundGroup = -1,
    MusicGroup = 0,
    EffectsGroup = 1,
    PauseSoundsGroup = 2,
    SoundGroupCount = 3,
};

/// A sound held by the device: decoded whole, or streamed from its file. Null when id is 0; a buffer of an
/// earlier device is never touched.
struct SoundBuffer
{
    std::uint32_t id = 0;
    std::uint32_t epoch = 0;
    bool stream = false; // streams number apart from whole buffers
    bool IsNull() const { return id == 0; }
};

/// One playing channel. The generation changes whenever the channel ends or stops, so a kept handle of a
/// finished voice is stale and every call on it does nothing.
struct ChannelHandle
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    bool operator==(const ChannelHandle&) const = default;
};

/// What a channel holds now, read back from the output (for traces and tests).
struct ChannelState
{
    float gain = 0.0f; // after the group's mute
    glm::vec3 position{0.0f};
    bool relative = false; // plays at the listener
    bool wet = true;
    bool paused = false; // its own flag
    bool sounding = false; // the output is playing it now (not held by a pause)
    int group = NoSoundGroup;
    bool streamed = false;
    std::size_t streamFrame = 0; // where its own decoder reads next (streamed channels)
};

/// One reverb zone of the device.
struct ReverbZoneHandle
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
};

/// The reverb character of a zone, in the units of the EAX reverb model (gains linear, times in seconds).
struct ReverbProperties
{
    float density = 1.0f;
    float diffusion = 1.0f;
    float gain = 0.3162f;
    float gainHF = 0.8913f;
    float gainLF = 1.0f;
    float decayTime = 1.49f;
    float decayHFRatio = 0.83f;
    float decayLFRatio = 1.0f;
    float reflectionsGain = 0.05f;
    float reflectionsDelay = 0.007f;
    float reflectionsPan[3] = {0.0f, 0.0f, 0.0f};
    float lateReverbGain = 1.2589f;
    float lateReverbDelay = 0.011f;
    float lateReverbPan[3] = {0.0f, 0.0f, 0.0f};
    float echoTime = 0.25f;
    float echoDepth = 0.0f;
    float modulationTime = 0.25f;
    float modulationDepth = 0.0f;
    float airAbsorptionGainHF = 0.9943f;
    float hfReference = 5000.0f;
    float lfReference = 250.0f;
    float roomRolloffFactor = 0.0f;
    int decayHFLimit = 1;
};

/// A named reverb preset of the device's standard table.
struct ReverbPreset
{
    std::string name;
    ReverbProperties properties;
};

/// The 23 standard reverb presets under their classic names ("GENERIC" ... "UNDERWATER").
std::vector<ReverbPreset> StandardReverbPresets();

/// The sound output of the process on OpenAL Soft: channels with groups, pause, mute, loop counts, 3D
/// placement, a listener and reverb zones blended around it into one effect. Called from the main, update
/// and loader threads, so every operation takes the device's own lock. Without a device every operation
/// answers at once and the game runs silent.
class SoundDevice
{
public:
    static constexpr int MaxChannels = 100;
    /// A streamed channel keeps this many buffers queued, each of up to StreamChunkFrames mono frames, and
    /// refills the played ones on Update: about 1.5 s ahead at 22 kHz, 0.75 s at 44.1 kHz.
    static constexpr int StreamBufferCount = 4;
    static constexpr std::size_t StreamChunkFrames = 8192;

    /// The process's device (opened or not).
    static SoundDevice& Instance();

    /// Opens the default output with MaxChannels channels; without one the device stays silent and one message
    /// goes to standard error. Each successful Open is matched by one Close. Result: SoundOk or SoundNoDevice.
    int Open();
    /// The last Close stops every channel, frees every zone and closes the output; safe when not open.
    void Close();
    bool IsOpen();
    /// Number of outputs the system offers (0 when none).
    int DriverCount();
    /// The name of the opened output, empty when none.
    std::string DriverName();
    /// Whether reverb zones can be heard (the output has the effects extension).
    bool HasReverb();

    /// Doppler scale, distance factor and roll-off scale of the 3D voices.
    int Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    /// Mixes and refreshes: ends finished channels, refills loop queues, applies the blended reverb.
    int Update();
    /// Listener 0: position, facing and the true up (the output is right-handed).
    int SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up);

    /// Takes mono or interleaved stereo 16-bit samples; stereo is mixed down to mono so 3D voices pan.
    int CreateBuffer(const std::vector<short>& samples, int channels, int sampleRate, SoundBuffer& out);
    /// Registers a sound that is streamed from its file. firstFrames are its first mono frames (at most
    /// StreamBufferCount chunks, decoded on the loader thread) so a voice starts without decoding; each voice
    /// opens its own decoder after them, so two voices of one sound keep their own positions.
    int CreateStream(const std::string& path, std::vector<short> firstFrames, int sampleRate, SoundBuffer& out);
    /// Bytes of samples the device holds for the buffer: the whole sound, or a stream's first frames and the
    /// queues of the channels playing it.
    std::size_t HeldSampleBytes(SoundBuffer buffer);
    /// Stops every channel that plays the buffer, then frees it. Harmless on a null or old buffer.
    void ReleaseBuffer(SoundBuffer buffer);

    /// Starts the buffer on a free channel in the group (NoSoundGroup for none). loopCount: -1 forever,
    /// n >= 0 plays n + 1 times. A 3D channel is placed in the world; another one plays at the listener.
    /// startPaused sets the channel's own paused flag, so its volume and place can be set before it sounds.
    int Play(SoundBuffer buffer, int group, int loopCount, bool is3D, ChannelHandle& out, bool startPaused = false);
    /// True while the channel plays, also while it or its group is paused; false on a stale handle.
    bool IsPlaying(ChannelHandle channel);
    /// The channel's own paused flag; false on a stale handle.
    bool GetPaused(ChannelHandle channel);
    int SetPaused(ChannelHandle channel, bool paused);
    /// Ends the channel; the handle becomes stale.
    int Stop(ChannelHandle channel);
    /// Linear gain, limited to 0..1.
    int SetVolume(ChannelHandle channel, float volume);
    int Set3DPosition(ChannelHandle channel, const glm::vec3& position);
    /// Whether the channel feeds the reverb zones (on when it starts).
    int SetReverbSend(ChannelHandle channel, bool wet);
    /// Moves the channel to a group; the group's pause and mute apply at once.
    int SetGroup(ChannelHandle channel, int group);
    /// The channel's state; false on a stale handle.
    bool GetChannelState(ChannelHandle channel, ChannelState& out);
    /// Channels in use.
    int ActiveChannelCount();

    int SetGroupPaused(int group, bool paused);
    int SetGroupMuted(int group, bool muted);
    bool IsGroupPaused(int group);
    bool IsGroupMuted(int group);

    int CreateReverbZone(ReverbZoneHandle& out);
    int SetReverbZoneAttributes(ReverbZoneHandle zone, const glm::vec3& position, float minDistance,
                                float maxDistance);
    int SetReverbZoneProperties(ReverbZoneHandle zone, const ReverbProperties& properties);
    int ReleaseReverbZone(ReverbZoneHandle zone);
    /// Number of live zones (for tests and traces).
    int ReverbZoneCount();
    /// The zone's place and properties; false on a stale handle.
    bool GetReverbZone(ReverbZoneHandle zone, glm::vec3& position, float& minDistance, float& maxDistance,
                       ReverbProperties& properties);
    /// The blend of the zones around the listener that the effect holds now, with its weight (0 outside).
    float BlendedReverb(ReverbProperties& out);

    ~SoundDevice();

private:
    SoundDevice();
    void CloseOutput();
    struct State;
    std::mutex mutex;
    std::unique_ptr<State> state;
};
