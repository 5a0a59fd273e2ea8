/*
 * Builds small levels as XML text, loads them into an EnvironmentWorld, sends events by name and
 * checks how path lamps and trigger lamps answer. A lamp waits dark, is lit and bobs, then goes
 * out for good; an event carrying its family number puts it out and lights the family one higher.
 * The tests read the effect of an event straight after sending it, and run frames only where a
 * tween has to advance. Frames count as sixtieths of a second, so 90 of them span the 1.5 duration
 * written into each built lamp. The last tests cover the saved form of a lamp and the event a
 * touched trigger lamp sends.
 */
#include "environment/EnvironmentWorld.h"

#include "core/EventHandler.h"
#include "environment/LampPathBehavior.h"
#include "environment/TriggerLampBehavior.h"
#include "graphics/Light.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "platform/Random.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace PlayerLevels;

namespace
{
std::string Num(float v) { return std::to_string(v); }

/// A lamp of the family at (x, 50, 0) with its glass and, unless told otherwise, a light.
std::string Lamp(int family, float x, bool withLight = true, const std::string& extra = "")
{
    // The object's name comes from the family alone, so two lamps of one family share a name and
    // can't be told apart by Find. The radius of 40 and duration of 1.5 are the numbers the fade
    // tests calculate with.
    return "<GameObject name=\"Lamp" + std::to_string(family) + "\"><Transform><Pos X=\"" + Num(x) +
           "\" Y=\"50\" Z=\"0\"/></Transform><RenderableSpecNormMultiTex><Mesh string=\"DefaultCube.obj\"/>"
           "<Texture string=\"BrickDiffuse.dds\"/><Texture2 string=\"MultiMoss.dds\"/><VertShader "
           "string=\"SpecNorm.vert\"/><FragShader string=\"SpecNormMultiTex.frag\"/></RenderableSpecNormMultiTex>" +
           (withLight ? "<Light><Radius float=\"5\"/></Light>" : "") + "<LampPathBehavior><Family int=\"" +
           std::to_string(family) + "\"/><MaxRadius float=\"40\"/><Duration float=\"1.5\"/>" + extra +
           "</LampPathBehavior></GameObject>\n";
}

/// The QuadInOut ease from a to b over d at time t.
float QuadInOut(float t, float a, float b, float d)
{
    // With a = 0, b = 40 and d = 1.5, t = 0.375 becomes 0.5 and gives 20 * 0.25 = 5; t = 0.75
    // becomes 1, takes the second branch and gives 20, half way.
    const float c = b - a;
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t + a;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + a;
}

// The parameters are stored under the event's name first, and Send then passes only that name, so
// the order of the two calls matters.
void Send(EnvironmentWorld& world, const char* name, const char* key, int value)
{
    EventParams params;
    params[key].intValue = value;
    world.events->SetParams(name, params);
    world.events->Send(name);
}
void LampMove(EnvironmentWorld& world, int family) { Send(world, "LampMove", "Family", family); }

/// What a test sees of one lamp.
struct LampState
{
    // Three pairs occur in these tests: neither set while waiting, lit alone while burning, done
    // alone once the lamp has gone out.
    bool lit, done;
    // Name of the running move tween, or empty when the lamp has none.
    std::string move;
    bool operator==(const LampState& other) const = default;
};

class LampChain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string lamps;
        for (int family = 0; family <= 5; ++family)
            lamps += Lamp(family, 30.0f * family);
        world.Load(lamps);
        // The first update is what starts family zero's bob, so the tests of this fixture begin
        // with one lamp already burning.
        world.Frame();
    }
    // The result of Find is used unchecked, so the family must be one that SetUp loaded, 0 to 5.
    LampPathBehavior* LampOf(int family) { return world.Find("Lamp" + std::to_string(family))->Get<LampPathBehavior>(); }
    LampState State(int family)
    {
        LampPathBehavior* lamp = LampOf(family);
        return {lamp->lit, lamp->done, lamp->moveTween ? lamp->moveTween->Name : ""};
    }

    EnvironmentWorld world;
};
}

