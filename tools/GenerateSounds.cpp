// Writes the game's sound effects and music cues: tones, chords and filtered noise made here, under the file
// names the gameplay plays. Short effects are one-shots; the loops cross-fade their tail into their head.
// Usage: ostrel_generate_sounds <Game folder>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int rate = 22050;
constexpr float pi = 3.14159265f;

// A xorshift generator, so a given seed repeats the same noise on each run. The seed must not be
// zero: shifts and xors leave zero at zero, and Next would then return -1 forever.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : state(seed) {}
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state % 65536u) / 32768.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

struct LowPass
{
    float amount;
    float value = 0.0f;
    float Next(float input) { return value += amount * (input - value); }
};

using Sample = std::function<float(float seconds)>;

float Sine(float frequency, float s) { return std::sin(2.0f * pi * frequency * s); }

// Rises over the attack, falls exponentially after it.
float Envelope(float s, float attack, float decay) { return s < attack ? s / attack : std::exp(-(s - attack) * decay); }

// One-shot: a short fade at both ends so it starts and ends without a click.
std::vector<float> Shot(float seconds, const Sample& sample)
{
    std::vector<float> out(size_t(seconds * rate));
    // Integer division gives 110 frames, about 5 ms.
    const size_t fade = rate / 200;
    for (size_t i = 0; i < out.size(); ++i)
    {
        float v = sample(float(i) / rate);
        if (i < fade)
            v *= float(i) / fade;
        if (out.size() - i < fade)
            v *= float(out.size() - i) / fade;
        out[i] = std::fmax(-1.0f, std::fmin(1.0f, v));
    }
    return out;
}

// Loop: the part after the end is cross-faded into the head.
std::vector<float> Loop(float seconds, const Sample& sample)
{
    const size_t frames = size_t(seconds * rate), fade = rate / 4;
    // Renders the loop and a quarter second beyond it in one pass, so noise and filters run on
    // unbroken into the tail used for the fade.
    std::vector<float> raw(frames + fade);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = sample(float(i) / rate);
    std::vector<float> out(raw.begin(), raw.begin() + long(frames));
    for (size_t i = 0; i < fade; ++i)
    {
        const float t = float(i) / fade;
        // At i = 0 this is raw[frames], the frame that follows the loop's last one, so playback
        // wraps without a jump. The loop must last at least a quarter second, since fade frames of
        // out are written here.
        out[i] = raw[i] * t + raw[frames + i] * (1.0f - t);
    }
    for (float& v : out)
        v = std::fmax(-1.0f, std::fmin(1.0f, v));
    return out;
}

// Picks the encoder by the last four characters of the path, so it needs at least four, in lower
// case; anything but .mp3 and .ogg becomes 16-bit WAV.
bool Write(const std::string& path, const std::vector<float>& samples)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    const std::string extension = path.substr(path.size() - 4);
    if (extension == ".mp3")
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    else if (extension == ".ogg")
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    else
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    double quality = 0.3; // small files: these are short game sounds
    if (extension != ".wav")
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    const bool ok = sf_writef_float(file, samples.data(), sf_count_t(samples.size())) == sf_count_t(samples.size());
    // Closes the file even when the write fell short. The result of closing counts too, since the
    // encoder may still hold samples to flush.
    return sf_close(file) == 0 && ok;
}

// A chord of the frequencies, each with two harmonics.
float Chord(std::initializer_list<float> notes, float s)
{
    // Each note can reach 1 + 0.3 + 0.1 = 1.4, so dividing by 1.4 and by the note count keeps the
    // chord within -1 to 1. The list must not be empty, or this divides zero by zero.
    float sum = 0.0f;
    for (float f : notes)
        sum += Sine(f, s) + 0.3f * Sine(2.0f * f, s) + 0.1f * Sine(3.0f * f, s);
    return sum / float(notes.size()) / 1.4f;
}

// A note rising (or falling) from one frequency to another over the time, by its phase.
float Sweep(float from, float to, float length, float s)
{
    // k is the change in Hz per second, and the phase is the integral of from + k * s. From 200 to
    // 400 Hz in 0.3 s, putting the moving frequency straight into Sine would double the slope and
    // end at 600 Hz.
    const float k = (to - from) / length;
    return std::sin(2.0f * pi * (from * s + 0.5f * k * s * s));
}

