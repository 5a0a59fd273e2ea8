/*
 * Plays sounds and reverb zones through OpenAL. Open makes the output, its channels (one OpenAL
 * source each) and the reverb effect; Play takes a free channel and returns its index and
 * generation, by which later calls find it again. Update has to run regularly: it feeds looped and
 * streamed channels, frees those that have ended and blends the reverb zones around the listener.
 * Whatever touches the shared State first takes the device's mutex; State's own methods and
 * CloseOutput expect it to be held already.
 */
#include "platform/SoundDevice.h"

#include "platform/SoundDecoder.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx-presets.h>
#include <AL/efx.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

namespace
{
// Finite loop counts are played by queueing the buffer again; a few copies ahead cover a late frame.
constexpr int QueuedCopies = 4;
// The clamped distance model stops fading here. With a reference distance of 1 and a rolloff of 1
// the gain is 1 / distance, so it falls no lower than 0.0001.
constexpr float MaxDistance = 10000.0f;

// Handles are never reused: every channel and zone start takes the next number, across reopened devices.
std::atomic<std::uint32_t> nextGeneration{1};
// One number for each opened output, stamped into the buffers and streams made on it. A closed
// device has epoch 0, and a reopened one a new number, so what was made on an earlier output no
// longer matches.
std::atomic<std::uint32_t> nextEpoch{1};

// Channels and zones draw from the same counter, which starts at 1 because 0 marks a free entry.
std::uint32_t NewGeneration() { return nextGeneration.fetch_add(1); }

// One OpenAL source and what it plays. The source lives as long as the output, while the other
// fields are reset by each Play. A sound runs in one of three ways: a single buffer with
// AL_LOOPING (forever), the same buffer queued several times (copiesLeft), or the channel's own
// buffers filled in turn by a decoder.
struct Channel
{
    ALuint source = 0;
    std::uint32_t generation = 0; // 0: free
    SoundBuffer buffer;
    int group = NoSoundGroup;
    // The channel's own pause only. A group's pause is kept in State, so resuming the group does
    // not wake a channel that was paused by itself.
    bool paused = false;
    bool forever = false;
    bool begun = false; // alSourcePlay ran at least once
    bool wet = true;
    int copiesLeft = 0; // copies of a finite loop still to queue
    float volume = 1.0f;
    // Streamed channels only: their own decoder and queue.
    std::unique_ptr<SoundDecoder> decoder;
    // Made by StartStream and deleted by Free; all 0 while the channel is not streaming.
    ALuint streamBuffers[SoundDevice::StreamBufferCount] = {};
    int streamRate = 0;
    int passesLeft = 0; // passes of a finite loop still to read, the current one included
    bool streamDone = false; // every pass has been read; what is queued plays out
    // How far into the current pass the decoder has read. It runs ahead of what is heard by
    // whatever is still queued.
    std::size_t streamFrame = 0;
};

/// A sound streamed from its file: where to open it and its first frames.
struct Stream
{
    std::string path;
    int sampleRate = 0;
    // Mono samples that StartStream queues as they are. The decoder then seeks past them, so they
    // must be the file's opening frames.
    std::vector<short> firstFrames;
};

// A reverb area around a point. A released zone keeps its place in the list, so the indices held
// in other handles stay right.
struct Zone
{
    std::uint32_t generation = 0; // 0: free
    glm::vec3 position{0.0f};
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    ReverbProperties properties;
};

// The entry points of the effects extension, which have to be looked up at run time. Load fails if
// even one is missing, so code that checks hasEfx never calls through a null pointer.
struct Efx
{
    LPALGENEFFECTS GenEffects = nullptr;
    LPALDELETEEFFECTS DeleteEffects = nullptr;
    LPALEFFECTI Effecti = nullptr;
    LPALEFFECTF Effectf = nullptr;
    LPALEFFECTFV Effectfv = nullptr;
    LPALGENAUXILIARYEFFECTSLOTS GenSlots = nullptr;
    LPALDELETEAUXILIARYEFFECTSLOTS DeleteSlots = nullptr;
    LPALAUXILIARYEFFECTSLOTI Sloti = nullptr;
    LPALAUXILIARYEFFECTSLOTF Slotf = nullptr;

