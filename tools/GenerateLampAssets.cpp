// Writes the floating lamps' and the light wall's meshes (a lantern globe and a long crystal shard) as OBJ files
// and their pictures (dark and lit lamp glass, the light wall's crystal and its glow) as DDS files.
// Usage: ostrel_generate_lamp_assets <Game folder>
#include "graphics/MaterialTextures.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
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
    glm::vec3 position, normal;
    float u, v;
};

/// A point of the surface for (u, v) in [0, 1]²: u around the y axis, v from the bottom pole to the top one.
using Shape = std::function<glm::vec3(float u, float v)>;

/// A closed surface around y, sampled on a grid; normals from the neighbouring points.
bool WriteShape(const std::string& path, const std::string& name, const Shape& shape, int columns, int rows)
{
    std::vector<Vertex> vertices;
    const float du = 1.0f / columns, dv = 1.0f / rows;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
        {
            const float u = c * du, v = r * dv;
            const glm::vec3 p = shape(u, v);
            glm::vec3 n = glm::cross(shape(u + 0.25f * du, v) - shape(u - 0.25f * du, v),
                                     shape(u, std::fmin(v + 0.25f * dv, 1.0f)) - shape(u, std::fmax(v - 0.25f * dv, 0.0f)));
            // At the poles the rows shrink to a point: the normal is the pole's own direction.
            n = glm::length(n) > 1e-6f ? glm::normalize(n) : glm::normalize(p);
            if (glm::dot(n, p) < 0.0f)
                n = -n;
            vertices.push_back({p, n, u, v});
        }
    std::ofstream out(path);
    out << "# " << name << ": made by ostrel_generate_lamp_assets\no " << name << "\n";
    char line[160];
    for (const Vertex& v : vertices)
    {
        std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", v.position.x, v.position.y, v.position.z);
        out << line;
    }
    for (const Vertex& v : vertices)
    {
        std::snprintf(line, sizeof line, "vt %.4f %.4f\n", v.u, v.v);
        out << line;
    }
    for (const Vertex& v : vertices)
    {
        std::snprintf(line, sizeof line, "vn %.4f %.4f %.4f\n", v.normal.x, v.normal.y, v.normal.z);
        out << line;
    }
    // Counter-clockwise seen from outside (the shapes are star-shaped about the origin); no pole slivers.
    auto face = [&](int a, int b, int c) {
        const glm::vec3 &pa = vertices[a].position, &pb = vertices[b].position, &pc = vertices[c].position;
        const glm::vec3 n = glm::cross(pb - pa, pc - pa);
        if (glm::length(n) < 1e-7f)
            return;
        if (glm::dot(n, pa + pb + pc) < 0.0f)
            std::swap(b, c);
        std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", a + 1, a + 1, a + 1, b + 1, b + 1, b + 1,
                      c + 1, c + 1, c + 1);
        out << line;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            const int a = r * (columns + 1) + c, b = a + 1, d = a + columns + 1, e = d + 1;
            face(a, b, e);
            face(a, e, d);
        }
    return bool(out);
}

/// A lantern: a sphere of radius 1 pinched into eight soft ribs, with flat caps.
glm::vec3 Globe(float u, float v)
{
    const float around = u * 2.0f * Pi, up = (v - 0.5f) * Pi;
    const float rib = 1.0f - 0.06f * std::pow(std::fabs(std::cos(around * 4.0f)), 4.0f);
    const float y = std::clamp(std::sin(up), -0.92f, 0.92f);
    return {rib * std::cos(up) * std::cos(around), y, rib * std::cos(up) * std::sin(around)};
}

/// A crystal shard: an eight-sided double point, 1 across and 2 long.
glm::vec3 Shard(float u, float v)
{
    const float around = (std::floor(u * 8.0f + 0.5f) / 8.0f) * 2.0f * Pi;
    const float blend = u * 8.0f - std::floor(u * 8.0f);
    const float next = around + 2.0f * Pi / 8.0f;
    const float width = 1.0f - std::fabs(2.0f * v - 1.0f);
    const glm::vec3 a(std::cos(around), 0.0f, std::sin(around)), b(std::cos(next), 0.0f, std::sin(next));
    const glm::vec3 ring = blend < 0.5f ? a : glm::mix(a, b, (blend - 0.5f) * 2.0f);
    return ring * 0.5f * width + glm::vec3(0.0f, 2.0f * v - 1.0f, 0.0f);
}

float Ribs(float u) { return 0.5f + 0.5f * std::cos(u * 2.0f * Pi * 8.0f); }

bool WritePicture(const std::string& path, const MaterialTextures::Shader& shader)
{
    if (WriteDds(path, MaterialTextures::Paint(128, shader)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}
}

int main(int argc, char** argv)
{
    const std::string game = argc > 1 ? argv[1] : ".";
    const std::string meshes = game + "/Assets/Meshes/", textures = game + "/Assets/Textures/";
    bool ok = WriteShape(meshes + "LampGlobe.obj", "LampGlobe", Globe, 32, 16);
    ok = WriteShape(meshes + "LightWallShard.obj", "LightWallShard", Shard, 32, 8) && ok;
    // Dark lamp glass: smoky blue with faint ribs; lit: a warm glow, brightest between the ribs.
    ok = WritePicture(textures + "LampGlass.dds", [](float u, float v) {
             const float n = MaterialTextures::Noise(u, v, 12, 5);
             return glm::vec4(glm::vec3(0.12f, 0.15f, 0.22f) * (0.7f + 0.3f * Ribs(u)) + 0.05f * n, 1.0f);
         }) && ok;
    ok = WritePicture(textures + "LampGlow.dds", [](float u, float v) {
             const float core = 0.75f + 0.25f * std::sin(v * Pi);
             return glm::vec4(glm::vec3(1.0f, 0.78f, 0.42f) * core * (0.8f + 0.2f * Ribs(u)), 1.0f);
         }) && ok;
    // The light wall: pale facets, and the white-blue light that comes through them.
    ok = WritePicture(textures + "LightWallCrystal.dds", [](float u, float v) {
             const float facet = MaterialTextures::Noise(u, v, 6, 17);
             return glm::vec4(glm::vec3(0.55f, 0.7f, 0.8f) * (0.6f + 0.4f * facet), 1.0f);
         }) && ok;
    ok = WritePicture(textures + "LightWallGlow.dds", [](float u, float v) {
             const float veins = 0.5f + 0.5f * std::sin((u + 0.3f * MaterialTextures::Noise(u, v, 4, 23)) * Pi * 10.0f);
             return glm::vec4(glm::mix(glm::vec3(0.6f, 0.9f, 1.0f), glm::vec3(1.0f), veins), 1.0f);
         }) && ok;
    std::printf(ok ? "lamp assets written\n" : "could not write the lamp assets\n");
    return ok ? 0 : 1;
}
