// The main menu's floating tower on the real managers at 1/60 s: its float and the columns it carries.
#include "flow/MenuTowerBehavior.h"
#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

namespace
{
// A tower at the origin, so its y equals the height it has floated. The extra components stand
// before the behaviour in the XML, the child objects after it.
std::string TowerXml(const std::string& children, const std::string& extra = "")
{
    return "<GameObject name=\"MenuTower\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"0\" Y=\"0\" Z=\"0\"/>"
           "</Transform>" + extra + "<MenuTowerBehavior/>" + children + "</GameObject>";
}

// Tower and transform are looked up by name on each call, so these helpers work only once a tower
// has been loaded.
struct MenuTowerTest : ::testing::Test
{
    ColumnWorld world;
    float TowerY() { return world.Object("MenuTower")->Get<Transform>()->position.y; }
    MenuTowerBehavior* Tower() { return world.Object("MenuTower")->Get<MenuTowerBehavior>(); }
};
}

TEST_F(MenuTowerTest, TheTowerRisesTenUnitsInEightSecondsSinksBackAndItsColumnsKeepTheirTipsOnIt)
{
    world.Load(TowerXml(ColumnXml("ColumnS", {10, 3, 0}, ColumnRotations::PlusY, 5, 5, 0) +
                     ColumnXml("ColumnS", {-10, 3, 0}, ColumnRotations::PlusY, 5, 5, 1) +
                     "<GameObject name=\"Banner\"><Transform/></GameObject>"));
    ASSERT_EQ(Tower()->columns.size(), 2u) << "the two columns, not the banner";
    // The starting distance of each column from the tower is the reference. Checking it after
    // every step, not just at the five heights, would show a column lagging one frame: the rise
    // averages 10 / 480, about 0.02 units a frame, against a tolerance of 0.001.
    std::vector<float> offsets;
    for (ColumnBehavior* column : Tower()->columns)
        offsets.push_back(column->meshPosition.y - TowerY());

    struct Check
    {
        int frame;
        float towerY;
    };
    // Eight seconds are 480 frames. The frame numbers count from the start, and the last check,
    // half way up again at 1200, shows that the float repeats after its first full cycle of 960
    // frames.
    const Check checks[] = {{240, 5.0f}, {480, 10.0f}, {720, 5.0f}, {960, 0.0f}, {1200, 5.0f}};
    int frame = 0;
    for (const Check& check : checks)
    {
        while (frame < check.frame)
        {
            world.Step();
            ++frame;
            for (std::size_t i = 0; i < offsets.size(); ++i)
                ASSERT_NEAR(Tower()->columns[i]->meshPosition.y - TowerY(), offsets[i], 1e-3f) << "frame " << frame;
        }
        EXPECT_NEAR(TowerY(), check.towerY, 0.02f) << "frame " << frame;
    }
}

TEST_F(MenuTowerTest, AColumnAddedAfterTheTowerStartedIsNotCarried)
{
    world.Load(TowerXml(ColumnXml("ColumnS", {10, 3, 0}, ColumnRotations::PlusY, 5, 5, 1)));
    GameObject* late = nullptr;
    world.Load(ColumnXml("ColumnSB", {0, 3, 0}, ColumnRotations::PlusY, 5, 5, 1));
    late = world.Object("ColumnSB");
    // The link is made by hand in both directions, parent and child list, so the column is a real
    // child of the tower and is left behind only because it came after the tower gathered its
    // columns.
    late->Parent = world.Object("MenuTower");
    world.Object("MenuTower")->Children.push_back(late);
    auto* lateColumn = late->Get<ColumnBehavior>();
    const float before = lateColumn->meshPosition.y;
    world.Step(120);
    EXPECT_GT(TowerY(), 1.0f);
    EXPECT_EQ(lateColumn->meshPosition.y, before);
    // The column that was there from the start still rides along from its own height of 3.
    EXPECT_NEAR(Tower()->columns[0]->meshPosition.y, 3.0f + TowerY(), 1e-3f);
}

TEST_F(MenuTowerTest, ATowerSavedWithItsFloatFloatsOnceAndAloneWithoutColumns)
{
    world.Load(TowerXml("", "<TweenCmp><Tween><Name string=\"TowerFloat\"/><TweenType int=\"1\"/><Duration float=\"8\"/>"
                         "<LoopType int=\"1\"/><EaseType int=\"3\"/><AmountY float=\"10\"/></Tween></TweenCmp>"));
    EXPECT_TRUE(Tower()->columns.empty());
    world.Step();
    // The loaded tween has the name the behaviour uses for its own float, so a second one started
    // by the behaviour would appear as a second name in this list.
    EXPECT_EQ(ColumnWorld::LiveTweens(world.Object("MenuTower")), std::vector<std::string>{"TowerFloat"});
    // With the step above this makes 480 frames, the top of the float.
    world.Step(479);
    EXPECT_NEAR(TowerY(), 10.0f, 0.02f) << "one float of ten units, not two";
}

TEST_F(MenuTowerTest, TheMainMenusTowerCarriesItsThreeColumns)
{
    XMLSerializer reader(OSTREL_GAME_DIR "/Assets/Levels/lvl_MainMenu.xml");
    world.world.factory->ReadGameObjects(reader, -1, nullptr);
    world.world.Frame();
    world.world.Frame();
    // A fatal check first, because Tower() uses the looked-up object without testing it.
    ASSERT_NE(world.Object("MenuTower"), nullptr);
    ASSERT_EQ(Tower()->columns.size(), 3u);
    // The shipped level sets its own heights, so the test compares rises from these readings: 240
    // frames are half of the rise, 5 units.
    const float start = TowerY();
    const float tip = Tower()->columns[0]->meshPosition.y;
    world.Step(240);
    EXPECT_NEAR(TowerY() - start, 5.0f, 0.02f);
    EXPECT_NEAR(Tower()->columns[0]->meshPosition.y - tip, 5.0f, 0.02f);
}
