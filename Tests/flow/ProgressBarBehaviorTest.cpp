// Progress bars on the real managers at 1/60 s: what a bar shows, its fade, the bar list, and the laser doors that
// feed their bars and flashing walls; and the shipped world's bars, lintel and close trigger beside its laser door.
#include "environment/FlashWallsBehavior.h"
#include "flow/ProgressBarBehavior.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "player/LaserDoorBehavior.h"
#include "player/LaserLevels.h"
#include "player/PlayerWorld.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <map>

using namespace LaserLevels;

namespace
{
/// A glowing box with a bar of the ID, its second texture at the weight, turned or not.
std::string BarXml(const std::string& name, int id, float shown, const glm::vec4& rotation = Unturned,
                   const std::string& behaviour = "ProgressBarBehavior")
{
    // The behaviour's element name is a parameter, so the same markup also builds a wall:
    // DoorFeedTest passes "FlashWallsBehavior" and gets an object with one ID child, read by
    // another component.
    return ObjectXml(name, {0, 0, 0}, rotation, {1, 1, 1},
                     "<RenderableSpecNormMultiTex><Mesh string=\"DefaultCube.obj\"/><VertShader string=\"SpecNorm.vert\"/>"
                     "<FragShader string=\"SpecNormMultiTex.frag\"/><AlphaText2 float=\"" + F(shown) +
                         "\"/></RenderableSpecNormMultiTex><" + behaviour + "><ID int=\"" + std::to_string(id) +
                         "\"/></" + behaviour + ">");
}

// Gives each test a fresh world and looks objects up by name on every call, so no pointer is kept
// across a load or a destroy. The names must be loaded: Bar and FadesOn use the result of Find
// without a null check.
struct ProgressBarTest : ::testing::Test
{
    PlayerWorld world{true};

    ProgressBarBehavior* Bar(const std::string& name) { return world.Find(name)->Get<ProgressBarBehavior>(); }
    float Shown(const std::string& name) { return Bar(name)->Shown(); }
    // Counts fades by the tween name "LeftOpacityLoop", so other tweens on the same component are
    // left out. The name must match the one the bar gives its fade, or the count drops to 0.
    int FadesOn(const std::string& name)
    {
        auto* tweens = world.Find(name)->Get<TweenCmp>();
        // An object without a TweenCmp has no fades; the count below would dereference null.
        if (!tweens)
            return 0;
        return static_cast<int>(std::count_if(tweens->Tweens.begin(), tweens->Tweens.end(),
                                              [](Tween* t) { return t->Name == "LeftOpacityLoop"; }));
    }
};
}

TEST_F(ProgressBarTest, WhatABarShowsFromItsFirstFrameAndHowItFollowsProgress)
{
    // The bars all load with the weight 0.2, so any difference in what they show comes from the ID
    // or the rotation alone.
    struct Case
    {
        const char* name;
        int id;
        glm::vec4 rotation;
        float firstFrame;   // shown after the first update
        float afterFade;    // shown a second after SetProgress(0.3)
    };
    const Case cases[] = {
        {"Plain", 4, Unturned, 0.2f, 0.3f},
        {"Turned", 4, TurnedHalfRight, 1.0f, 1.0f},   // disabled: full, and deaf to progress
        {"AlwaysFull", -1, Unturned, 1.0f, 0.3f},     // full, but a direct call still fades it
    };
    std::string level;
    for (const Case& c : cases)
        level += BarXml(c.name, c.id, 0.2f, c.rotation);
    world.Load(level);
    // Read before the first frame: loading alone must have set both enabled and progress.
    EXPECT_EQ(Bar("Plain")->enabled, 1);
    EXPECT_EQ(Bar("Turned")->enabled, 0);
    EXPECT_FLOAT_EQ(Bar("Plain")->progress, 0.2f) << "the progress starts at what the bar shows";
    world.Frame();
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Shown(c.name), c.firstFrame) << c.name;

    // Called on each bar directly rather than through its ID, which is how the bar with ID -1 gets
    // a fade at all.
    for (const Case& c : cases)
        Bar(c.name)->SetProgress(0.3f);
    // 30 frames are half of the one-second fade. Quad in-out is at 0.5 there, so the bar shows 0.2
    // + 0.5 * (0.3 - 0.2) = 0.25. The tolerance of 0.01 covers about three frames, as the curve is
    // steepest here at some 0.0033 a frame.
    world.Frames(30);
    EXPECT_NEAR(Shown("Plain"), 0.25f, 0.01f) << "half way through the quad in-out fade";
    world.Frames(30);
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Shown(c.name), c.afterFade) << c.name;
}

