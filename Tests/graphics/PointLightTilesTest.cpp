// The point lights listed per screen tile: a tile lists every light whose sphere its pixels can see, in slot
// order, and no light whose sphere it cannot.
#include "graphics/PointLightTiles.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int Width = 1280, Height = 720;

void Begin(PointLightTiles& tiles)
{
    tiles.Begin(Width, Height, glm::perspective(glm::radians(45.0f), float(Width) / Height, 0.1f, 1000.0f), 0.1f);
}
}

TEST(PointLightTiles, ALightInFrontIsListedInTheTilesItsSphereCoversOnly)
{
    PointLightTiles tiles;
    Begin(tiles);
    EXPECT_EQ(tiles.TilesX(), 80);
    EXPECT_EQ(tiles.TilesY(), 45);
    tiles.Add(3, glm::vec3(0.0f, 0.0f, -50.0f), 5.0f);
    EXPECT_EQ(tiles.SlotsOf(40, 22), std::vector<int>{3});
    EXPECT_EQ(tiles.SlotsOf(39, 22), std::vector<int>{3});
    EXPECT_TRUE(tiles.SlotsOf(0, 0).empty());
    EXPECT_TRUE(tiles.SlotsOf(79, 44).empty());
    EXPECT_TRUE(tiles.SlotsOf(55, 22).empty()) << "beyond the sphere's 5 units at 50 deep";
}

TEST(PointLightTiles, ListsKeepSlotOrderAndLightsWithoutBoundsGoEverywhere)
{
    struct Case
    {
        glm::vec3 centre;
        float radius;
        bool inCorner;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, -50.0f}, 5.0f, false},   // in front, small: the middle only
        {{0.0f, 0.0f, -2.0f}, 5.0f, true},     // reaches past the near plane: everywhere
        {{0.0f, 0.0f, 20.0f}, 5.0f, false},    // wholly behind the camera: nowhere
        {{0.0f, 0.0f, -50.0f}, 0.0f, true},    // no radius: everywhere
        {{-200.0f, 0.0f, -50.0f}, 5.0f, false} // far off to the left: nowhere
    };
    PointLightTiles tiles;
    Begin(tiles);
    std::vector<int> corner, middle;
    for (int slot = 0; slot < 5; ++slot)
    {
        tiles.Add(slot, cases[slot].centre, cases[slot].radius);
        if (cases[slot].inCorner)
            corner.push_back(slot);
    }
    EXPECT_EQ(tiles.SlotsOf(0, 0), corner);
    EXPECT_EQ(tiles.SlotsOf(40, 22), (std::vector<int>{0, 1, 3}));
}