    bool Load()
    {
        GenEffects = reinterpret_cast<LPALGENEFFECTS>(alGetProcAddress("alGenEffects"));
        DeleteEffects = reinterpret_cast<LPALDELETEEFFECTS>(alGetProcAddress("alDeleteEffects"));
        Effecti = reinterpret_cast<LPALEFFECTI>(alGetProcAddress("alEffecti"));
        Effectf = reinterpret_cast<LPALEFFECTF>(alGetProcAddress("alEffectf"));
        Effectfv = reinterpret_cast<LPALEFFECTFV>(alGetProcAddress("alEffectfv"));
        GenSlots = reinterpret_cast<LPALGENAUXILIARYEFFECTSLOTS>(alGetProcAddress("alGenAuxiliaryEffectSlots"));
        DeleteSlots =
            reinterpret_cast<LPALDELETEAUXILIARYEFFECTSLOTS>(alGetProcAddress("alDeleteAuxiliaryEffectSlots"));
        Sloti = reinterpret_cast<LPALAUXILIARYEFFECTSLOTI>(alGetProcAddress("alAuxiliaryEffectSloti"));
        Slotf = reinterpret_cast<LPALAUXILIARYEFFECTSLOTF>(alGetProcAddress("alAuxiliaryEffectSlotf"));
        return GenEffects && DeleteEffects && Effecti && Effectf && Effectfv && GenSlots && DeleteSlots && Sloti &&
               Slotf;
    }
};

ReverbProperties FromEfx(const EFXEAXREVERBPROPERTIES& p)
{
    ReverbProperties r;
    r.density = p.flDensity;
    r.diffusion = p.flDiffusion;
    r.gain = p.flGain;
    r.gainHF = p.flGainHF;
    r.gainLF = p.flGainLF;
    r.decayTime = p.flDecayTime;
    r.decayHFRatio = p.flDecayHFRatio;
    r.decayLFRatio = p.flDecayLFRatio;
    r.reflectionsGain = p.flReflectionsGain;
    r.reflectionsDelay = p.flReflectionsDelay;
    std::copy(p.flReflectionsPan, p.flReflectionsPan + 3, r.reflectionsPan);
    r.lateReverbGain = p.flLateReverbGain;
    r.lateReverbDelay = p.flLateReverbDelay;
    std::copy(p.flLateReverbPan, p.flLateReverbPan + 3, r.lateReverbPan);
    r.echoTime = p.flEchoTime;
    r.echoDepth = p.flEchoDepth;
    r.modulationTime = p.flModulationTime;
    r.modulationDepth = p.flModulationDepth;
    r.airAbsorptionGainHF = p.flAirAbsorptionGainHF;
    r.hfReference = p.flHFReference;
    r.lfReference = p.flLFReference;
    r.roomRolloffFactor = p.flRoomRolloffFactor;
    r.decayHFLimit = p.iDecayHFLimit;
    return r;
}

// Every float field of the properties, for blending and comparing.
constexpr int ReverbFloatCount = 27;
// The order must match FromFloats entry by entry, because BlendZones adds the values up by
// position. A new field goes into both lists and into ReverbFloatCount, and decayHFLimit has to
// stay last.
void ToFloats(const ReverbProperties& p, float* out)
{
    const float values[ReverbFloatCount] = {
        p.density, p.diffusion, p.gain, p.gainHF, p.gainLF, p.decayTime, p.decayHFRatio, p.decayLFRatio,
        p.reflectionsGain, p.reflectionsDelay, p.reflectionsPan[0], p.reflectionsPan[1], p.reflectionsPan[2],
        p.lateReverbGain, p.lateReverbDelay, p.lateReverbPan[0], p.lateReverbPan[1], p.lateReverbPan[2],
        p.echoTime, p.echoDepth, p.modulationTime, p.modulationDepth, p.airAbsorptionGainHF, p.hfReference,
        p.lfReference, p.roomRolloffFactor, float(p.decayHFLimit)};
    std::copy(values, values + ReverbFloatCount, out);
}
ReverbProperties FromFloats(const float* v)
{
    ReverbProperties p;
    float* fields[ReverbFloatCount - 1] = {
        &p.density, &p.diffusion, &p.gain, &p.gainHF, &p.gainLF, &p.decayTime, &p.decayHFRatio, &p.decayLFRatio,
        &p.reflectionsGain, &p.reflectionsDelay, &p.reflectionsPan[0], &p.reflectionsPan[1], &p.reflectionsPan[2],
        &p.lateReverbGain, &p.lateReverbDelay, &p.lateReverbPan[0], &p.lateReverbPan[1], &p.lateReverbPan[2],
        &p.echoTime, &p.echoDepth, &p.modulationTime, &p.modulationDepth, &p.airAbsorptionGainHF,
        &p.hfReference, &p.lfReference, &p.roomRolloffFactor};
    for (int i = 0; i < ReverbFloatCount - 1; ++i)
        *fields[i] = v[i];
    // The one field that is not a float was averaged as 0 or 1 and is rounded back here. A zone of
    // weight 1 with the limit on and one of weight 0.5 with it off give 1 / 1.5 = 0.67, so the
    // limit is on.
    p.decayHFLimit = v[ReverbFloatCount - 1] >= 0.5f ? 1 : 0;
    return p;
}

/// Full strength within the minimum distance, fading linearly to nothing at the maximum.
float ZoneWeight(const Zone& zone, const glm::vec3& listener)
{
    const glm::vec3 d = listener - zone.position;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (distance <= zone.minDistance)
        return 1.0f;
    if (distance >= zone.maxDistance)
        return 0.0f;
    // With limits of 10 and 30, a listener 15 away gets (30 - 15) / (30 - 10) = 0.75. The two
    // returns above leave only distances strictly between the limits, so the divisor is greater
    // than zero even if the limits were given equal or swapped.
    return (zone.maxDistance - distance) / (zone.maxDistance - zone.minDistance);
}
}

const char* SoundResultText(int result)
{
    switch (result)
    {
    case SoundOk: return "No errors.";
    case SoundNoDevice: return "No sound output could be opened.";
    case SoundInvalidHandle: return "The channel or zone has ended or was never made.";
    case SoundOutOfChannels: return "Every channel is in use.";
    case SoundBadFile: return "The sound data is empty or not in a usable format.";
    case SoundBackendError: return "The sound output reported an error.";
    case SoundNoEffects: return "The sound output has no reverb effects.";
    default: return "Unknown error.";
    }
}

// Builds the table anew on each call from the constants of the OpenAL effects header, so it needs
// no open output and no lock.
std::vector<ReverbPreset> StandardReverbPresets()
{
    struct Named
    {
        const char* name;
        EFXEAXREVERBPROPERTIES properties;
    };
    // The classic preset names; the effects header spells one of them "CARPETED".
    const Named presets[] = {
        {"GENERIC", EFX_REVERB_PRESET_GENERIC},
        {"PADDEDCELL", EFX_REVERB_PRESET_PADDEDCELL},
        {"ROOM", EFX_REVERB_PRESET_ROOM},
        {"BATHROOM", EFX_REVERB_PRESET_BATHROOM},
        {"LIVINGROOM", EFX_REVERB_PRESET_LIVINGROOM},
        {"STONEROOM", EFX_REVERB_PRESET_STONEROOM},
        {"AUDITORIUM", EFX_REVERB_PRESET_AUDITORIUM},
        {"CONCERTHALL", EFX_REVERB_PRESET_CONCERTHALL},
        {"CAVE", EFX_REVERB_PRESET_CAVE},
        {"ARENA", EFX_REVERB_PRESET_ARENA},
        {"HANGAR", EFX_REVERB_PRESET_HANGAR},
        {"CARPETTEDHALLWAY", EFX_REVERB_PRESET_CARPETEDHALLWAY},
        {"HALLWAY", EFX_REVERB_PRESET_HALLWAY},
        {"STONECORRIDOR", EFX_REVERB_PRESET_STONECORRIDOR},
        {"ALLEY", EFX_REVERB_PRESET_ALLEY},
        {"FOREST", EFX_REVERB_PRESET_FOREST},
        {"CITY", EFX_REVERB_PRESET_CITY},
        {"MOUNTAINS", EFX_REVERB_PRESET_MOUNTAINS},
        {"QUARRY", EFX_REVERB_PRESET_QUARRY},
        {"PLAIN", EFX_REVERB_PRESET_PLAIN},
        {"PARKINGLOT", EFX_REVERB_PRESET_PARKINGLOT},
        {"SEWERPIPE", EFX_REVERB_PRESET_SEWERPIPE},
        {"UNDERWATER", EFX_REVERB_PRESET_UNDERWATER},
    };
    std::vector<ReverbPreset> table;
    for (const Named& preset : presets)
        table.push_back({preset.name, FromEfx(preset.properties)});
    return table;
}

