/*
 * Paints the sample textures in memory: a colour function over u and v is evaluated at each texel
 * centre, rounded to bytes and averaged down into mip levels. Solid and NormalsFromHeight both go
 * through Paint. The patterns come from hashed lattice noise and a brick mask with fixed seeds and
 * no stored state, so repeated calls give the same pictures. SampleSet returns the results under
 * their file names and writes nothing to disk.
 */
#include "graphics/MaterialTextures.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace
{
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

float Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& pixels, int size)
{
    const int half = std::max(1, size / 2);
    std::vector<std::uint8_t> out(size_t(half) * half * 4);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c)
            {
                int sum = 0;
                // d / 2 is the row and d % 2 the column in the 2x2 block. An odd size drops its
                // last row and column: 5 gives 2, reading texels 0 to 3.
                for (int d = 0; d < 4; ++d)
                    sum += pixels[(size_t(std::min(size - 1, 2 * y + d / 2)) * size + std::min(size - 1, 2 * x + d % 2)) * 4 + c];
                out[(size_t(y) * half + x) * 4 + c] = static_cast<std::uint8_t>(sum / 4);
            }
    return out;
}

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Smoothstep: 0 up to e0, 1 from e1, flat at both ends; e0 and e1 must differ. Smooth(0, 1, 0.25)
// gives 0.0625 * 2.5 = 0.156.
float Smooth(float e0, float e1, float x)
{
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The weights add up to 1, so the sum stays in 0..1 like each octave.
float Fractal(float u, float v, std::uint32_t seed)
{
    return 0.5f * MaterialTextures::Noise(u, v, 4, seed) + 0.3f * MaterialTextures::Noise(u, v, 8, seed + 1) +
           0.2f * MaterialTextures::Noise(u, v, 16, seed + 2);
}
}