// A bell: inharmonic partials that decay at different rates.
float Bell(float f, float s)
{
    // The partials can add up to almost 1.75, so callers scale them down. The top one has to stay
    // under half the sample rate, 11025 Hz: an f of 1760 gives 9504 Hz, but above about 2040 it
    // would fold back to a wrong pitch.
    return std::exp(-s * 3.0f) * Sine(f, s) + 0.5f * std::exp(-s * 5.0f) * Sine(f * 2.76f, s) +
           0.25f * std::exp(-s * 8.0f) * Sine(f * 5.4f, s);
}

bool WriteMenuSounds(const std::string& folder)
{
    bool ok = Write(folder + "menu_up_down.mp3", Shot(0.12f, [](float s) { return 0.5f * Envelope(s, 0.005f, 30.0f) * Sine(880.0f, s); }));
    // Write stands before ok in each chain, so one failed file does not stop the rest from being
    // written.
    ok = Write(folder + "menu_in.mp3", Shot(0.3f, [](float s) {
        // At 0.1 s both tones have finished whole cycles (66 and 99), so the switch of pitch makes
        // no click.
        return 0.5f * Envelope(s, 0.005f, 10.0f) * Sine(s < 0.1f ? 660.0f : 990.0f, s);
    })) && ok;
    ok = Write(folder + "menu_back.mp3", Shot(0.3f, [](float s) {
        return 0.5f * Envelope(s, 0.005f, 10.0f) * Sine(s < 0.1f ? 990.0f : 660.0f, s);
    })) && ok;
    return ok;
}

bool WritePlayerSounds(const std::string& folder)
{
    // The callbacks capture these by reference, so noise and filter state run on from one sound
    // into the next: adding, removing or reordering a sound that uses them changes those after it.
    Noise noise(11);
    LowPass soft{0.1f}, thud{0.03f}, air{0.06f}, airLow{0.01f};
    bool ok = Write(folder + "player_jump.mp3", Shot(0.3f, [&](float s) {
        return 0.6f * Envelope(s, 0.03f, 12.0f) * (soft.Next(noise.Next()) * 3.0f + 0.3f * Sweep(200, 400, 0.3f, s));
    }));
    ok = Write(folder + "player_fall.mp3", Shot(0.4f, [&](float s) {
        return 0.8f * Envelope(s, 0.003f, 14.0f) * (Sine(70.0f, s) + thud.Next(noise.Next()) * 4.0f);
    })) && ok;
    ok = Write(folder + "player_footsteps.mp3", Loop(0.8f, [&](float s) {
        // Restarts the time every 0.4 s, for two steps in the 0.8 s loop. The length has to stay a
        // multiple of 0.4 so that the tail's step falls on the first one when cross-faded.
        const float step = std::fmod(s, 0.4f);
        return 0.6f * Envelope(step, 0.004f, 30.0f) * (soft.Next(noise.Next()) * 3.0f + 0.4f * Sine(90.0f, step));
    })) && ok;
    ok = Write(folder + "player_falling_air_sound.wav", Loop(1.5f, [&](float s) {
        // One noise value feeds both filters, so subtracting the slower one removes the lowest
        // rumble; separate values would not cancel.
        const float white = noise.Next();
        return (0.6f + 0.3f * Sine(0.7f, s)) * (air.Next(white) - airLow.Next(white)) * 3.0f;
    })) && ok;
    ok = Write(folder + "player_shoot_generic.mp3", Shot(0.35f, [](float s) {
        return 0.5f * Envelope(s, 0.004f, 9.0f) * Sweep(1800.0f, 300.0f, 0.35f, s);
    })) && ok;
    return ok;
}