// A second call does not cancel the first fade. Both run and write the same weight, and the newer
// one, which ends last, decides the final value.
TEST_F(ProgressBarTest, TwoCallsWithinASecondLeaveTwoFadesOnTheSameValueUntilTheOlderEnds)
{
    world.Load(BarXml("Bar", 2, 0.0f));
    world.Frame();
    Bar("Bar")->SetProgress(1.0f);
    world.Frames(30);
    Bar("Bar")->SetProgress(0.0f);
    world.Frame();
    EXPECT_EQ(FadesOn("Bar"), 2);
    // The older fade is now 30 + 1 + 31 = 62 frames old and past its 60, while the newer one is at
    // 32 and still running.
    world.Frames(31);
    EXPECT_EQ(FadesOn("Bar"), 1) << "the older one has ended";
    // The newer fade reaches 72 frames, so the bar rests at its target of 0 and not at the 1 of
    // the first call.
    world.Frames(40);
    EXPECT_NEAR(Shown("Bar"), 0.0f, 1e-6f);
}

TEST_F(ProgressBarTest, FindByIDListsTheLiveBarsOfAnIDInStartOrderAndForgetsThemWithTheirLevel)
{
    // The bar with ID 8 is loaded between the two sevens, so the checks cover both the filtering
    // by ID and the order of the matches.
    world.Load(BarXml("First", 7, 0.0f) + BarXml("Other", 8, 0.0f) + BarXml("Second", 7, 0.0f));
    EXPECT_TRUE(ProgressBarBehavior::FindByID(99).empty());
    const auto sevens = ProgressBarBehavior::FindByID(7);
    ASSERT_EQ(sevens.size(), 2u);
    EXPECT_EQ(sevens[0], Bar("First"));
    EXPECT_EQ(sevens[1], Bar("Second"));

    // A level change destroys the objects; a door of the next level must not reach their bars.
    for (const char* name : {"First", "Other", "Second"})
        world.objects.factory->DestroyGameObject(world.Find(name));
    // The lists are read after one more frame, so the bars need not be gone at the moment of the
    // destroy call.
    world.Frame();
    EXPECT_TRUE(ProgressBarBehavior::FindByID(7).empty());
    EXPECT_TRUE(ProgressBarBehavior::FindByID(8).empty());
}

namespace
{
// Adds a door with the IDs 1, 2 and 3 and objects that share them. LoadDoor must run first in each
// test, since door is null until then and Switch and the tests use it unchecked.
struct DoorFeedTest : ProgressBarTest
{
    LaserDoorBehavior* door = nullptr;
    void LoadDoor()
    {
        // One bar is turned and one has the ID 5, which the door lacks; these two must not follow
        // the door. The wall shares ID 2 with the turned bar.
        world.Load(DoorXml({0, 10, -200}, {1, 2, 3}, 9) + BarXml("BarOf1", 1, 0.0f) + BarXml("BarOf3", 3, 0.0f) +
                   BarXml("TurnedBarOf2", 2, 0.0f, TurnedHalfRight) + BarXml("BarOfAnotherDoor", 5, 0.0f) +
                   BarXml("WallOf2", 2, 0.0f, Unturned, "FlashWallsBehavior"));
        door = world.Find("LaserDoor")->Get<LaserDoorBehavior>();
        world.Frame();
    }
    FlashWallsBehavior* Wall() { return world.Find("WallOf2")->Get<FlashWallsBehavior>(); }
    void Switch(int id, bool on)
    {
        LaserDoorBehavior::SetTriggerState(door, id, on);
        // 70 frames outlast the 60 of a fade, so a value read after Switch is settled.
        world.Frames(70);   // the bars' fades end
    }
};
}

TEST_F(DoorFeedTest, EverySwitchOfAnyIDMovesEveryBarOfTheDoorByAThirdAndAFullBarStaysFull)
{
    LoadDoor();
    // The steps build on each other, because the door keeps its switches between them. After 3 and
    // 1 are on the bars show 2/3, switching 1 off gives 1/3, and 1 and 2 on again give 3/3. The
    // last step leaves two IDs on, yet the bars stay at 1.
    struct Step
    {
        int id;
        bool on;
        float shown;   // the door's enabled bars after the fade
    };
    const Step steps[] = {{2, true, 1.0f / 3}, {2, false, 0.0f}, {3, true, 1.0f / 3}, {1, true, 2.0f / 3},
                          {1, false, 1.0f / 3}, {1, true, 2.0f / 3}, {2, true, 1.0f}, {3, false, 1.0f}};
    for (const Step& step : steps)
    {
        Switch(step.id, step.on);
        SCOPED_TRACE(std::to_string(step.id) + (step.on ? " on" : " off"));
        // Both bars are compared with the same value whichever ID was switched: the door's count
        // of switched IDs moves them, not their own ID.
        EXPECT_NEAR(Shown("BarOf1"), step.shown, 1e-5f);
        EXPECT_NEAR(Shown("BarOf3"), step.shown, 1e-5f);
        EXPECT_FLOAT_EQ(Shown("TurnedBarOf2"), 1.0f) << "a turned bar is full and ignores the door";
        EXPECT_FLOAT_EQ(Shown("BarOfAnotherDoor"), 0.0f);
    }
    EXPECT_NE(door->state, LaserDoorBehavior::Locked) << "unlocked by the third ID, and a switch-off does not relock";
}