// Everything the device's mutex guards. These methods do not lock, because their callers hold the
// mutex already and it cannot be taken twice by one thread.
struct SoundDevice::State
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::uint32_t epoch = 0;
    // Successful Opens not yet matched by a Close.
    int users = 0;
    std::string name;
    std::vector<Channel> channels;
    std::vector<Zone> zones;
    std::map<std::uint32_t, Stream> streams;
    // Stream numbers are counted here and are not OpenAL buffer names, so a stream and a plain
    // buffer may share an id. Code that compares ids has to compare the stream flag too.
    std::uint32_t nextStream = 1;
    std::vector<short> chunk; // reused by every refill
    bool groupPaused[SoundGroupCount] = {};
    bool groupMuted[SoundGroupCount] = {};
    float rolloff = 1.0f;
    glm::vec3 listener{0.0f};
    bool hasEfx = false;
    Efx efx;
    ALuint effect = 0;
    ALuint slot = 0;
    // This and applied hold what the effect slot was last given, so that BlendZones can skip an
    // unchanged mix. A real weight is never negative, so -1 matches none.
    float appliedWeight = -1.0f;
    float applied[ReverbFloatCount] = {};
    // The last mix and its strength, worked out even when the output has no effects, so
    // BlendedReverb can report them.
    ReverbProperties blended;
    float blendedWeight = 0.0f;

    bool Open() const { return context != nullptr; }

    // Gives the channel a handle names, or null when the output is closed, the index is out of
    // range or the generation differs. A channel that was freed and taken by another sound has a
    // new generation, so the old handle finds nothing. Use the pointer only while the lock is
    // held.
    Channel* Find(ChannelHandle handle)
    {
        if (!Open() || handle.IsNull() || handle.index >= channels.size())
            return nullptr;
        Channel& channel = channels[handle.index];
        return channel.generation == handle.generation ? &channel : nullptr;
    }

    Zone* Find(ReverbZoneHandle handle)
    {
        if (!Open() || handle.IsNull() || handle.index >= zones.size())
            return nullptr;
        Zone& zone = zones[handle.index];
        return zone.generation == handle.generation ? &zone : nullptr;
    }

    // A number outside the range belongs to no group and so is never paused or muted. The check
    // also keeps it from indexing past the arrays.
    bool GroupPaused(int group) const { return group >= 0 && group < SoundGroupCount && groupPaused[group]; }
    bool GroupMuted(int group) const { return group >= 0 && group < SoundGroupCount && groupMuted[group]; }
    bool EffectivelyPaused(const Channel& c) const { return c.paused || GroupPaused(c.group); }

    // Muting changes only the source's gain. The channel's volume keeps the value that was asked
    // for, so unmuting brings it back. It is stored unclamped: a volume of 1.5 plays as 1.
    void ApplyGain(const Channel& c)
    {
        const float gain = GroupMuted(c.group) ? 0.0f : std::clamp(c.volume, 0.0f, 1.0f);
        alSourcef(c.source, AL_GAIN, gain);
    }

    // Connects the source's send 0 to the reverb slot, or to nothing for a dry channel. The direct
    // sound is the same either way.
    void ApplySend(const Channel& c)
    {
        if (hasEfx)
            alSource3i(c.source, AL_AUXILIARY_SEND_FILTER, c.wet ? ALint(slot) : ALint(AL_EFFECTSLOT_NULL), 0,
                       AL_FILTER_NULL);
    }

    // Brings the source in line with the channel's and the group's pause. A new sound that is
    // paused stays in AL_INITIAL and is started by the first call that finds both flags clear. A
    // stopped source is left alone, so clearing a pause cannot replay a sound that has ended.
    void ApplyPause(Channel& c)
    {
        ALint state = AL_INITIAL;
        alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        if (EffectivelyPaused(c))
        {
            if (state == AL_PLAYING)
                alSourcePause(c.source);
        }
        else if (state == AL_PAUSED || state == AL_INITIAL)
        {
            alSourcePlay(c.source);
            c.begun = true;
        }
    }

    // Puts the same buffer into the queue again and again, which OpenAL allows, until count copies
    // are added or none are left.
    void QueueCopies(Channel& c, int count)
    {
        for (int i = 0; i < count && c.copiesLeft > 0; ++i, --c.copiesLeft)
        {
            ALuint id = c.buffer.id;
            alSourceQueueBuffers(c.source, 1, &id);
        }
    }

    // Ends the sound and returns the channel, keeping its source for the next one. The order
    // matters: a source has to be stopped before its queue can be cleared, and a buffer must be
    // off the queue before it can be deleted. Setting the generation to 0 makes existing handles
    // stale.
    void Free(Channel& c)
    {
        alSourceStop(c.source);
        alSourcei(c.source, AL_BUFFER, 0);
        c.generation = 0;
        c.buffer = SoundBuffer{};
        c.group = NoSoundGroup;
        if (c.decoder)
        {
            // Off the source now, so they can go.
            alDeleteBuffers(SoundDevice::StreamBufferCount, c.streamBuffers);
            std::fill(std::begin(c.streamBuffers), std::end(c.streamBuffers), 0u);
            c.decoder.reset();
        }
    }

    // Null for a plain buffer, for a stream made on an earlier output and for one already
    // released.
    Stream* FindStream(SoundBuffer buffer)
    {
        if (!buffer.stream || buffer.epoch != epoch)
            return nullptr;
        const auto found = streams.find(buffer.id);
        return found == streams.end() ? nullptr : &found->second;
    }

    /// Reads the channel's next chunk into `chunk`, going back to the start at the end of a pass that
    /// another follows, so a loop joins without a gap. Empty once every pass is read.
    void ReadChunk(Channel& c)
    {
        chunk.clear();
        // True after a rewind that has not yet yielded a frame. A second empty read in a row then
        // ends the stream.
        bool rewound = false;
        // A pass may end in the middle of a chunk, and the rest is then filled from the start of
        // the next one; only the end of the stream leaves a short chunk. With a loop count of 1,
        // passesLeft starts at 2: the first end lowers it to 1 and rewinds, the second lowers it
        // to 0 and sets streamDone.
        while (chunk.size() < SoundDevice::StreamChunkFrames && !c.streamDone)
        {
            const std::size_t got = c.decoder->Read(chunk, SoundDevice::StreamChunkFrames - chunk.size());
            c.streamFrame += got;
            if (got > 0)
            {
                rewound = false;
                continue;
            }
            // The end of a pass (or a file that stopped decoding: never spin on it).
            if (rewound || (!c.forever && --c.passesLeft <= 0) || !c.decoder->Seek(0))
            {
                c.streamDone = true;
                break;
            }
            c.streamFrame = 0;
            rewound = true;
        }
    }

    void QueueChunk(Channel& c, ALuint buffer, const short* frames, std::size_t count)
    {
        // OpenAL copies the samples, so `chunk` can be refilled straight away. The buffer must be
        // off the queue here, and streamRate must have been set already.
        alBufferData(buffer, AL_FORMAT_MONO16, frames, ALsizei(count * sizeof(short)), c.streamRate);
        alSourceQueueBuffers(c.source, 1, &buffer);
    }

    /// Starts a streamed channel: its first chunks from the stream's first frames, the rest from its own
    /// decoder. False when the file can no longer be read.
    bool StartStream(Channel& c, const Stream& stream, int loopCount)
    {
        auto decoder = std::make_unique<SoundDecoder>();
        const std::size_t first = stream.firstFrames.size();
        if (!decoder->Open(stream.path) || (first > 0 && !decoder->Seek(first)))
            return false;
        // Clears any error left by an earlier call, so that the check below speaks only for
        // alGenBuffers.
        alGetError();
        alGenBuffers(SoundDevice::StreamBufferCount, c.streamBuffers);
        if (alGetError() != AL_NO_ERROR)
        {
            std::fill(std::begin(c.streamBuffers), std::end(c.streamBuffers), 0u);
            return false;
        }
        // Free deletes the stream buffers whenever a decoder is present, so the decoder is handed
        // over only once the buffers exist.
        c.decoder = std::move(decoder);
        c.streamRate = stream.sampleRate;
        // An endless loop has a negative count, but ReadChunk tests forever first and then never
        // looks at passesLeft.
        c.passesLeft = loopCount + 1;
        c.streamFrame = first;
        alSourcei(c.source, AL_LOOPING, AL_FALSE);
        int used = 0;
        // Cuts the first frames into chunks, the last of which may be short: two and a half chunks
        // fill two buffers and half of a third. The loop after this one fills the remaining
        // buffers from the decoder.
        for (std::size_t at = 0; at < first && used < SoundDevice::StreamBufferCount; ++used)
        {
            const std::size_t count = std::min(SoundDevice::StreamChunkFrames, first - at);
            QueueChunk(c, c.streamBuffers[used], stream.firstFrames.data() + at, count);
            at += count;
        }
        // A short sound can end before every buffer is used. Those left over stay out of the queue
        // until Free deletes them.
        for (; used < SoundDevice::StreamBufferCount; ++used)
            if (!RefillStream(c, c.streamBuffers[used]))
                break;
        return true;
    }

    /// Fills one played buffer from the decoder and queues it again; false when nothing is left to read.
    bool RefillStream(Channel& c, ALuint buffer)
    {
        ReadChunk(c);
        // Not queueing the buffer again is what lets the queue run out after the last pass, which
        // RefreshStream takes as the end of the sound.
        if (chunk.empty())
            return false;
        QueueChunk(c, buffer, chunk.data(), chunk.size());
        return true;
    }

    /// Keeps a streamed channel fed; true while it still has something to play.
    bool RefreshStream(Channel& c)
    {
        ALint processed = 0;
        alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
        // Played buffers come off the front of the queue in the order they went on. Each is
        // refilled and joins the back, so the chunks stay in order.
        for (ALint i = 0; i < processed; ++i)
        {
            ALuint played = 0;
            alSourceUnqueueBuffers(c.source, 1, &played);
            RefillStream(c, played);
        }
        ALint state = AL_INITIAL;
        alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        // A source that is playing, paused or not yet started is still alive. Only one that has
        // stopped after a start needs a closer look.
        if (state != AL_STOPPED || !c.begun)
            return true;
        ALint queued = 0;
        alGetSourcei(c.source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0)
            return false;
        // The queue ran dry before this refill (a long frame): carry on from the refilled buffers.
        if (!EffectivelyPaused(c))
            alSourcePlay(c.source);
        return true;
    }

    /// Keeps a finite loop fed; true while the channel still has something to play.
    bool Refresh(Channel& c)
    {
        if (c.decoder)
            return RefreshStream(c);
        // AL_LOOPING repeats the single buffer without help, so there is nothing to feed.
        if (c.forever)
            return true;
        ALint processed = 0;
        alGetSourcei(c.source, AL_BUFFERS_PROCESSED, &processed);
        // Each played copy taken off makes room for one more. With 4 queued and 3 left, two played
        // copies are replaced by two others and 1 is left.
        if (c.copiesLeft > 0 && processed > 0)
        {
            std::vector<ALuint> done(static_cast<size_t>(processed));
            alSourceUnqueueBuffers(c.source, processed, done.data());
            QueueCopies(c, processed);
        }
        ALint state = AL_INITIAL;
        alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        if (state != AL_STOPPED || !c.begun)
            return true;
        if (c.copiesLeft <= 0)
            return false;
        // The queue ran dry before this refresh: carry on with the copies left.
        ALint queued = 0;
        alGetSourcei(c.source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0)
            QueueCopies(c, QueuedCopies);
        if (!EffectivelyPaused(c))
            alSourcePlay(c.source);
        return true;
    }

    // Averages the settings of the zones that reach the listener, weighted by ZoneWeight, and uses
    // the summed weight, capped at 1, as the reverb's strength. Weights 0.75 and 0.5 with decay
    // times 2 and 4 give (1.5 + 2) / 1.25 = 2.8 at full strength. A lone zone at 0.25 keeps its
    // own settings and plays at a quarter of the gain.
    void BlendZones()
    {
        float sums[ReverbFloatCount] = {};
        float total = 0.0f;
        for (const Zone& zone : zones)
        {
            if (zone.generation == 0)
                continue;
            const float weight = ZoneWeight(zone, listener);
            if (weight <= 0.0f)
                continue;
            float values[ReverbFloatCount];
            ToFloats(zone.properties, values);
            for (int i = 0; i < ReverbFloatCount; ++i)
                sums[i] += weight * values[i];
            total += weight;
        }
        // With no zone in reach there is nothing to divide by. The last mix stays as it was and
        // only the weight drops to 0.
        if (total > 0.0f)
        {
            for (float& sum : sums)
                sum /= total;
            blended = FromFloats(sums);
        }
        blendedWeight = std::min(1.0f, total);
        if (!hasEfx)
            return;
        // Spares the effect calls when nothing has changed. At a total of 0 the sums do not
        // matter, because only the slot's gain is sent then.
        if (blendedWeight == appliedWeight && (total == 0.0f || std::memcmp(sums, applied, sizeof sums) == 0))
            return;
        if (total > 0.0f)
        {
            LoadEffect(blended);
            std::memcpy(applied, sums, sizeof sums);
        }
        efx.Slotf(slot, AL_EFFECTSLOT_GAIN, blendedWeight);
        appliedWeight = blendedWeight;
    }

    // Brings each single value into the range the EAX reverb effect accepts, as OpenAL rejects a
    // value outside it and keeps the old one. The two pan vectors are passed on as they are.
    void LoadEffect(const ReverbProperties& p)
    {
        const auto clampf = [](float v, float lo, float hi) { return std::clamp(v, lo, hi); };
        efx.Effectf(effect, AL_EAXREVERB_DENSITY, clampf(p.density, 0.0f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_DIFFUSION, clampf(p.diffusion, 0.0f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_GAIN, clampf(p.gain, 0.0f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_GAINHF, clampf(p.gainHF, 0.0f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_GAINLF, clampf(p.gainLF, 0.0f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_DECAY_TIME, clampf(p.decayTime, 0.1f, 20.0f));
        efx.Effectf(effect, AL_EAXREVERB_DECAY_HFRATIO, clampf(p.decayHFRatio, 0.1f, 2.0f));
        efx.Effectf(effect, AL_EAXREVERB_DECAY_LFRATIO, clampf(p.decayLFRatio, 0.1f, 2.0f));
        efx.Effectf(effect, AL_EAXREVERB_REFLECTIONS_GAIN, clampf(p.reflectionsGain, 0.0f, 3.16f));
        efx.Effectf(effect, AL_EAXREVERB_REFLECTIONS_DELAY, clampf(p.reflectionsDelay, 0.0f, 0.3f));
        efx.Effectfv(effect, AL_EAXREVERB_REFLECTIONS_PAN, p.reflectionsPan);
        efx.Effectf(effect, AL_EAXREVERB_LATE_REVERB_GAIN, clampf(p.lateReverbGain, 0.0f, 10.0f));
        efx.Effectf(effect, AL_EAXREVERB_LATE_REVERB_DELAY, clampf(p.lateReverbDelay, 0.0f, 0.1f));
        efx.Effectfv(effect, AL_EAXREVERB_LATE_REVERB_PAN, p.lateReverbPan);
        efx.Effectf(effect, AL_EAXREVERB_ECHO_TIME, clampf(p.echoTime, 0.075f, 0.25f));
        efx.Effectf(effect, AL_EAXREVERB_ECHO_DEPTH, clampf(p.echoDepth, 0.0f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_MODULATION_TIME, clampf(p.modulationTime, 0.04f, 4.0f));
        efx.Effectf(effect, AL_EAXREVERB_MODULATION_DEPTH, clampf(p.modulationDepth, 0.0f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_AIR_ABSORPTION_GAINHF, clampf(p.airAbsorptionGainHF, 0.892f, 1.0f));
        efx.Effectf(effect, AL_EAXREVERB_HFREFERENCE, clampf(p.hfReference, 1000.0f, 20000.0f));
        efx.Effectf(effect, AL_EAXREVERB_LFREFERENCE, clampf(p.lfReference, 20.0f, 1000.0f));
        efx.Effectf(effect, AL_EAXREVERB_ROOM_ROLLOFF_FACTOR, clampf(p.roomRolloffFactor, 0.0f, 10.0f));
        efx.Effecti(effect, AL_EAXREVERB_DECAY_HFLIMIT, p.decayHFLimit ? AL_TRUE : AL_FALSE);
        // The slot copies the effect's values when it is attached again.
        efx.Sloti(slot, AL_EFFECTSLOT_EFFECT, ALint(effect));
    }

    // Needs the context to be current. Failure is not reported to Open: hasEfx stays false, and
    // sounds play without reverb.
    void OpenEffects()
    {
        hasEfx = alcIsExtensionPresent(device, "ALC_EXT_EFX") == ALC_TRUE && efx.Load();
        if (!hasEfx)
            return;
        alGetError();
        efx.GenEffects(1, &effect);
        efx.Effecti(effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        efx.GenSlots(1, &slot);
        if (alGetError() != AL_NO_ERROR)
        {
            hasEfx = false;
            return;
        }
        // The slot starts silent. As appliedWeight says the same, BlendZones sends nothing until a
        // zone reaches the listener.
        efx.Slotf(slot, AL_EFFECTSLOT_GAIN, 0.0f);
        appliedWeight = 0.0f;
    }

    // Runs after the sources are deleted, because OpenAL will not delete a slot that a source
    // still feeds.
    void CloseEffects()
    {
        if (!hasEfx)
            return;
        efx.Sloti(slot, AL_EFFECTSLOT_EFFECT, AL_EFFECT_NULL);
        efx.DeleteSlots(1, &slot);
        efx.DeleteEffects(1, &effect);
        hasEfx = false;
        slot = effect = 0;
    }
};

SoundDevice::SoundDevice() : state(std::make_unique<State>()) {}

SoundDevice::~SoundDevice()
{
    // Closes the output however many users are still counted.
    std::lock_guard<std::mutex> lock(mutex);
    CloseOutput();
}

SoundDevice& SoundDevice::Instance()
{
    static SoundDevice device;
    return device;
}

// The first call opens the system's default output, and later ones only add a user. Each call that
// returns SoundOk therefore needs one Close.
int SoundDevice::Open()
{
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (s.Open())
    {
        ++s.users;
        return SoundOk;
    }
    s.device = alcOpenDevice(nullptr);
    if (s.device)
        s.context = alcCreateContext(s.device, nullptr);
    // Catches a missing device, a missing context and a context that cannot be made current, and
    // undoes only the steps that succeeded. Open may be called again afterwards.
    if (!s.context || alcMakeContextCurrent(s.context) != ALC_TRUE)
    {
        if (s.context)
            alcDestroyContext(s.context);
        if (s.device)
            alcCloseDevice(s.device);
        s.context = nullptr;
        s.device = nullptr;
        std::fprintf(stderr, "Sound: no sound output could be opened; the game runs silent.\n");
        return SoundNoDevice;
    }
    s.epoch = nextEpoch.fetch_add(1);
    const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
    s.name = name ? name : "";
    s.OpenEffects();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    s.channels.clear();
    s.channels.resize(MaxChannels);
    // Outputs differ in how many sources they offer. The loop ends at the first refusal, and the
    // entries from there on keep source 0, which is how the erase below finds them.
    for (Channel& channel : s.channels)
    {
        alGenSources(1, &channel.source);
        if (alGetError() != AL_NO_ERROR)
        {
            channel.source = 0;
            break;
        }
    }
    // Keep only the channels the output could give.
    s.channels.erase(std::find_if(s.channels.begin(), s.channels.end(), [](const Channel& c) { return !c.source; }),
                     s.channels.end());
    // Each new output starts with no group paused or muted; earlier flags do not carry over.
    for (int g = 0; g < SoundGroupCount; ++g)
        s.groupPaused[g] = s.groupMuted[g] = false;
    s.users = 1;
    return SoundOk;
}

void SoundDevice::Close()
{
    std::lock_guard<std::mutex> lock(mutex);
    // On a closed output the count is not touched, so an extra Close does no harm to a later Open.
    if (state->Open() && --state->users <= 0)
        CloseOutput();
}

// Expects the mutex to be held. Sounds are stopped and sources deleted first, then the effect slot
// they fed, and the context last, since OpenAL calls need a current one. Clearing the lists makes
// every channel, zone and stream handle useless.
void SoundDevice::CloseOutput()
{
    State& s = *state;
    if (!s.Open())
        return;
    s.users = 0;
    for (Channel& channel : s.channels)
    {
        if (channel.generation)
            s.Free(channel);
        alDeleteSources(1, &channel.source);
    }
    s.channels.clear();
    s.zones.clear();
    s.streams.clear();
    s.CloseEffects();
    // Buffers still held by assets go with the context; their epoch keeps them from being freed twice.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.epoch = 0;
    s.name.clear();
}

bool SoundDevice::IsOpen()
{
    std::lock_guard<std::mutex> lock(mutex);
    return state->Open();
}

// Asks OpenAL about the system and not about a device, so it also works while the output is
// closed. The listing of all devices is preferred, and without either extension the count is 0.
int SoundDevice::DriverCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    const ALCchar* list = nullptr;
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT") == ALC_TRUE)
        list = alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER);
    else if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") == ALC_TRUE)
        list = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    int count = 0;
    // The names come as one block, each ended by a null character and the last followed by an
    // empty name. "A\0BC\0\0" therefore counts as 2.
    for (const ALCchar* name = list; name && *name; name += std::strlen(name) + 1)
        ++count;
    return count;
}

std::string SoundDevice::DriverName()
{
    std::lock_guard<std::mutex> lock(mutex);
    return state->name;
}

bool SoundDevice::HasReverb()
{
    std::lock_guard<std::mutex> lock(mutex);
    return state->hasEfx;
}

int SoundDevice::Set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open())
        return SoundNoDevice;
    alDopplerFactor(dopplerScale);
    // Distances are in world units already; the factor only scales the speed of sound for Doppler.
    alSpeedOfSound(343.3f * std::max(distanceFactor, 0.0001f));
    // Kept for the 3D channels that Play starts later; the loop below brings those already playing
    // up to date.
    s.rolloff = rolloffScale;
    for (Channel& c : s.channels)
        if (c.generation)
        {
            ALint relative = AL_FALSE;
            alGetSourcei(c.source, AL_SOURCE_RELATIVE, &relative);
            // Channels that are not 3D are source-relative and have no rolloff. They must keep 0,
            // or they could start to fade with distance.
            alSourcef(c.source, AL_ROLLOFF_FACTOR, relative ? 0.0f : s.rolloff);
        }
    return SoundOk;
}

// Does the work that has to go on while sounds play. Without regular calls, streams and long
// finite loops run dry, ended sounds keep their channels from Play, and moves of the listener or
// the zones do not reach the reverb.
int SoundDevice::Update()
{
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open())
        return SoundNoDevice;
    for (Channel& c : s.channels)
        if (c.generation && !s.Refresh(c))
            s.Free(c);
    s.BlendZones();
    return SoundOk;
}

int SoundDevice::SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up)
{
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open())
        return SoundNoDevice;
    // Kept apart from OpenAL's copy because BlendZones measures the zones from it at the next
    // Update.
    s.listener = position;
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    const ALfloat orientation[6] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    return SoundOk;
}

