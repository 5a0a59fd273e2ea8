// Writes the small binary assets the game ships: the default and test textures, the loading screens,
// the default sound and the ambience loops.
// Usage: ostrel_generate_assets <Game folder>
#include "graphics/DdsImage.h"

#include <cstring>

#include <sndfile.h>

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Pixels = std::vector<std::uint8_t>;

// A two-colour checker board with square cells.
Pixels Checker(int size, int cell, const std::uint8_t a[4], const std::uint8_t b[4])
{
    Pixels pixels(size_t(size) * size * 4);
    // Cells whose column and row numbers add up to an odd value get a, the others b, so the top
    // left cell is b: with cell 8, pixel (0, 0) is b and pixel (8, 0) is a.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            std::copy(((x / cell + y / cell) % 2 ? a : b), ((x / cell + y / cell) % 2 ? a : b) + 4,
                      &pixels[(size_t(y) * size + x) * 4]);
    return pixels;
}

// Averages each 2x2 square of RGBA pixels, channel by channel and rounding down. A side of 1 stays
// 1, and the clamped index then reads the same row or column twice. With an odd side the last row
// or column is dropped: width 5 gives 2, made from columns 0 to 3.
Pixels HalfSize(const Pixels& pixels, int width, int height)
{
    const int halfW = std::max(1, width / 2), halfH = std::max(1, height / 2);
    Pixels out(size_t(halfW) * halfH * 4);
    for (int y = 0; y < halfH; ++y)
        for (int x = 0; x < halfW; ++x)
            for (int c = 0; c < 4; ++c)
            {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += pixels[(size_t(std::min(height - 1, 2 * y + dy)) * width + std::min(width - 1, 2 * x + dx)) * 4 + c];
                out[(size_t(y) * halfW + x) * 4 + c] = std::uint8_t(sum / 4);
            }
    return out;
}

// DXT1 keeps no alpha and takes half the room of DXT5.
Pixels CompressDxt(const Pixels& pixels, int width, int height, bool alpha)
{
    Pixels out;
    // Block counts round up, so the small mip levels still get a whole block: a width of 2 gives
    // (2 + 3) / 4 = 1.
    for (int by = 0; by < std::max(1, (height + 3) / 4); ++by)
        for (int bx = 0; bx < std::max(1, (width + 3) / 4); ++bx)
        {
            std::uint8_t block[64], packed[16];
            for (int i = 0; i < 16; ++i)
            {
                // A block reaching past the picture repeats the last column or row, since the
                // compressor needs all 16 pixels.
                const int x = std::min(width - 1, bx * 4 + i % 4), y = std::min(height - 1, by * 4 + i / 4);
                std::copy(&pixels[(size_t(y) * width + x) * 4], &pixels[(size_t(y) * width + x) * 4] + 4, &block[i * 4]);
            }
            // With alpha the compressor writes 16 bytes, without it only 8, so the insert below
            // must take the same count or stale bytes of packed would get into the level.
            stb_compress_dxt_block(packed, block, alpha ? 1 : 0, STB_DXT_HIGHQUAL);
            out.insert(out.end(), packed, packed + (alpha ? 16 : 8));
        }
    return out;
}

// Builds every level down to 1x1, the longer side deciding how many: 256x128 gives nine, with the
// height staying at 1 for the last two. The loop must halve w and h with the same rounding as
// HalfSize, or the pixels would be read with the wrong row length.
DdsImage MipChain(Pixels pixels, int width, int height, DdsImage::Format format)
{
    DdsImage image;
    image.format = format;
    for (int w = width, h = height;; w = std::max(1, w / 2), h = std::max(1, h / 2))
    {
        // Only this copy is compressed. The next level is averaged from the raw pixels, because
        // HalfSize cannot read DXT blocks and compression losses would add up.
        Pixels data = pixels;
        if (format != DdsImage::Format::RGBA8)
            data = CompressDxt(pixels, w, h, format == DdsImage::Format::DXT5);
        image.levels.push_back({w, h, data});
        if (w == 1 && h == 1)
            break;
        pixels = HalfSize(pixels, w, h);
    }
    return image;
}

DdsImage MipChain(Pixels pixels, int size, bool dxt5)
{
    return MipChain(std::move(pixels), size, size, dxt5 ? DdsImage::Format::DXT5 : DdsImage::Format::RGBA8);
}

