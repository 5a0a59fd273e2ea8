/*
 * Pins down the order in which things are drawn: renderables by rank, shader names and texture,
 * lasers by their distance from the eye, and whole passes by a fixed list. The comparison
 * functions are tested alone first, then through a GraphicsManager built without a context, whose
 * list has to stay sorted as items are added. Items in the list are raw pointers, so the tests
 * keep the owners alive while the list is in use.
 */
#include "graphics/GraphicsManager.h"
#include "graphics/Renderable.h"
#include "graphics/RenderableHUD.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct Item
{
    const char* vert;
    const char* frag;
    const char* texture;
};

// Only the names are set, as they are all that these comparisons are tested on; nothing is loaded
// or drawn.
std::unique_ptr<Renderable> Make(const Item& item)
{
    auto r = std::make_unique<Renderable>();
    r->SetShaders(item.vert, item.frag);
    r->SetTextureName(item.texture);
    return r;
}
}

TEST(CompareRenderables, OrdersByRankThenShadersThenTextureDescending)
{
    // Both directions are stated for each pair. False both ways means the two are equivalent and
    // keep their insertion order; true both ways would break sorting.
    struct Case
    {
        Item a, b;
        bool aFirst, bFirst;
    };
    // Rank outweighs the names: LaserD.vert sorts before zzz.vert as text, yet it comes second
    // because lasers have rank 1 and ordinary shaders rank 0. Equal ranks fall through to the
    // names, except for HUD.vert, where the texture is ignored.
    const Case cases[] = {
        {{"z.vert", "f", "t"}, {"HUD.vert", "f", "t"}, true, false},          // ordinary before HUD
        {{"a.vert", "f", "a.dds"}, {"a.vert", "f", "b.dds"}, false, true},    // texture descending
        {{"a.vert", "x.frag", "t"}, {"a.vert", "y.frag", "t"}, true, false},  // fragment ascending
        {{"a.vert", "f", "t"}, {"b.vert", "f", "t"}, true, false},            // vertex ascending
        {{"HUD.vert", "f", "a"}, {"HUD.vert", "f", "b"}, false, false},       // HUD: equal
        {{"HUDD.vert", "f", "a"}, {"HUDD.vert", "f", "b"}, false, true},      // ranked: texture descending
        {{"LaserD.vert", "f", "a"}, {"zzz.vert", "f", "z"}, false, true},     // lasers after ordinary
        {{"Shoot.vert", "f", "t"}, {"ParticleShaderD.vert", "f", "t"}, true, false},
        {{"hud.vert", "f", "t"}, {"HUD.vert", "f", "t"}, true, false},        // names are case-sensitive
    };
    for (const Case& c : cases)
    {
        auto a = Make(c.a), b = Make(c.b);
        EXPECT_EQ(CompareRenderables(a.get(), b.get()), c.aFirst) << c.a.vert << " vs " << c.b.vert;
        EXPECT_EQ(CompareRenderables(b.get(), a.get()), c.bFirst) << c.b.vert << " vs " << c.a.vert;
    }
}

TEST(CompareRenderables, RanksFollowTheFixedDrawOrder)
{
    const char* order[] = {"any.vert", "LaserD.vert", "Laser.vert", "ShootD.vert", "Shoot.vert",
                           "ParticleShaderD.vert", "ParticleShader.vert", "HUDD.vert", "HUD.vert"};
    // The position in the array is the expected rank, 0 to 8. The first name stands for shaders
    // without a rank of their own.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(RenderRank(order[i]), i) << order[i];
}

TEST(RenderList, AppendsKeepTheListSortedAndHUDItemsInInsertionOrder)
{
    GraphicsManager gm(GraphicsManager::WithoutContext);
    const Item items[] = {{"HUD.vert", "f", "1"}, {"b.vert", "f", "t"}, {"Laser.vert", "f", "t"},
                          {"HUD.vert", "f", "2"}, {"a.vert", "f", "t"}, {"a.vert", "f", "z"}};
    std::vector<std::unique_ptr<Renderable>> owned;
    for (const Item& item : items)
    {
        owned.push_back(Make(item));
        gm.AddRenderable(owned.back().get());
    }
    // Vertex shader and texture together tell the six items apart, including the two HUD items
    // that compare as equal.
    std::vector<std::string> got;
    for (RenderableBase* r : gm.renderList)
        got.push_back(r->GetVertexShaderName() + ":" + r->GetTextureName());
    const std::vector<std::string> expected = {"a.vert:z", "a.vert:t", "b.vert:t", "Laser.vert:t", "HUD.vert:1",
                                               "HUD.vert:2"};
    EXPECT_EQ(got, expected);

    // Index 1 is the b.vert item, which sits in the middle of the sorted list, so removal goes by
    // pointer and not by position.
    gm.RemoveRenderable(owned[1].get());
    EXPECT_EQ(gm.renderList.size(), 5u);
}

TEST(RenderOrder, PassesRunInTheFixedOrder)
{
    const std::vector<std::string> expected = {"Geometry", "Lines3D", "Shadow", "Lighting", "Emissive", "HUD",
                                               "Composite"};
    EXPECT_EQ(GraphicsManager::RenderOrder(), expected);
}

TEST(CompareLasers, IsAStrictWeakOrder)
{
    const glm::vec3 eye(0.0f);
    const LaserSegment equalA{{0, 0, -10}, {0, 0, -20}}, equalB{{0, 0, -10}, {0, 0, -20}};
    EXPECT_FALSE(CompareLasers(equalA, equalB, eye)) << "irreflexive on equal keys";
    EXPECT_FALSE(CompareLasers(equalB, equalA, eye));

    // Both segments have their midpoint at z = -50.5, so a comparison by midpoint would call them
    // equal. The long one starts nearer, at 1 against 50, and ends farther, at 100 against 51.
    const LaserSegment nearLong{{0, 0, -1}, {0, 0, -100}}, farShort{{0, 0, -50}, {0, 0, -51}};
    EXPECT_TRUE(CompareLasers(nearLong, farShort, eye));
    EXPECT_FALSE(CompareLasers(farShort, nearLong, eye));
}

TEST(CompareLasers, SortingManyEqualSegmentsIsSafe)
{
    GraphicsManager gm(GraphicsManager::WithoutContext);
    for (int i = 0; i < 100; ++i)
        gm.lasers.push_back({{0, 0, -10}, {0, 0, -20}});
    // The one different segment is added last and has to travel past 100 equal ones to the front,
    // while the count of 101 shows that none was lost.
    gm.lasers.push_back({{0, 0, -1}, {0, 0, -100}});
    const glm::vec3 eye(0.0f);
    gm.lasers.sort([&](const LaserSegment& a, const LaserSegment& b) { return CompareLasers(a, b, eye); });
    EXPECT_EQ(gm.lasers.size(), 101u);
    EXPECT_EQ(gm.lasers.front().end.z, -100.0f);
}