int SoundDevice::CreateBuffer(const std::vector<short>& samples, int channels, int sampleRate, SoundBuffer& out)
{
    out = SoundBuffer{};
    // At least one whole frame is needed, and samples that do not fill a last frame are dropped: 7
    // samples in 2 channels make 3 frames.
    if (channels <= 0 || sampleRate <= 0 || samples.size() < size_t(channels))
        return SoundBadFile;
    // 3D voices pan only mono data: mix the channels down before taking the lock.
    std::vector<short> mono(samples.size() / size_t(channels));
    for (size_t frame = 0; frame < mono.size(); ++frame)
    {
        int sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += samples[frame * size_t(channels) + size_t(c)];
        // The sum is held in an int, so it does not overflow a short, and the average always fits:
        // 32767 and 32767 give 32767 again.
        mono[frame] = static_cast<short>(sum / channels);
    }
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open())
        return SoundNoDevice;
    // Drops older errors, so the check after the upload covers just these two calls.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, mono.data(), ALsizei(mono.size() * sizeof(short)), sampleRate);
    if (alGetError() != AL_NO_ERROR)
    {
        if (id)
            alDeleteBuffers(1, &id);
        return SoundBackendError;
    }
    out = SoundBuffer{id, s.epoch};
    return SoundOk;
}

