// Writes the first-person hand's meshes (palm, wrist, rotating pieces, lower palm pieces, finger, lid) as OBJ
// files and the five crosshair pictures as DDS files. All shapes are made here from rounded blocks, rings and
// capsules; the palm's frame has +y up, +z towards the eye, the fingers reaching along -z.
// Usage: ostrel_generate_hand_assets <Game folder>
#include "graphics/DdsImage.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr float Pi = 3.14159265f;

struct Vertex
{
    float x, y, z, nx, ny, nz, u, v;
};

/// A grid of vertices over (u, v) in [0, 1]² closed into triangles; the shape gives point and normal.
struct Surface
{
    std::vector<Vertex> vertices;
    std::vector<int> triangles;
};

using Shape = std::function<Vertex(float u, float v)>;

void AddGrid(Surface& surface, const Shape& shape, int columns, int rows)
{
    const int first = static_cast<int>(surface.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
        {
            Vertex vertex = shape(float(c) / columns, float(r) / rows);
            vertex.u = float(c) / columns;
            vertex.v = float(r) / rows;
            surface.vertices.push_back(vertex);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const int a = first + r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
            surface.triangles.insert(surface.triangles.end(), {a, d, e, a, e, b});
        }
}

float SignedPower(float value, float power)
{
    return (value < 0 ? -1.0f : 1.0f) * std::pow(std::fabs(value), power);
}

/// A rounded block of the half sizes: a superellipsoid whose exponent flattens the sides.
Shape RoundedBlock(float hx, float hy, float hz, float cx = 0, float cy = 0, float cz = 0)
{
    return [=](float u, float v) {
        const float theta = u * 2 * Pi, phi = v * Pi - Pi / 2;
        const float e = 0.35f;
        const float cp = std::cos(phi), sp = std::sin(phi), ct = std::cos(theta), st = std::sin(theta);
        const float x = SignedPower(cp, e) * SignedPower(ct, e), y = SignedPower(sp, e),
                    z = SignedPower(cp, e) * SignedPower(st, e);
        float nx = x / hx, ny = y / hy, nz = z / hz;
        const float length = std::sqrt(nx * nx + ny * ny + nz * nz) + 1e-6f;
        return Vertex{cx + hx * x, cy + hy * y, cz + hz * z, nx / length, ny / length, nz / length, 0, 0};
    };
}

/// A torus around the y axis: the rotating pieces.
Shape Ring(float radius, float tube)
{
    return [=](float u, float v) {
        const float a = u * 2 * Pi, b = v * 2 * Pi;
        const float nx = std::cos(b) * std::cos(a), ny = std::sin(b), nz = std::cos(b) * std::sin(a);
        return Vertex{(radius + tube * std::cos(b)) * std::cos(a), tube * ny, (radius + tube * std::cos(b)) * std::sin(a),
                      nx, ny, nz, 0, 0};
    };
}

/// A capsule from the origin along -z: a finger that bends about its knuckle.
Shape Capsule(float radius, float length)
{
    return [=](float u, float v) {
        const float a = u * 2 * Pi;
        // v runs over the back cap, the side and the front cap in equal thirds of the angle.
        const float phi = v * Pi - Pi / 2;
        const float cp = std::cos(phi), sp = std::sin(phi);
        const float centre = sp < 0 ? 0.0f : -length;
        return Vertex{radius * cp * std::cos(a), radius * cp * std::sin(a), centre - radius * sp,
                      cp * std::cos(a), cp * std::sin(a), -sp, 0, 0};
    };
}

bool WriteObj(const std::string& path, const std::string& name, const Surface& surface)
{
    std::ofstream out(path);
    out << "# " << name << ": made by ostrel_generate_hand_assets\no " << name << "\n";
    char line[160];
    for (const Vertex& v : surface.vertices)
    {
        std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", v.x, v.y, v.z);
        out << line;
    }
    for (const Vertex& v : surface.vertices)
    {
        std::snprintf(line, sizeof line, "vt %.4f %.4f\n", v.u, v.v);
        out << line;
    }
    for (const Vertex& v : surface.vertices)
    {
        std::snprintf(line, sizeof line, "vn %.4f %.4f %.4f\n", v.nx, v.ny, v.nz);
        out << line;
    }
    for (std::size_t i = 0; i + 2 < surface.triangles.size(); i += 3)
    {
        out << "f";
        for (int k = 0; k < 3; ++k)
        {
            const int index = surface.triangles[i + k] + 1;
            out << ' ' << index << '/' << index << '/' << index;
        }
        out << '\n';
    }
    return bool(out);
}

bool WriteShape(const std::string& folder, const std::string& name, const Shape& shape, int columns, int rows)
{
    Surface surface;
    AddGrid(surface, shape, columns, rows);
    return WriteObj(folder + name + ".obj", name, surface);
}

using Colour = std::function<void(int x, int y, std::uint8_t* rgba)>;

DdsImage Paint(int size, const Colour& colour)
{
    DdsImage image;
    image.format = DdsImage::Format::RGBA8;
    DdsImage::Level level;
    level.width = level.height = size;
    level.data.resize(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            colour(x, y, &level.data[(static_cast<std::size_t>(y) * size + x) * 4]);
    image.levels.push_back(std::move(level));
    return image;
}

void Set(std::uint8_t* p, int r, int g, int b, int a)
{
    p[0] = std::uint8_t(r);
    p[1] = std::uint8_t(g);
    p[2] = std::uint8_t(b);
    p[3] = std::uint8_t(a);
}

/// The centre: a thin pale-blue ring with a dot, clear elsewhere (the quad spans far more than the ring).
DdsImage CrosshairCentre()
{
    return Paint(128, [](int x, int y, std::uint8_t* p) {
        const float dx = x - 63.5f, dy = y - 63.5f, r = std::sqrt(dx * dx + dy * dy);
        if (std::fabs(r - 11.0f) < 1.6f || r < 2.0f)
            Set(p, 200, 235, 255, 255);
        else
            Set(p, 0, 0, 0, 0);
    });
}

/// One corner bracket, its angle at the picture's corner (first rows are the top).
DdsImage CrosshairCorner(bool left, bool top)
{
    return Paint(64, [=](int x, int y, std::uint8_t* p) {
        const int cx = left ? x : 63 - x, cy = top ? y : 63 - y;
        const bool arm = (cx < 4 && cy < 22) || (cy < 4 && cx < 22);
        arm ? Set(p, 200, 235, 255, 255) : Set(p, 0, 0, 0, 0);
    });
}

bool WriteDdsFile(const std::string& path, const DdsImage& image)
{
    if (!WriteDds(path, image))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : ".";
    const std::string meshes = game + "/Assets/Meshes/", textures = game + "/Assets/Textures/";
    bool ok = WriteShape(meshes, "HandPalm", RoundedBlock(0.22f, 0.07f, 0.26f, 0.0f, 0.17f, 0.0f), 32, 16);
    ok = WriteShape(meshes, "HandWrist", RoundedBlock(0.13f, 0.09f, 0.16f, 0.0f, 0.15f, 0.34f), 24, 12) && ok;
    ok = WriteShape(meshes, "HandPiece", Ring(0.07f, 0.018f), 32, 8) && ok;
    ok = WriteShape(meshes, "HandLowerPalm", RoundedBlock(0.1f, 0.04f, 0.12f, 0.0f, 0.08f, 0.0f), 20, 10) && ok;
    ok = WriteShape(meshes, "HandFinger", Capsule(0.032f, 0.2f), 16, 12) && ok;
    ok = WriteShape(meshes, "HandLid", RoundedBlock(0.12f, 0.015f, 0.12f), 24, 10) && ok;
    ok = WriteDdsFile(textures + "CrosshairC.dds", CrosshairCentre()) && ok;
    ok = WriteDdsFile(textures + "CrosshairTL.dds", CrosshairCorner(true, true)) && ok;
    ok = WriteDdsFile(textures + "CrosshairTR.dds", CrosshairCorner(false, true)) && ok;
    ok = WriteDdsFile(textures + "CrosshairBL.dds", CrosshairCorner(true, false)) && ok;
    ok = WriteDdsFile(textures + "CrosshairBR.dds", CrosshairCorner(false, false)) && ok;
    std::printf(ok ? "hand assets written\n" : "could not write the hand assets\n");
    return ok ? 0 : 1;
}
