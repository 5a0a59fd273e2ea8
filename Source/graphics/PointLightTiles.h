#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

/// The point lights of the lighting pass listed per 16 by 16 pixel tile of the screen: a light reaches only
/// the pixels whose surface lies within its radius, so each tile lists the lights whose sphere its pixels can
/// see, in slot order, and the lighting shader loops over that list instead of all 32 slots. A light
/// without a radius, or whose sphere reaches behind the near plane, is listed everywhere. The lists go to
/// the GPU as an 8-bit integer texture: per tile its count, then its slots.
class PointLightTiles
{
public:
    static constexpr int TileSize = 16;
    static constexpr int MaxLights = 32;
    static constexpr int Stride = MaxLights + 1;

    PointLightTiles() = default;
    PointLightTiles(const PointLightTiles&) = delete;
    PointLightTiles& operator=(const PointLightTiles&) = delete;
    ~PointLightTiles() { Release(); }

    /// Empties the lists for a target of this size seen through this projection and near plane.
    void Begin(int width, int height, const glm::mat4& projection, float nearPlane);
    /// Lists the light of this slot (added in ascending slot order) in the tiles its sphere can cover.
    void Add(int slot, const glm::vec3& viewCentre, float radius);
    /// Uploads the lists and binds them on the texture unit.
    void Bind(int unit);
    /// Frees the texture (the context must still be current).
    void Release();

    int TilesX() const { return tilesX; }
    int TilesY() const { return tilesY; }
    /// The slots listed in a tile, in order (tests).
    std::vector<int> SlotsOf(int tileX, int tileY) const;

private:
    void AddToTiles(int slot, int x0, int y0, int x1, int y1);

    std::vector<std::uint8_t> lists;
    glm::mat4 projection{1.0f};
    float nearPlane = 0.1f;
    int width = 0, height = 0, tilesX = 0, tilesY = 0;
    unsigned texture = 0;
    int textureWidth = 0, textureHeight = 0;
};