// Only records the stream. The file is not opened here, so a path that cannot be read shows up as
// SoundBadFile from Play.
int SoundDevice::CreateStream(const std::string& path, std::vector<short> firstFrames, int sampleRate,
                              SoundBuffer& out)
{
    out = SoundBuffer{};
    if (path.empty() || sampleRate <= 0)
        return SoundBadFile;
    // StartStream queues no more first frames than its buffers hold, yet moves the decoder past
    // all of them. Frames beyond that limit would be skipped in playback, so they are cut off
    // here.
    firstFrames.resize(std::min(firstFrames.size(), StreamChunkFrames * StreamBufferCount));
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open())
        return SoundNoDevice;
    const std::uint32_t id = s.nextStream++;
    s.streams[id] = Stream{path, sampleRate, std::move(firstFrames)};
    out = SoundBuffer{id, s.epoch, true};
    return SoundOk;
}

std::size_t SoundDevice::HeldSampleBytes(SoundBuffer buffer)
{
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open() || buffer.IsNull() || buffer.epoch != s.epoch)
        return 0;
    const auto bytesOf = [](ALuint id) {
        ALint size = 0;
        alGetBufferi(id, AL_SIZE, &size);
        return std::size_t(std::max(size, 0));
    };
    if (!buffer.stream)
        return bytesOf(buffer.id);
    const Stream* stream = s.FindStream(buffer);
    if (!stream)
        return 0;
    // A stream holds its first frames once, plus the buffers of each channel now playing it. Two
    // channels on one stream therefore count two sets.
    std::size_t bytes = stream->firstFrames.size() * sizeof(short);
    for (const Channel& c : s.channels)
        if (c.generation && c.buffer.stream && c.buffer.id == buffer.id)
            for (const ALuint id : c.streamBuffers)
                bytes += bytesOf(id);
    return bytes;
}