TEST_F(LampChain, FamilyZeroStartsLitAndBobbingAndTheOthersDark)
{
    EXPECT_EQ(State(0), (LampState{true, false, "Float"}));
    EXPECT_FLOAT_EQ(LampOf(0)->renderable->alphaText2, 1.0f);
    EXPECT_TRUE(LampOf(0)->light->enabled);
    for (int family = 1; family <= 5; ++family)
    {
        EXPECT_EQ(State(family), (LampState{false, false, ""})) << family;
        EXPECT_FLOAT_EQ(LampOf(family)->renderable->alphaText2, 0.0f);
        EXPECT_FALSE(LampOf(family)->light->enabled);
    }
}

TEST_F(LampChain, AKeyPutsItsFamilyOutAndLightsTheNextOneRepeatsAndOldKeysChangeNothing)
{
    // Each event hands the light on by one: 0 lights 1, 1 lights 2 and 2 lights 3, which leaves
    // family 3 burning.
    for (int family = 0; family <= 2; ++family)
    {
        LampMove(world, family);
        world.Frames(10);
    }
    ASSERT_EQ(State(3), (LampState{true, false, "Float"}));
    // No frame runs between this snapshot and the second one, so a return tween that is still
    // under way can't end and change a state by itself.
    const LampState before[] = {State(0), State(1), State(2), State(5)};

    LampMove(world, 3);
    EXPECT_EQ(State(3), (LampState{false, true, "Return to start"}));
    EXPECT_FALSE(LampOf(3)->light->enabled) << "a lamp goes dark at once";
    EXPECT_EQ(State(4), (LampState{true, false, "Float"}));
    EXPECT_TRUE(LampOf(4)->light->enabled);
    const LampState after[] = {State(0), State(1), State(2), State(5)};
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)));

    world.Frame();
    // The pointers are compared because a restarted tween would carry the same name and look
    // unchanged in a LampState.
    Tween* returning = LampOf(3)->moveTween;
    Tween* bobbing = LampOf(4)->moveTween;
    LampMove(world, 3);
    EXPECT_EQ(LampOf(3)->moveTween, returning) << "the same event again changes nothing";
    EXPECT_EQ(LampOf(4)->moveTween, bobbing);

    world.Frames(120);
    EXPECT_FLOAT_EQ(LampOf(3)->transform->position.y, 50.0f) << "back at its start height";
    EXPECT_EQ(LampOf(3)->moveTween, nullptr);
    // Family 2's event would light family 3 if that lamp weren't already done.
    LampMove(world, 2);
    EXPECT_EQ(State(3), (LampState{false, true, ""})) << "a lamp that has gone out never lights again";
}

TEST_F(LampChain, ASpecialColumnsIdCallsTheFamilyLikeATriggerLamp)
{
    EventParams params;
    params["ID"].intValue = 0;
    params["State"].intValue = 1;
    // No lamp has family 7, so the lamps can only react as expected if the ID of 0 is what selects
    // the family.
    params["Family"].intValue = 7;
    world.events->SetParams("SpecialColumnActivate", params);
    world.events->Send("SpecialColumnActivate");
    EXPECT_EQ(State(0), (LampState{false, true, "Return to start"}));
    EXPECT_EQ(State(1), (LampState{true, false, "Float"}));
    EXPECT_EQ(State(2), (LampState{false, false, ""}));
}

TEST_F(LampChain, TheLightAndTheGlassFadeInOverTheDurationAndTheBobStaysInItsRange)
{
    LampPathBehavior* lamp = LampOf(1);
    LampMove(world, 0);
    // The radius of 5 from the level text no longer counts here; the fade begins at 0 before any
    // frame has run.
    EXPECT_FLOAT_EQ(lamp->light->Radius, 0.0f);
    float highest = 50.0f;
    for (int frame = 1; frame <= 90; ++frame)
    {
        world.Frame();
        const float t = frame / 60.0f;
        // At frame 45, t is 0.75 and the expected radius is 20; the glass is then at 0.5.
        ASSERT_NEAR(lamp->light->Radius, QuadInOut(t, 0.0f, 40.0f, 1.5f), 2e-3f) << frame;
        ASSERT_NEAR(lamp->renderable->alphaText2, QuadInOut(t, 0.0f, 1.0f, 1.5f), 1e-4f) << frame;
        highest = std::max(highest, lamp->transform->position.y);
    }
    world.Frame();
    EXPECT_EQ(lamp->lightTween, nullptr) << "the finished fade is let go";
    const Tween* bob = lamp->moveTween;
    ASSERT_NE(bob, nullptr);
    // The rise is 10 plus a digit from 0 to 9, and the duration 1.5 plus a digit in tenths, so at
    // most 19 and 2.4.
    EXPECT_GE(bob->Amounts.at("y"), 10.0f);
    EXPECT_LE(bob->Amounts.at("y"), 19.0f);
    EXPECT_GE(bob->Duration, 1.5f);
    EXPECT_LE(bob->Duration, 1.5f + 0.9f + 1e-5f);
    world.Frames(150);
    highest = std::max(highest, lamp->transform->position.y);
    // The smallest rise peaks at 50 + 10 = 60, and the bound leaves one unit for sampled frames
    // that miss the very top.
    EXPECT_GT(highest, 59.0f);
    EXPECT_LE(highest, 69.0f + 1e-3f);
}