TEST_F(DoorFeedTest, TheDoorsWallsFlashWhileItIsLockedAndSettleWhenItUnlocks)
{
    LoadDoor();
    ASSERT_EQ(Wall()->leftFlashTween, nullptr);
    LaserDoorBehavior::SetTriggerState(door, 1, true);   // not the wall's own ID: the door's walls flash as one
    EXPECT_NE(Wall()->leftFlashTween, nullptr);
    EXPECT_EQ(Wall()->rightLoopTween, nullptr);
    // 150 frames are 2.5 s, long enough for a single flash to end and its pointer to be null
    // again; a repeating one would still be set.
    world.Frames(150);
    ASSERT_EQ(Wall()->leftFlashTween, nullptr) << "one flash";
    LaserDoorBehavior::SetTriggerState(door, 1, false);
    EXPECT_EQ(Wall()->leftFlashTween, nullptr) << "a switch-off does not flash";

    LaserDoorBehavior::SetTriggerState(door, 1, true);
    LaserDoorBehavior::SetTriggerState(door, 2, true);
    LaserDoorBehavior::SetTriggerState(door, 3, true);
    world.Frame();
    ASSERT_EQ(door->state, LaserDoorBehavior::Unlocked);
    EXPECT_NE(Wall()->rightLoopTween, nullptr) << "settled into its steady loop";
    // Lets any flash begun by the three switch-ons run out, so that a tween found afterwards could
    // come only from the next call.
    world.Frames(150);
    LaserDoorBehavior::SetTriggerState(door, 2, true);
    EXPECT_EQ(Wall()->leftFlashTween, nullptr) << "an unlocked door's walls no longer flash";
}

// Reads the level file as plain XML, without a world or managers, and compares the numbers that
// tie the door, its bars, its lintel and its close trigger together.
TEST(ShippedLaserDoor, ItsBarsLintelAndCloseTriggerBelongToTheDoor)
{
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(OSTREL_GAME_DIR "/Assets/Levels/lvl_World01.xml"), tinyxml2::XML_SUCCESS);
    std::vector<int> doorIds;
    // Stays at -100 if the door or its number is not found, so a close trigger with a real ID then
    // fails the comparison.
    int doorTrigger = -100;
    std::map<std::string, int> counts;
    std::vector<int> barIds, wallIds;
    for (auto* object = document.RootElement()->FirstChildElement("GameObject"); object;
         object = object->NextSiblingElement("GameObject"))
    {
        // The laser room's door; the ring puzzles' doors in the puzzle wing have no bars.
        auto* door = object->FirstChildElement("LaserDoorBehavior");
        if (door && std::string(object->Attribute("name")) == "World01_LaserDoor")
        {
            door->FirstChildElement("TriggerID")->QueryIntAttribute("int", &doorTrigger);
            for (auto* id = door->FirstChildElement("ID"); id; id = id->NextSiblingElement("ID"))
                doorIds.push_back(id->IntAttribute("int"));
        }
        if (auto* bar = object->FirstChildElement("ProgressBarBehavior"))
            barIds.push_back(bar->FirstChildElement("ID")->IntAttribute("int"));
        // Compared during the same pass that reads the door, so the door's object has to come
        // before its close trigger in the level file; a trigger met earlier would be compared with
        // -100.
        if (auto* trigger = object->FirstChildElement("TriggerBehavior"))
            if (trigger->FirstChildElement("EventType")->IntAttribute("int") == LaserDoorBehavior::CloseEventType)
                EXPECT_EQ(trigger->FirstChildElement("ID")->IntAttribute("int"), doorTrigger)
                    << "the close trigger names the door's TriggerID";
        if (auto* wall = object->FirstChildElement("FlashWallsBehavior"))
            wallIds.push_back(wall->FirstChildElement("ID")->IntAttribute("int"));
    }
    ASSERT_EQ(doorIds, std::vector<int>{1});
    ASSERT_EQ(barIds.size(), 2u);
    for (int id : barIds)
        EXPECT_EQ(id, 1);
    // Walls with other IDs may exist in the level; exactly one may carry the door's ID 1.
    EXPECT_EQ(std::count(wallIds.begin(), wallIds.end(), 1), 1) << "the lintel";
}