void SoundDevice::ReleaseBuffer(SoundBuffer buffer)
{
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    // A buffer of an earlier output went away with its context, and its id may by now belong to
    // another buffer.
    if (!s.Open() || buffer.IsNull() || buffer.epoch != s.epoch)
        return;
    // A buffer still attached to a source cannot be deleted.
    for (Channel& c : s.channels)
        if (c.generation && c.buffer.id == buffer.id && c.buffer.stream == buffer.stream)
            s.Free(c);
    // A stream has no OpenAL buffer of its own. Those that played it belonged to the channels and
    // were deleted by Free.
    if (buffer.stream)
    {
        s.streams.erase(buffer.id);
        return;
    }
    ALuint id = buffer.id;
    alDeleteBuffers(1, &id);
}

// Starts a sound on a free channel. A negative loopCount repeats it for ever, 0 plays it once and
// n plays it n + 1 times. The buffer is checked before a channel is taken, and no playing sound is
// cut off to make room. The handle stays null unless the result is SoundOk.
int SoundDevice::Play(SoundBuffer buffer, int group, int loopCount, bool is3D, ChannelHandle& out, bool startPaused)
{
    out = ChannelHandle{};
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open())
        return SoundNoDevice;
    if (buffer.IsNull() || buffer.epoch != s.epoch)
        return SoundBadFile;
    const Stream* stream = buffer.stream ? s.FindStream(buffer) : nullptr;
    if (buffer.stream && !stream)
        return SoundBadFile;
    const auto free = std::find_if(s.channels.begin(), s.channels.end(), [](const Channel& c) { return !c.generation; });
    if (free == s.channels.end())
        return SoundOutOfChannels;
    Channel& c = *free;
    const ALuint source = c.source;
    // Clears everything the last sound left behind. The source is carried over, because it belongs
    // to the channel for as long as the output is open.
    c = Channel{};
    c.source = source;
    c.generation = NewGeneration();
    c.buffer = buffer;
    c.group = (group >= 0 && group < SoundGroupCount) ? group : NoSoundGroup;
    c.forever = loopCount < 0;
    c.paused = startPaused;
    // Back to the initial state: a stopped source would not start again on the next play.
    alSourceRewind(source);
    alSourcei(source, AL_BUFFER, 0);
    // A sound that is not 3D is placed at the listener and moves along with it; with a rolloff of
    // 0 its distance has no effect.
    alSourcei(source, AL_SOURCE_RELATIVE, is3D ? AL_FALSE : AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, is3D ? s.rolloff : 0.0f);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, MaxDistance);
    alSourcef(source, AL_PITCH, 1.0f);
    if (stream)
    {
        if (!s.StartStream(c, *stream, loopCount))
        {
            // Also needed on failure, because the channel was marked as taken above.
            s.Free(c);
            return SoundBadFile;
        }
    }
    else if (c.forever)
    {
        alSourcei(source, AL_BUFFER, ALint(buffer.id));
        alSourcei(source, AL_LOOPING, AL_TRUE);
    }
    else
    {
        alSourcei(source, AL_LOOPING, AL_FALSE);
        // A loopCount of 6 means 7 plays: 4 copies are queued now and 3 are left for Refresh to
        // add.
        c.copiesLeft = loopCount + 1;
        s.QueueCopies(c, QueuedCopies);
    }
    // Gain and reverb send come before ApplyPause, which may start the source. The other way
    // round, the sound could begin with the volume of the channel's previous one.
    s.ApplyGain(c);
    s.ApplySend(c);
    s.ApplyPause(c);
    out = ChannelHandle{std::uint32_t(free - s.channels.begin()), c.generation};
    return SoundOk;
}

