/*
 * Sorts lights into screen tiles on the CPU and uploads the result as one texture. Begin sizes and
 * zeroes the lists, Add projects a light's bounding box and appends its slot to the tiles the box
 * touches, and Bind sends the lists to the GPU. Begin must come first, since Add and Bind use its
 * tile counts. Release drops the texture but keeps the lists.
 */
#include "graphics/PointLightTiles.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

void PointLightTiles::Begin(int w, int h, const glm::mat4& p, float near)
{
    width = std::max(w, 1);
    height = std::max(h, 1);
    projection = p;
    nearPlane = near;
    // Rounds up so that a partial tile at the edge is included: 1080 rows give 68 tiles, the last
    // covering only 8 rows.
    tilesX = (width + TileSize - 1) / TileSize;
    tilesY = (height + TileSize - 1) / TileSize;
    lists.assign(static_cast<std::size_t>(tilesX) * Stride * tilesY, 0);
}

void PointLightTiles::Add(int slot, const glm::vec3& c, float radius)
{
    if (slot < 0 || slot >= MaxLights)
        return;
    // Under a perspective projection, corners level with or behind the camera have a w of zero or
    // less, and dividing by it gives no usable bounds. With near 0.1, a centre z of -0.5 and
    // radius 1 therefore go to every tile.
    if (radius <= 0.0f || c.z + radius > -nearPlane)
    {
        // Every surface the camera sees lies in front of the near plane: a sphere wholly behind it lights none.
        if (radius > 0.0f && c.z - radius > -nearPlane)
            return;
        AddToTiles(slot, 0, 0, tilesX - 1, tilesY - 1);
        return;
    }
    // The sphere's box lies in front of the camera: its projected corners bound the pixels it can reach.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int corner = 0; corner < 8; ++corner)
    {
        const glm::vec4 v(c.x + (corner & 1 ? radius : -radius), c.y + (corner & 2 ? radius : -radius),
                          c.z + (corner & 4 ? radius : -radius), 1.0f);
        const glm::vec4 clip = projection * v;
        const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
        const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    if (maxX < -1.0f || maxY < -1.0f || minX > w + 1.0f || minY > h + 1.0f)
        return;
    // A pixel more on every side for the rounding of the projection.
    const auto clampTo = [](float v, float limit) { return static_cast<int>(std::clamp(v, 0.0f, limit)); };
    // A box from x 30.4 to 47.2 widens to 29 and 49 and so covers tile columns 1 to 3.
    AddToTiles(slot, clampTo(std::floor(minX) - 1.0f, w - 1.0f) / TileSize,
               clampTo(std::floor(minY) - 1.0f, h - 1.0f) / TileSize, clampTo(std::ceil(maxX) + 1.0f, w - 1.0f) / TileSize,
               clampTo(std::ceil(maxY) + 1.0f, h - 1.0f) / TileSize);
}

void PointLightTiles::AddToTiles(int slot, int x0, int y0, int x1, int y1)
{
    for (int ty = y0; ty <= y1; ++ty)
        for (int tx = x0; tx <= x1; ++tx)
        {
            // Each tile owns Stride bytes: the count, then room for MaxLights slots. The store
            // uses the old count as its place and then raises it.
            std::uint8_t* list = &lists[(static_cast<std::size_t>(ty) * tilesX + tx) * Stride];
            if (list[0] < MaxLights)
                list[1 + list[0]++] = static_cast<std::uint8_t>(slot);
        }
}

std::vector<int> PointLightTiles::SlotsOf(int tileX, int tileY) const
{
    const std::uint8_t* list = &lists[(static_cast<std::size_t>(tileY) * tilesX + tileX) * Stride];
    return std::vector<int>(list + 1, list + 1 + list[0]);
}

void PointLightTiles::Bind(int unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    const int w = tilesX * Stride, h = tilesY;
    if (!texture)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding: three tiles make 99 bytes, while the default alignment of 4
    // would look for the next row at byte 100.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (w != textureWidth || h != textureHeight)
    {
        // Integer textures are only complete without filtering.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8UI, w, h, 0, GL_RED_INTEGER, GL_UNSIGNED_BYTE, lists.data());
        textureWidth = w;
        textureHeight = h;
    }
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RED_INTEGER, GL_UNSIGNED_BYTE, lists.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void PointLightTiles::Release()
{
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
    textureWidth = textureHeight = 0;
}