// Writes a mono 16-bit PCM file field by field, so no struct padding or byte order of the machine
// gets into it. The folder must exist, as fopen creates none.
bool WriteSilentWave(const std::string& path, int frames)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Lowest byte first, as RIFF wants it.
    auto word = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            std::fputc(int((v >> (8 * i)) & 0xff), file);
    };
    const std::uint32_t rate = 22050, dataBytes = std::uint32_t(frames) * 2;
    std::fputs("RIFF", file);
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of header remain before the
    // samples. For 2205 frames that is 36 + 4410 = 4446.
    word(36 + dataBytes, 4);
    std::fputs("WAVEfmt ", file);
    // The format block: 16 bytes long, PCM, one channel, frames per second, bytes per second,
    // bytes per frame, bits per sample. A change of the sample format has to change the last three
    // and dataBytes together.
    word(16, 4);
    word(1, 2);
    word(1, 2);
    word(rate, 4);
    word(rate * 2, 4);
    word(2, 2);
    word(16, 2);
    std::fputs("data", file);
    word(dataBytes, 4);
    for (int i = 0; i < frames; ++i)
        word(0, 2);
    return std::fclose(file) == 0;
}

// Loading screens: a vertical gradient between two colours with a progress bar across the lower part, rows top
// first.
Pixels LoadingScreen(int width, int height, const std::uint8_t top[4], const std::uint8_t bottom[4], float filled)
{
    Pixels pixels(size_t(width) * height * 4);
    // For 256x128 the bar spans x 32 to 223 and y 96 to 101; filled 0.25 puts barEnd at 32 + 48 =
    // 80.
    const int barLeft = width / 8, barRight = width - width / 8, barTop = height * 3 / 4, barBottom = barTop + height / 24 + 1;
    const int barEnd = barLeft + int(float(barRight - barLeft) * filled);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Dividing by height - 1 makes the last row exactly the bottom colour; the height must
            // be above 1.
            const float t = float(y) / float(height - 1);
            std::uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(float(top[c]) * (1.0f - t) + float(bottom[c]) * t);
            p[3] = 255;
            const bool inBar = y >= barTop && y < barBottom && x >= barLeft && x < barRight;
            // The filled part is the gradient brightened and capped at 255, the rest is darkened
            // to a third. With black colours and nothing filled the bar stays black, which gives
            // the plain black picture.
            if (inBar)
                for (int c = 0; c < 3; ++c)
                    p[c] = x < barEnd ? std::uint8_t(std::min(255, 120 + p[c])) : std::uint8_t(p[c] / 3);
        }
    return pixels;
}

// The logo: an amber ring; the glow version is a soft halo around it. Alpha carries the shape.
Pixels Logo(int size, bool glow)
{
    Pixels pixels(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Pixel centres as fractions of the size, measured from the middle, so the ring keeps
            // its proportions at any size.
            const float dx = (float(x) + 0.5f) / float(size) - 0.5f, dy = (float(y) + 0.5f) / float(size) - 0.5f;
            const float fromRing = std::fabs(std::sqrt(dx * dx + dy * dy) - 0.3f);
            const float alpha = glow ? std::max(0.0f, 1.0f - fromRing / 0.2f) : (fromRing < 0.06f ? 1.0f : 0.0f);
            std::uint8_t* p = &pixels[(size_t(y) * size + x) * 4];
            p[0] = 230;
            p[1] = glow ? 170 : 140;
            p[2] = glow ? 60 : 30;
            // Squaring softens the glow's edge: at 0.1 from the ring alpha is 0.5 and 63 is
            // stored. The solid ring has only 0 and 1, which squaring leaves alone.
            p[3] = std::uint8_t(255.0f * alpha * alpha);
        }
    return pixels;
}