// A paused sound counts as playing, and a stale handle does not. A sound that has run out gives
// false even before Update frees its channel.
bool SoundDevice::IsPlaying(ChannelHandle channel)
{
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    Channel* c = s.Find(channel);
    if (!c)
        return false;
    // The bookkeeping is asked first, because a source can stand stopped for a moment while copies
    // or chunks are still to come.
    if (c->forever || c->copiesLeft > 0 || !c->begun || (c->decoder && !c->streamDone))
        return true;
    ALint st = AL_INITIAL;
    alGetSourcei(c->source, AL_SOURCE_STATE, &st);
    return st != AL_STOPPED;
}

namespace
{
/// Runs the action on the channel of the handle under the device's lock; SoundInvalidHandle for a stale handle.
template <typename DeviceState, typename Action>
int OnChannel(std::mutex& mutex, DeviceState& state, ChannelHandle channel, Action action)
{
    std::lock_guard<std::mutex> lock(mutex);
    auto* c = state.Find(channel);
    if (!c)
        return SoundInvalidHandle;
    // The action runs with the lock held, so it may use State's methods but not the device's
    // locking ones, which would wait for ever.
    return action(*c);
}

/// Sets a group's flag (paused or muted) and applies it to the group's playing channels.
template <typename DeviceState, typename Apply>
int SetGroupFlag(std::mutex& mutex, DeviceState& s, int group, bool (&flags)[SoundGroupCount], bool value, Apply apply)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (group < 0 || group >= SoundGroupCount)
        return SoundInvalidHandle;
    flags[group] = value;
    if (!s.Open())
        return SoundNoDevice;
    // Only the group's flag changes. What each channel then does is worked out by apply from that
    // flag and the channel's own settings.
    for (auto& c : s.channels)
        if (c.generation && c.group == group)
            apply(c);
    return SoundOk;
}
}

// Tells of the channel's own pause only. A channel held by its group's pause gives false, and so
// does a stale handle.
bool SoundDevice::GetPaused(ChannelHandle channel)
{
    std::lock_guard<std::mutex> lock(mutex);
    Channel* c = state->Find(channel);
    return c && c->paused;
}

int SoundDevice::SetPaused(ChannelHandle channel, bool paused)
{
    return OnChannel(mutex, *state, channel, [&](auto& c) {
        c.paused = paused;
        // Clearing the flag does not start the sound while its group is paused; it starts when the
        // group resumes.
        state->ApplyPause(c);
        return SoundOk;
    });
}

int SoundDevice::Stop(ChannelHandle channel)
{
    return OnChannel(mutex, *state, channel, [&](auto& c) {
        state->Free(c);
        return SoundOk;
    });
}

int SoundDevice::SetVolume(ChannelHandle channel, float volume)
{
    return OnChannel(mutex, *state, channel, [&](auto& c) {
        c.volume = volume;
        state->ApplyGain(c);
        return SoundOk;
    });
}