bool WriteColumnSounds(const std::string& folder)
{
    Noise noise(23);
    LowPass stone{0.05f}, grind{0.02f}, rumble{0.01f};
    bool ok = Write(folder + "Column_Standard_Grow_Shrink_Hit.ogg", Shot(0.4f, [&](float s) {
        return 0.8f * Envelope(s, 0.002f, 16.0f) * (stone.Next(noise.Next()) * 4.0f + 0.5f * Sine(110.0f, s));
    }));
    ok = Write(folder + "Column_Standard_Grow_Shrink_Loop.ogg", Loop(2.0f, [&](float s) {
        return 0.5f * (grind.Next(noise.Next()) * 5.0f) * (0.8f + 0.2f * Sine(6.0f, s)) + 0.1f * Sine(55.0f, s);
    })) && ok;
    ok = Write(folder + "Column_Crystal_Grow_Shrink_Hit.mp3", Shot(0.6f, [](float s) { return 0.5f * Bell(1320.0f, s); })) && ok;
    ok = Write(folder + "Column_Crystal_Grow_Shrink_Loop.ogg", Loop(2.0f, [&](float s) {
        return 0.15f * Chord({880.0f, 1108.7f}, s) * (0.7f + 0.3f * Sine(3.0f, s)) + 0.2f * grind.Next(noise.Next()) * 3.0f;
    })) && ok;
    ok = Write(folder + "Column_Crystal_Light_Bounce.wav", Shot(0.5f, [](float s) { return 0.4f * Bell(1760.0f, s); })) && ok;
    ok = Write(folder + "Column_Grow_First_Time.mp3", Shot(1.5f, [&](float s) {
        return Envelope(s, 0.2f, 2.0f) * (0.4f * Chord({220.0f, 277.2f, 329.6f}, s) + rumble.Next(noise.Next()) * 3.0f);
    })) && ok;
    ok = Write(folder + "Column_Shrink_First_Time.mp3", Shot(1.5f, [&](float s) {
        return Envelope(s, 0.2f, 2.0f) * (0.4f * Chord({220.0f, 261.6f, 311.1f}, s) + rumble.Next(noise.Next()) * 3.0f);
    })) && ok;
    return ok;
}

bool WriteLaserSounds(const std::string& folder)
{
    const float pitches[3] = {523.3f, 659.3f, 784.0f};
    bool ok = true;
    for (int i = 0; i < 3; ++i)
    {
        const float f = pitches[i];
        ok = Write(folder + "LRS_activation_0" + std::to_string(i + 1) + ".mp3", Shot(0.8f, [f](float s) {
            return 0.4f * Bell(f, s) + 0.2f * Envelope(s, 0.05f, 4.0f) * Sine(f / 2.0f, s);
        })) && ok;
    }
    ok = Write(folder + "LRS_activation_generic.mp3", Shot(0.5f, [](float s) { return 0.4f * Bell(440.0f, s); })) && ok;
    ok = Write(folder + "LD_opening.mp3", Shot(1.6f, [](float s) {
        // The sweep length equals the shot length, because Sweep does not stop at its target but
        // carries on past it.
        return 0.4f * Envelope(s, 0.1f, 1.5f) * Sweep(80.0f, 240.0f, 1.6f, s) + 0.1f * Sine(40.0f, s);
    })) && ok;
    ok = Write(folder + "LD_closing.ogg", Shot(1.6f, [](float s) {
        return 0.4f * Envelope(s, 0.1f, 1.5f) * Sweep(240.0f, 80.0f, 1.6f, s) + 0.1f * Sine(40.0f, s);
    })) && ok;
    ok = Write(folder + "laser_ending_light_sound.wav", Shot(1.5f, [](float s) {
        return 0.4f * Envelope(s, 0.8f, 3.0f) * Chord({440.0f, 554.4f, 659.3f, 880.0f}, s);
    })) && ok;
    return ok;
}

// An arpeggio over the notes, one note per step.
Sample Arpeggio(std::vector<float> notes, float step, float decay)
{
    // Copies the notes, because the callback outlives this call. At s = 0.6 with a step of 0.25
    // the index is 2 and since is 0.1: the third note, 0.1 s into its decay. The modulo repeats
    // the notes, so the list must not be empty.
    return [notes, step, decay](float s) {
        const int index = int(s / step);
        const float since = s - float(index) * step;
        return 0.4f * std::exp(-since * decay) * (Sine(notes[size_t(index) % notes.size()], s) +
                                                   0.3f * Sine(2.0f * notes[size_t(index) % notes.size()], s));
    };
}