// The game uploads a picture's first file row as v = 0, which a HUD quad shows at its bottom edge, so the game's
// pictures are stored bottom row first (as the intro, menu and ending pictures are).
Pixels BottomRowFirst(const Pixels& pixels, int width, int height)
{
    Pixels out(pixels.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy(&pixels[size_t(height - 1 - y) * row], &pixels[size_t(height - 1 - y) * row] + row, &out[size_t(y) * row]);
    return out;
}

// Each write stands before "&& ok", so one failure does not keep the later files from being
// written, yet the result stays false.
bool WriteLoadingPictures(const std::string& folder)
{
    const std::uint8_t black[4] = {0, 0, 0, 255};
    const std::uint8_t tops[4][4] = {{20, 40, 90, 255}, {60, 30, 80, 255}, {20, 70, 60, 255}, {90, 50, 15, 255}};
    const std::uint8_t bottoms[4][4] = {{4, 8, 20, 255}, {12, 6, 18, 255}, {4, 14, 12, 255}, {20, 10, 3, 255}};
    const int width = 256, height = 128;
    bool ok = WriteDds(folder + "Loading_Black.DDS", MipChain(LoadingScreen(width, height, black, black, 0.0f), width,
                                                              height, DdsImage::Format::DXT1));
    // The logos skip BottomRowFirst because the ring looks the same upside down.
    ok = WriteDds(folder + "Loading_LogoSolid.DDS", MipChain(Logo(128, false), 128, 128, DdsImage::Format::DXT5)) && ok;
    ok = WriteDds(folder + "Loading_LogoGlow.DDS", MipChain(Logo(128, true), 128, 128, DdsImage::Format::DXT5)) && ok;
    for (int k = 0; k < 4; ++k)
    {
        const std::string name = folder + "Loading0" + std::to_string(k + 1) + ".DDS";
        // The four screens show the bar at a quarter, half, three quarters and full.
        const Pixels screen =
            BottomRowFirst(LoadingScreen(width, height, tops[k], bottoms[k], float(k + 1) / 4.0f), width, height);
        ok = WriteDds(name, MipChain(screen, width, height, DdsImage::Format::DXT1)) && ok;
    }
    return ok;
}

// Sounds: mono, short, procedurally made; the tail is cross-faded into the head so each one loops.
constexpr int soundRate = 22050;
constexpr float pi = 3.14159265f;

/// Deterministic white noise in -1..1.
class Noise
{
public:
    // A xorshift step. The state must never start at 0, or it would stay 0. The low 16 bits are
    // scaled: 0 gives -1, and 65535 gives just under 1.
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state % 65536u) / 32768.0f - 1.0f;
    }

private:
    std::uint32_t state = 2463534242u;
};

/// One-pole low-pass filter.
struct LowPass
{
    // Share of the gap to the input closed per call, so the cutoff depends on the sample rate:
    // 0.02 at 22050 Hz is about 70 Hz.
    float amount;
    float value = 0.0f;
    float Next(float input) { return value += amount * (input - value); }
};

using Sample = std::function<float(int frame, float seconds)>;

// Renders half a second more than asked and blends that tail into the head. The sample function is
// called once per frame in rising order, which the noise and filters rely on. The length must be
// at least half a second, or the fade would run past the end of loop.
std::vector<float> Render(float seconds, const Sample& sample)
{
    const int frames = int(seconds * soundRate), fade = soundRate / 2;
    std::vector<float> raw(size_t(frames + fade));
    for (int i = 0; i < frames + fade; ++i)
        raw[size_t(i)] = sample(i, float(i) / float(soundRate));
    std::vector<float> loop(raw.begin(), raw.begin() + frames);
    for (int i = 0; i < fade; ++i)
    {
        const float t = float(i) / float(fade);
        // At i = 0 this is wholly raw[frames], the frame that follows the loop's last one, so the
        // jump back to the start is seamless.
        loop[size_t(i)] = raw[size_t(i)] * t + raw[size_t(frames + i)] * (1.0f - t);
    }
    return loop;
}

bool WriteOgg(const std::string& path, const std::vector<float>& samples)
{
    SF_INFO info{};
    info.samplerate = soundRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    double quality = 0.1; // low bit rate: these are quiet beds
    // The quality has to be set before the first samples are written.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    const bool ok = sf_writef_float(file, samples.data(), sf_count_t(samples.size())) == sf_count_t(samples.size());
    // sf_close comes first in the condition so that the file is closed even after a short write.
    return sf_close(file) == 0 && ok;
}

float Sine(float frequency, float seconds) { return std::sin(2.0f * pi * frequency * seconds); }

// A plucked note: a few harmonics decaying from the start of each step.
float Pluck(float frequency, float sinceStart)
{
    return std::exp(-sinceStart * 6.0f) * (Sine(frequency, sinceStart) + 0.3f * Sine(2.0f * frequency, sinceStart));
}