// For a channel not played as 3D, the position counts from the listener and changes the direction
// but not the loudness.
int SoundDevice::Set3DPosition(ChannelHandle channel, const glm::vec3& position)
{
    return OnChannel(mutex, *state, channel, [&](auto& c) {
        alSource3f(c.source, AL_POSITION, position.x, position.y, position.z);
        alSource3f(c.source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        return SoundOk;
    });
}

int SoundDevice::SetReverbSend(ChannelHandle channel, bool wet)
{
    return OnChannel(mutex, *state, channel, [&](auto& c) {
        // Remembered even without effects; the result then tells the caller that nothing can be
        // heard of it.
        c.wet = wet;
        state->ApplySend(c);
        return state->hasEfx ? SoundOk : SoundNoEffects;
    });
}

int SoundDevice::SetGroup(ChannelHandle channel, int group)
{
    return OnChannel(mutex, *state, channel, [&](auto& c) {
        c.group = (group >= 0 && group < SoundGroupCount) ? group : NoSoundGroup;
        // The new group may differ in both mute and pause, so both are applied again. Moving from
        // a paused group to a running one resumes a sound that is not paused itself.
        state->ApplyGain(c);
        state->ApplyPause(c);
        return SoundOk;
    });
}

int SoundDevice::SetGroupPaused(int group, bool paused)
{
    return SetGroupFlag(mutex, *state, group, state->groupPaused, paused, [&](auto& c) { state->ApplyPause(c); });
}

int SoundDevice::SetGroupMuted(int group, bool muted)
{
    return SetGroupFlag(mutex, *state, group, state->groupMuted, muted, [&](auto& c) { state->ApplyGain(c); });
}

bool SoundDevice::IsGroupPaused(int group)
{
    std::lock_guard<std::mutex> lock(mutex);
    return state->GroupPaused(group);
}

bool SoundDevice::IsGroupMuted(int group)
{
    std::lock_guard<std::mutex> lock(mutex);
    return state->GroupMuted(group);
}

int SoundDevice::CreateReverbZone(ReverbZoneHandle& out)
{
    out = ReverbZoneHandle{};
    std::lock_guard<std::mutex> lock(mutex);
    State& s = *state;
    if (!s.Open())
        return SoundNoDevice;
    // Released entries are taken again before the list grows, and the number of zones has no fixed
    // limit.
    auto free = std::find_if(s.zones.begin(), s.zones.end(), [](const Zone& z) { return !z.generation; });
    if (free == s.zones.end())
        free = s.zones.insert(s.zones.end(), Zone{});
    *free = Zone{};
    // Until its attributes are set, the new zone has both distances at 0 and reaches only a
    // listener exactly at its centre.
    free->generation = NewGeneration();
    out = ReverbZoneHandle{std::uint32_t(free - s.zones.begin()), free->generation};
    return SoundOk;
}

int SoundDevice::SetReverbZoneAttributes(ReverbZoneHandle zone, const glm::vec3& position, float minDistance,
                                         float maxDistance)
{
    std::lock_guard<std::mutex> lock(mutex);
    Zone* z = state->Find(zone);
    if (!z)
        return SoundInvalidHandle;
    // Only stored here; the reverb follows at the next Update.
    z->position = position;
    z->minDistance = minDistance;
    z->maxDistance = maxDistance;
    return SoundOk;
}

int SoundDevice::SetReverbZoneProperties(ReverbZoneHandle zone, const ReverbProperties& properties)
{
    std::lock_guard<std::mutex> lock(mutex);
    Zone* z = state->Find(zone);
    if (!z)
        return SoundInvalidHandle;
    z->properties = properties;
    return SoundOk;
}

int SoundDevice::ReleaseReverbZone(ReverbZoneHandle zone)
{
    std::lock_guard<std::mutex> lock(mutex);
    Zone* z = state->Find(zone);
    if (!z)
        return SoundInvalidHandle;
    // The entry stays in the list so that other zones keep their indices. BlendZones passes over
    // it from the next Update on.
    z->generation = 0;
    return SoundOk;
}

int SoundDevice::ReverbZoneCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(std::count_if(state->zones.begin(), state->zones.end(), [](const Zone& z) { return z.generation; }));
}

float SoundDevice::BlendedReverb(ReverbProperties& out)
{
    std::lock_guard<std::mutex> lock(mutex);
    // These are the results of the last Update. At a weight of 0 the properties are still those of
    // the last zones in reach, so check the weight first.
    out = state->blended;
    return state->blendedWeight;
}

bool SoundDevice::GetChannelState(ChannelHandle channel, ChannelState& out)
{
    std::lock_guard<std::mutex> lock(mutex);
    Channel* c = state->Find(channel);
    if (!c)
        return false;
    // The gain is read back from OpenAL and is 0 in a muted group, whatever volume was set. In the
    // same way, sounding tells what the source really does, while paused is just the channel's own
    // flag.
    alGetSourcef(c->source, AL_GAIN, &out.gain);
    alGetSource3f(c->source, AL_POSITION, &out.position.x, &out.position.y, &out.position.z);
    ALint relative = AL_FALSE, st = AL_INITIAL;
    alGetSourcei(c->source, AL_SOURCE_RELATIVE, &relative);
    alGetSourcei(c->source, AL_SOURCE_STATE, &st);
    out.relative = relative == AL_TRUE;
    out.wet = c->wet;
    out.paused = c->paused;
    out.sounding = st == AL_PLAYING;
    out.group = c->group;
    out.streamed = c->decoder != nullptr;
    out.streamFrame = c->streamFrame;
    return true;
}

// Counts the channels in use, including paused ones and those that have ended but are not yet
// freed by Update.
int SoundDevice::ActiveChannelCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(std::count_if(state->channels.begin(), state->channels.end(),
                             [](const Channel& c) { return c.generation != 0; }));
}

bool SoundDevice::GetReverbZone(ReverbZoneHandle zone, glm::vec3& position, float& minDistance, float& maxDistance,
                                ReverbProperties& properties)
{
    std::lock_guard<std::mutex> lock(mutex);
    Zone* z = state->Find(zone);
    if (!z)
        return false;
    position = z->position;
    minDistance = z->minDistance;
    maxDistance = z->maxDistance;
    properties = z->properties;
    return true;
}

#if defined(__SANITIZE_THREAD__)
// OpenAL Soft hands property updates to its mixer thread through its own lock-free queues, in a library the
// sanitizer does not see into; every call into it from here is made under the device's lock.
extern "C" const char* __tsan_default_suppressions()
{
    // ThreadSanitizer reads this when the program starts and drops race reports whose call stacks
    // pass through the library.
    return "race:libopenal.so\n";
}
#endif