bool WriteMusicCues(const std::string& folder)
{
    Noise noise(37);
    LowPass hum{0.01f}, rumble{0.02f};
    bool ok = Write(folder + "lvl_05_01_intro.mp3", Shot(4.0f, Arpeggio({220.0f, 261.6f, 329.6f, 392.0f, 329.6f, 261.6f}, 0.25f, 4.0f)));
    ok = Write(folder + "lvl_05_01_resolve.mp3", Shot(3.0f, [](float s) {
        return 0.5f * Envelope(s, 0.3f, 1.0f) * Chord({261.6f, 329.6f, 392.0f, 523.3f}, s);
    })) && ok;
    ok = Write(folder + "Laser_Final_Room_Music.mp3", Loop(6.0f, [](float s) {
        // Changes chord every 1.5 s. The 6 s loop holds two full rounds, so the tail comes in on
        // the same chord as the head.
        const bool second = std::fmod(s, 3.0f) > 1.5f;
        return 0.3f * (0.7f + 0.3f * Sine(0.33f, s)) *
               (second ? Chord({196.0f, 246.9f, 293.7f}, s) : Chord({220.0f, 261.6f, 329.6f}, s));
    })) && ok;
    ok = Write(folder + "Tower_Constant_Loop.mp3", Loop(4.0f, [&](float s) {
        return 0.3f * (Sine(55.0f, s) + 0.5f * Sine(82.4f, s)) / 1.5f + 0.1f * hum.Next(noise.Next()) * 6.0f;
    })) && ok;
    ok = Write(folder + "Tower_Special_Room_Loop.mp3", Loop(4.0f, [](float s) {
        const float pulse = 0.5f + 0.5f * Sine(1.0f, s);
        return 0.3f * pulse * Chord({146.8f, 220.0f}, s);
    })) && ok;
    ok = Write(folder + "elevator_loop.mp3", Loop(3.0f, [&](float s) {
        return 0.25f * (Sine(100.0f, s) + 0.4f * Sine(150.0f, s)) + 0.15f * rumble.Next(noise.Next()) * 4.0f;
    })) && ok;
    ok = Write(folder + "nexo_loop.mp3", Loop(4.0f, Arpeggio({293.7f, 349.2f, 440.0f, 349.2f}, 0.5f, 2.0f))) && ok;
    ok = Write(folder + "Shrine_Transition_Loop.ogg", Loop(4.0f, [](float s) {
        return 0.25f * (0.6f + 0.4f * Sine(0.5f, s)) * Chord({659.3f, 830.6f, 987.8f}, s);
    })) && ok;
    ok = Write(folder + "tower_moving.ogg", Loop(3.0f, [&](float s) {
        return 0.5f * rumble.Next(noise.Next()) * 5.0f * (0.8f + 0.2f * Sine(2.0f, s)) + 0.1f * Sine(45.0f, s);
    })) && ok;
    ok = Write(folder + "ending.ogg", Shot(6.0f, [](float s) {
        const int bar = int(s / 1.5f);
        const float since = s - float(bar) * 1.5f;
        const float roots[4] = {261.6f, 220.0f, 174.6f, 196.0f};
        const float r = roots[bar % 4];
        // The ratios 1.26 and 1.5 build a major chord on each root: 261.6 gives about 329.6 and
        // 392.4. The envelope restarts with each bar through since.
        return 0.4f * Envelope(since, 0.1f, 1.2f) * Chord({r, r * 1.26f, r * 1.5f}, s);
    })) && ok;
    ok = Write(folder + "ending_loop.ogg", Loop(4.0f, [](float s) {
        // The 0.25 Hz swell completes one cycle in 4 s, so its level at the wrap matches the
        // start.
        return 0.3f * (0.7f + 0.3f * Sine(0.25f, s)) * Chord({261.6f, 392.0f, 523.3f}, s);
    })) && ok;
    ok = Write(folder + "ending_light.wav", Shot(1.5f, [](float s) {
        return 0.4f * Envelope(s, 1.0f, 4.0f) * Chord({523.3f, 659.3f, 784.0f}, s);
    })) && ok;
    return ok;
}
}

int main(int argc, char** argv)
{
    // The trailing slash is needed because the writers append file names directly. sf_open creates
    // files, not directories, so the folder must exist beforehand.
    const std::string folder = std::string(argc > 1 ? argv[1] : ".") + "/Assets/Sounds/";
    bool ok = WriteMenuSounds(folder);
    ok = WritePlayerSounds(folder) && ok;
    ok = WriteColumnSounds(folder) && ok;
    ok = WriteLaserSounds(folder) && ok;
    ok = WriteMusicCues(folder) && ok;
    std::printf(ok ? "sounds written\n" : "could not write the sounds\n");
    return ok ? 0 : 1;
}