TEST(LampPath, TheBobsHeightAndPeriodAreDrawnApart)
{
    EnvironmentWorld world;
    // The seed is set before the lamps load and draw their numbers, which makes the draws
    // repeatable.
    Random::Seed(7);
    std::string lamps;
    for (int i = 0; i < 8; ++i)
        lamps += Lamp(0, 30.0f * i);
    world.Load(lamps);
    world.Frame();
    int differing = 0;
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
    {
        const Tween* bob = object->Get<LampPathBehavior>()->moveTween;
        // A rise of 14 gives digit 4, and a duration of 1.9 also gives 4; a single draw used for
        // both would make the digits agree on every lamp.
        const float heightDigit = bob->Amounts.at("y") - 10.0f;
        const float periodDigit = (bob->Duration - 1.5f) * 10.0f;
        EXPECT_NEAR(heightDigit, std::round(heightDigit), 1e-5f);
        EXPECT_NEAR(periodDigit, std::round(periodDigit), 1e-3f);
        differing += std::round(heightDigit) != std::round(periodDigit);
    }
    // Separate draws may still coincide on some lamps, so one difference is enough.
    EXPECT_GT(differing, 0);
}

TEST(LampPath, ALampWithoutALightStillFadesItsGlass)
{
    EnvironmentWorld world;
    world.Load(Lamp(0, 0) + Lamp(1, 30, false));
    world.Frame();
    LampPathBehavior* lamp = world.Find("Lamp1")->Get<LampPathBehavior>();
    ASSERT_EQ(lamp->light, nullptr);
    LampMove(world, 0);
    world.Frames(45);
    EXPECT_NEAR(lamp->renderable->alphaText2, 0.5f, 1e-4f);
    world.Frames(45);
    EXPECT_FLOAT_EQ(lamp->renderable->alphaText2, 1.0f);
    LampMove(world, 1);
    // Going out takes the glass back to 0 over the same 90 frames that lit it.
    world.Frames(90);
    EXPECT_FLOAT_EQ(lamp->renderable->alphaText2, 0.0f);
}

TEST(LampPath, AFamilyZeroLampCalledBeforeItsFirstUpdateGoesOutAndNeverBobs)
{
    EnvironmentWorld world;
    world.Load(Lamp(0, 0) + Lamp(1, 30));
    LampPathBehavior* lamp = world.Find("Lamp0")->Get<LampPathBehavior>();
    ASSERT_FALSE(lamp->started);
    // No frame has run since loading, so the lamp is put out before it could start its bob.
    LampMove(world, 0);
    EXPECT_EQ(lamp->moveTween->Name, "Return to start");
    world.Frames(120);
    EXPECT_FALSE(lamp->lit);
    EXPECT_EQ(lamp->moveTween, nullptr);
    EXPECT_FLOAT_EQ(lamp->transform->position.y, 50.0f);
}

