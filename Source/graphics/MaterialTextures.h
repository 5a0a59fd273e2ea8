#pragma once

#include "graphics/DdsImage.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// Generators of the textures of the sample materials: RGBA8 pictures with a full mip chain, made from
/// colour functions over 0..1 texture coordinates, and the height-to-normal conversion for normal maps.
class MaterialTextures
{
public:
    /// A colour (0..1 per channel) for the texel centre at u, v.
    using Shader = std::function<glm::vec4(float u, float v)>;
    /// One named texture of the sample data.
    struct Named
    {
        std::string fileName;
        DdsImage image;
    };

    /// A square picture of the given size, rows top first (v = 1 at the top row), with its mip chain.
    static DdsImage Paint(int size, const Shader& shader);
    /// A small one-colour picture.
    static DdsImage Solid(const glm::vec4& colour);
    /// A tangent-space normal map (0.5 + 0.5 * n) from a height function (0..1), strength scaling the slopes.
    static DdsImage NormalsFromHeight(int size, const std::function<float(float u, float v)>& height, float strength);
    /// Every texture of the sample materials, sky and columns, under its file name.
    static std::vector<Named> SampleSet();
    /// Decodes a texel of the top level back to 0..1 values (tests and tools).
    static glm::vec4 Texel(const DdsImage& image, int x, int y);

    /// Repeatable value noise in 0..1 with the given number of cells per unit.
    static float Noise(float u, float v, int cells, std::uint32_t seed);
    /// Brick courses: 1 on the bricks, 0 in the mortar.
    static float BrickMask(float u, float v);
};