float MaterialTextures::Noise(float u, float v, int cells, std::uint32_t seed)
{
    // Wraps at the picture's edges so the textures tile.
    const float x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(0.0f, 1.0f, x - x0), fy = Smooth(0.0f, 1.0f, y - y0);
    // The double modulo brings negative indices back into range, which NormalsFromHeight needs
    // when it samples left of 0: with 4 cells, -1 becomes 3.
    auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

float MaterialTextures::BrickMask(float u, float v)
{
    const float courses = 4.0f, bricks = 2.0f, mortar = 0.04f;
    const float row = v * courses;
    // Odd courses shift by half a brick. Row -1 leaves remainder -1, which also counts as odd, so
    // it matches course 3 across the wrap.
    const float shift = static_cast<int>(std::floor(row)) % 2 ? 0.5f : 0.0f;
    const float column = u * bricks + shift;
    const float fy = row - std::floor(row), fx = column - std::floor(column);
    // Distance to the nearest joint; the mask is 0 up to 0.02, 0.5 at 0.04 and 1 from 0.06.
    const float edge = std::min({fy, 1.0f - fy, (fx) * bricks / courses * 2.0f, (1.0f - fx) * bricks / courses * 2.0f});
    return Smooth(mortar * 0.5f, mortar * 1.5f, edge);
}

// size must be at least 1, since the mip loop ends only on reaching 1; 128 gives eight levels.
DdsImage MaterialTextures::Paint(int size, const Shader& shader)
{
    std::vector<std::uint8_t> pixels(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const glm::vec4 c = shader((x + 0.5f) / size, 1.0f - (y + 0.5f) / size);
            std::uint8_t* p = &pixels[(size_t(y) * size + x) * 4];
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
        }
    DdsImage image;
    image.format = DdsImage::Format::RGBA8;
    for (int s = size;; s /= 2)
    {
        image.levels.push_back({s, s, pixels});
        if (s == 1)
            break;
        pixels = HalfSize(pixels, s);
    }
    return image;
}

DdsImage MaterialTextures::Solid(const glm::vec4& colour)
{
    return Paint(4, [&](float, float) { return colour; });
}

// The differences span two texels and are not divided by that distance, so the same strength gives
// about half the slope at twice the size. height is called up to half a texel outside 0..1 and
// must wrap there for the map to tile.
DdsImage MaterialTextures::NormalsFromHeight(int size, const std::function<float(float, float)>& height, float strength)
{
    const float step = 1.0f / size;
    return Paint(size, [&](float u, float v) {
        const float dx = (height(u + step, v) - height(u - step, v)) * strength;
        const float dy = (height(u, v + step) - height(u, v - step)) * strength;
        // z is 1 before normalising, so the length is never zero; a flat height gives (0, 0, 1),
        // stored as 128, 128, 255.
        const glm::vec3 n = glm::normalize(glm::vec3(-dx, -dy, 1.0f));
        return glm::vec4(n * 0.5f + 0.5f, 1.0f);
    });
}

// Expects four bytes a texel, with y counted from the top row; an image without levels makes at()
// throw.
glm::vec4 MaterialTextures::Texel(const DdsImage& image, int x, int y)
{
    const DdsImage::Level& level = image.levels.at(0);
    const std::uint8_t* p = &level.data.at((size_t(y) * level.width + x) * 4);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::vector<MaterialTextures::Named> MaterialTextures::SampleSet()
{
    const int size = 128;
    // Mortar lies at 0 and bricks at 0.8 to 1. The colour, specular and normal pictures share
    // BrickMask, so their joints line up.
    auto brickHeight = [](float u, float v) { return BrickMask(u, v) * (0.8f + 0.2f * Noise(u, v, 16, 7)); };
    std::vector<Named> set;
    // Brick wall: warm bricks, grey mortar; the bricks shine a little, the mortar not at all.
    set.push_back({"BrickDiffuse.dds", Paint(size, [&](float u, float v) {
                       const float n = Fractal(u, v, 3);
                       const glm::vec4 brick(0.62f + 0.2f * n, 0.28f + 0.1f * n, 0.18f, 1.0f);
                       return Mix(glm::vec4(0.55f, 0.53f, 0.5f, 1.0f), brick, BrickMask(u, v));
                   })});
    set.push_back({"BrickSpecular.dds", Paint(size, [&](float u, float v) {
                       const float s = 0.15f + 0.5f * BrickMask(u, v) * Noise(u, v, 8, 11);
                       return glm::vec4(s, s, s, 1.0f);
                   })});
    set.push_back({"BrickSpecularColour.dds", Solid(glm::vec4(1.0f, 0.92f, 0.8f, 1.0f))});
    set.push_back({"BrickNormal.dds", NormalsFromHeight(size, brickHeight, 6.0f)});
    // Polished amber stone: strong, tinted highlights and a gentle ripple.
    set.push_back({"AmberDiffuse.dds", Paint(size, [&](float u, float v) {
                       const float n = Fractal(u, v, 21);
                       return glm::vec4(0.75f + 0.2f * n, 0.45f + 0.15f * n, 0.08f, 1.0f);
                   })});
    set.push_back({"AmberSpecular.dds", Solid(glm::vec4(0.9f, 0.9f, 0.9f, 1.0f))});
    set.push_back({"AmberSpecularColour.dds", Solid(glm::vec4(1.0f, 0.8f, 0.45f, 1.0f))});
    set.push_back({"AmberNormal.dds", NormalsFromHeight(size, [](float u, float v) { return Fractal(u, v, 31); }, 2.0f)});
    set.push_back({"FlatNormal.dds", Solid(glm::vec4(0.5f, 0.5f, 1.0f, 1.0f))});
    // Column: pale stone and two glow layers, amber bands and a cyan lattice.
    set.push_back({"ColumnStone.dds", Paint(size, [&](float u, float v) {
                       const float n = Fractal(u, v, 41);
                       return glm::vec4(0.6f + 0.2f * n, 0.58f + 0.2f * n, 0.52f + 0.15f * n, 1.0f);
                   })});
    set.push_back({"ColumnGlowBands.dds", Paint(size, [&](float, float v) {
                       // Four whole cosine periods over v let the bands tile: peaks at v = 0,
                       // 0.25, 0.5 and 0.75, black halfway between.
                       const float band = Smooth(0.35f, 0.5f, 0.5f + 0.5f * std::cos(v * 6.2831853f * 4.0f));
                       return glm::vec4(glm::vec3(1.0f, 0.6f, 0.1f) * band, 1.0f);
                   })});
    set.push_back({"ColumnGlowLattice.dds", Paint(size, [&](float u, float v) {
                       // Distances from the middle of each of 8 cells, so lines run through cell
                       // centres such as u = 0.0625; taking the smaller one draws both directions.
                       const float lu = std::fabs(std::fmod(u * 8.0f, 1.0f) - 0.5f), lv = std::fabs(std::fmod(v * 8.0f, 1.0f) - 0.5f);
                       const float line = 1.0f - Smooth(0.0f, 0.08f, std::min(lu, lv) - 0.0f);
                       return glm::vec4(glm::vec3(0.2f, 0.8f, 1.0f) * line, 1.0f);
                   })});
    // Sky by day: a blue gradient, drifting clouds, thin high haze.
    set.push_back({"SkyDay.dds", Paint(size, [](float, float v) {
                       return Mix(glm::vec4(0.75f, 0.85f, 0.95f, 1.0f), glm::vec4(0.25f, 0.45f, 0.85f, 1.0f), v);
                   })});
    set.push_back({"SkyDayClouds.dds", Paint(size, [](float u, float v) {
                       const float c = Smooth(0.5f, 0.75f, Fractal(u, v, 51));
                       return glm::vec4(1.0f, 1.0f, 1.0f, c * 0.9f);
                   })});
    set.push_back({"SkyDayHaze.dds", Paint(size, [](float u, float v) {
                       // Scaling v by 0.25 crosses one noise cell vertically against four across,
                       // stretching the haze sideways; it repeats in u but not in v.
                       const float h = Smooth(0.4f, 0.9f, Noise(u, v * 0.25f, 4, 61));
                       return glm::vec4(1.0f, 0.95f, 0.85f, h * 0.35f);
                   })});
    // Sky by night: deep blue, stars, dark clouds.
    set.push_back({"SkyNight.dds", Paint(size, [](float, float v) {
                       return Mix(glm::vec4(0.05f, 0.07f, 0.18f, 1.0f), glm::vec4(0.0f, 0.01f, 0.05f, 1.0f), v);
                   })});
    set.push_back({"SkyNightStars.dds", Paint(size, [](float u, float v) {
                       // 128 matches size, so each texel gets its own hash; about 1.5 percent of
                       // them pass the threshold.
                       const float s = Hash(static_cast<int>(u * 128.0f), static_cast<int>(v * 128.0f), 71);
                       return glm::vec4(1.0f, 1.0f, 0.9f, s > 0.985f ? 1.0f : 0.0f);
                   })});
    set.push_back({"SkyNightClouds.dds", Paint(size, [](float u, float v) {
                       const float c = Smooth(0.55f, 0.8f, Fractal(u, v, 81));
                       return glm::vec4(0.08f, 0.08f, 0.14f, c * 0.8f);
                   })});
    // Multi-texture mesh: slate, moss patches, golden runes.
    set.push_back({"MultiSlate.dds", Paint(size, [](float u, float v) {
                       const float n = Fractal(u, v, 91);
                       return glm::vec4(0.3f + 0.15f * n, 0.32f + 0.15f * n, 0.36f + 0.15f * n, 1.0f);
                   })});
    set.push_back({"MultiMoss.dds", Paint(size, [](float u, float v) {
                       const float m = Smooth(0.55f, 0.7f, Fractal(u, v, 101));
                       return glm::vec4(0.2f, 0.45f, 0.12f, m);
                   })});
    set.push_back({"MultiRunes.dds", Paint(size, [](float u, float v) {
                       const float ring = std::fabs(std::hypot(u - 0.5f, v - 0.5f) - 0.3f);
                       const float spoke = std::fabs(std::sin(std::atan2(v - 0.5f, u - 0.5f) * 6.0f));
                       // Draws the nearer of a circle of radius 0.3 and twelve spokes, where the
                       // sine is zero. Adding 1 at 0.12 or more from the circle pushes spokes past
                       // the 0.03 cutoff, keeping them between radii 0.18 and 0.42.
                       const float rune = 1.0f - Smooth(0.01f, 0.03f, std::min(ring, spoke * 0.05f + (ring < 0.12f ? 0.0f : 1.0f)));
                       return glm::vec4(1.0f, 0.8f, 0.3f, rune);
                   })});
    return set;
}