TEST(LampPath, TheFileFormReadsAnyOrderAppendsEveryScenesShotsAndWritesItsOwnOrder)
{
    EnvironmentWorld world;
    const std::string node = "<PathNode><Transform><Pos X=\"1\" Y=\"2\" Z=\"3\"/></Transform><Duration float=\"2\"/></PathNode>";
    // The settings are shuffled around two scenes: the first holds one shot of two nodes, the
    // second a shot of one node and an empty shot, 1 + 2 = 3 in total.
    const std::string lamp =
        "<GameObject name=\"Lamp\"><Transform/><LampPathBehavior><CameraScene><Shot>" + node + node +
        "</Shot></CameraScene><Duration float=\"3\"/><MaxRadius float=\"25\"/><CameraScene><Shot>" + node +
        "</Shot><Shot/></CameraScene><Family int=\"4\"/><MinOpacity float=\"0.25\"/><MaxOpacity float=\"0.75\"/>"
        "<MinRadius float=\"2\"/></LampPathBehavior></GameObject>";
    world.Load(lamp);
    const LampPathBehavior* read = world.Find("Lamp")->Get<LampPathBehavior>();
    EXPECT_EQ(read->Family, 4);
    EXPECT_FLOAT_EQ(read->MinOpacity, 0.25f);
    EXPECT_FLOAT_EQ(read->MaxOpacity, 0.75f);
    EXPECT_FLOAT_EQ(read->MinRadius, 2.0f);
    EXPECT_FLOAT_EQ(read->MaxRadius, 25.0f);
    EXPECT_FLOAT_EQ(read->Duration, 3.0f);
    ASSERT_EQ(read->path.Shots.size(), 3u);
    EXPECT_EQ(read->path.Shots[0].Nodes.size(), 2u);
    EXPECT_FLOAT_EQ(read->path.Shots[0].Duration, 2.0f);
    EXPECT_TRUE(read->path.Shots[2].Nodes.empty());

    ASSERT_TRUE(world.objects.factory->WriteLevel("Assets/Levels/lamp.xml", true));
    std::ifstream file("Assets/Levels/lamp.xml");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::size_t> at;
    // Listed in the order expected in the file. Duration is searched with its value because the
    // path nodes have Duration elements of their own, with 2.
    for (const char* element : {"<Family", "<MinOpacity", "<MaxOpacity", "<MinRadius", "<MaxRadius", "<Duration float=\"3",
                                "<CameraScene"})
        at.push_back(text.find(element));
    // A missing element would give npos, the largest value, which could still pass as sorted in
    // last place.
    for (std::size_t i = 0; i < at.size(); ++i)
        ASSERT_NE(at[i], std::string::npos) << i;
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(text.find("<CameraScene", at.back() + 1), std::string::npos) << "one scene holds the whole path";
    XMLSerializer reader("Assets/Levels/lamp.xml");
    world.objects.factory->ReadGameObjects(reader, -1, nullptr);
    world.Frame();
    int lamps = 0;
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
        if (const auto* copy = object->Get<LampPathBehavior>())
        {
            ++lamps;
            EXPECT_EQ(copy->path.Shots.size(), 3u);
            EXPECT_EQ(copy->Family, 4);
            EXPECT_FLOAT_EQ(copy->MaxRadius, 25.0f);
        }
    // The file is read into the world that wrote it, so the original and its copy are both
    // counted.
    EXPECT_EQ(lamps, 2);
}

TEST(TriggerLamp, SendsItsFamilyAndPathNumberInEveryFrameThePlayerTouchesIt)
{
    EnvironmentWorld world;
    // The player and the first trigger share a position, while the far one would raise the call
    // count or leave family 3 as the last value if it fired.
    world.Load(Floor() + Player(0, 5, 0) +
               Box("TriggerLamp", 0, 5, 0, 10, 10, 10,
                   "<TriggerLampBehavior><Family int=\"2\"/><PathNumber int=\"6\"/></TriggerLampBehavior>", false) +
               Box("FarTrigger", 300, 5, 0, 10, 10, 10, "<TriggerLampBehavior><Family int=\"3\"/></TriggerLampBehavior>",
                   false) +
               "<GameObject name=\"Bare\"><Transform/><TriggerLampBehavior/></GameObject>");
    EventCounter sent;
    world.events->Register("LampMove", new EventHandlerType<EventCounter>(&sent, &EventCounter::OnEvent));
    world.StartPlaying();
    world.Frames(30);
    // One call per frame: the event repeats for as long as the touch lasts.
    EXPECT_EQ(sent.calls, 30);
    EXPECT_EQ(sent.last["Family"].intValue, 2);
    // The level element is PathNumber, but the event carries the value under the key PathNum.
    EXPECT_EQ(sent.last["PathNum"].intValue, 6);
    EXPECT_EQ(world.Find("Bare")->Get<TriggerLampBehavior>()->Family, -1);
}