// All sounds draw from the same noise, and deep serves two of them, so adding or reordering sounds
// changes the noise in those that follow.
bool WriteAmbienceSounds(const std::string& folder)
{
    Noise noise;
    LowPass deep{0.02f}, room{0.08f}, wind{0.05f}, windLow{0.01f};
    bool ok = WriteOgg(folder + "ambience_indoors_generic_01.ogg", Render(4.0f, [&](int, float s) {
        return 0.5f * deep.Next(noise.Next()) * 4.0f + 0.05f * Sine(60.0f, s) + 0.02f * Sine(120.0f, s);
    }));
    ok = WriteOgg(folder + "ambience_indoors_generic_02.ogg", Render(4.0f, [&](int, float s) {
        // One swell takes 4 seconds, the length of the loop, and moves between 0.2 and 1.
        const float swell = 0.6f + 0.4f * Sine(0.25f, s);
        return 0.4f * swell * room.Next(noise.Next()) * 2.0f + 0.04f * Sine(110.0f, s);
    })) && ok;
    ok = WriteOgg(folder + "wind_outside_1.ogg", Render(5.0f, [&](int, float s) {
        const float gust = 0.5f + 0.5f * Sine(0.2f, s) * Sine(0.53f, s + 1.0f);
        const float white = noise.Next();
        // Both filters must get the same white value; their difference then removes the lowest
        // rumble as well as the highs.
        const float hiss = wind.Next(white) - windLow.Next(white); // a band of noise
        return 1.8f * gust * hiss;
    })) && ok;
    ok = WriteOgg(folder + "laserworld_loop.ogg", Render(4.0f, [&](int, float s) {
        const float notes[4] = {220.0f, 277.2f, 329.6f, 440.0f};
        // Eight steps a second make 32 in the loop, so the four-note figure fits whole and the
        // faded tail starts on the first note again.
        const int step = int(s * 8.0f);
        const float since = s - float(step) / 8.0f;
        const float tone = Sine(notes[step % 4], s) > 0.0f ? 1.0f : -1.0f; // square wave
        return 0.15f * std::exp(-since * 10.0f) * tone + 0.1f * Sine(55.0f, s);
    })) && ok;
    ok = WriteOgg(folder + "shadows_loop.ogg", Render(4.0f, [&](int, float s) {
        const float beat = 0.7f + 0.3f * Sine(0.5f, s);
        // The tones at 65.4 and 65.9 Hz drift against each other and throb once every 2 seconds;
        // 2.5 is the sum of the three weights.
        return 0.2f * beat * (Sine(65.4f, s) + Sine(65.9f, s) + 0.5f * Sine(77.8f, s)) / 2.5f +
               0.05f * deep.Next(noise.Next()) * 4.0f;
    })) && ok;
    ok = WriteOgg(folder + "maze_loop.ogg", Render(4.0f, [&](int, float s) {
        const float notes[8] = {261.6f, 311.1f, 392.0f, 311.1f, 349.2f, 415.3f, 392.0f, 233.1f};
        // Sixteen steps play the eight notes twice. Pluck gets the time since the step began, so
        // each note starts from silence at its full envelope.
        const int step = int(s * 4.0f);
        return 0.3f * Pluck(notes[step % 8], s - float(step) / 4.0f);
    })) && ok;
    return ok;
}
}

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : ".";
    const std::uint8_t magenta[4] = {255, 0, 255, 255}, grey[4] = {64, 64, 64, 255};
    const std::uint8_t white[4] = {235, 235, 235, 255}, amber[4] = {200, 120, 20, 255};
    bool ok = WriteDds(game + "/Assets/Textures/DefaultTex.dds", MipChain(Checker(64, 8, magenta, grey), 64, false));
    ok = WriteDds(game + "/Assets/Textures/test.dds", MipChain(Checker(64, 16, white, amber), 64, true)) && ok;
    // 2205 frames are a tenth of a second of silence.
    ok = WriteSilentWave(game + "/Assets/Sounds/DefaultEmpty.wav", 2205) && ok;
    ok = WriteLoadingPictures(game + "/Assets/Textures/") && ok;
    ok = WriteAmbienceSounds(game + "/Assets/Sounds/") && ok;
    std::printf(ok ? "assets written\n" : "could not write the assets\n");
    return ok ? 0 : 1;
}
