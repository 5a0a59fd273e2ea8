/*
 * Checks the chain behind the wardrobe: a column announces itself once through the
 * "WardroveActivate" event, and the wardrobe, its door and its laser each react to that event
 * after a delay. The wardrobe and the door count activations and act on the fourth whatever the
 * ID, while the laser waits for its own ID. The tests of these receivers skip the columns and send
 * the event directly, then step frames and look at tweens, alphas and flags. The level has to be
 * loaded before anything is sent, since the receivers are created with it.
 */
#include "puzzles/WardroveBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "puzzles/WardroveDoorBehavior.h"
#include "puzzles/WardroveLaserBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "environment/HeartSphereBehavior.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/XMLDeserializer.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "puzzles/ColumnWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
using namespace ColumnRotations;

/// Records the ID of every "WardroveActivate".
struct ActivationLog
{
    std::vector<int> ids;
    void OnActivate(const std::string&, EventParams& params) { ids.push_back(params["ID"].intValue); }
};

// AlphaText2 starts at 0, an unlit panel, so any rise can be put down to an activation.
std::string Panel(int index)
{
    return "<GameObject name=\"Panel" + std::to_string(index) +
           "\"><NeedSpace bool=\"0\"/><Transform/><RenderableSpecNormMultiTex><VertShader string=\"SpecNorm.vert\"/>"
           "<FragShader string=\"SpecNormMultiTex.frag\"/><AlphaText2 float=\"0\"/></RenderableSpecNormMultiTex>"
           "</GameObject>";
}

/// "Heart_Sphere" with the wardrobe, the heart sphere and the given number of panels.
std::string Wardrobe(int panels)
{
    std::string text = "<GameObject name=\"Heart_Sphere\"><NeedSpace bool=\"0\"/><Transform/>"
                       "<RenderableSpecNormMultiTex><VertShader string=\"SpecNorm.vert\"/>"
                       "<FragShader string=\"SpecNormMultiTex.frag\"/><AlphaText2 float=\"0.1\"/>"
                       "</RenderableSpecNormMultiTex><WardroveBehavior/><HeartSphereBehavior/>";
    // Panels become children in index order, which PanelAlpha relies on: activation n lights
    // children 2n - 2 and 2n - 1, so the third lights 4 and 5.
    for (int i = 0; i < panels; ++i)
        text += Panel(i);
    return text + "</GameObject>";
}

// The Y scales, 2 on the parent and 3 on the child, and the child's start height of 10 feed the
// numbers in the door test: a fall of 2 * 3 * 2 = 12 ends at y = -2.
const char* const DoorXml =
    "<GameObject name=\"WardrobeDoor\"><NeedSpace bool=\"0\"/><Transform><Sca X=\"1\" Y=\"2\" Z=\"1\"/></Transform>"
    "<WardroveDoorBehavior><ID int=\"0\"/><Delay float=\"1\"/></WardroveDoorBehavior>"
    "<GameObject name=\"Door\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"0\" Y=\"10\" Z=\"0\"/>"
    "<Sca X=\"4\" Y=\"3\" Z=\"1\"/></Transform></GameObject></GameObject>";

const char* const LaserXml =
    "<GameObject name=\"WardrobeLaser\"><NeedSpace bool=\"0\"/><Transform/><LaserEmitterStaticBehavior/>"
    "<WardroveLaserBehavior><ID int=\"2\"/><Delay float=\"1\"/></WardroveLaserBehavior></GameObject>";

/// The frame on which frame times of 1/60 s, summed in float as the behaviours sum them, reach the seconds.
int FramesToReach(float seconds)
{
    // Rounding in the running float sum can move the crossing a frame away from seconds * 60, so a
    // delay is counted here by the same additions. Zero seconds gives 0 frames.
    float sum = 0.0f;
    int frames = 0;
    while (sum < seconds)
    {
        sum += ColumnWorld::Dt;
        ++frames;
    }
    return frames;
}

struct WardroveSetTest : ::testing::Test
{
    int savedFiles = 0;
    ColumnWorld level;
    ActivationLog log;
    EventHandler* handler = nullptr;

    WardroveSetTest()
    {
        handler = new EventHandlerType<ActivationLog>(&log, &ActivationLog::OnActivate);
        level.events->Register("WardroveActivate", handler);
    }
    // The body runs before log is destroyed; a handler left registered would point to a dead log
    // while level is torn down.
    ~WardroveSetTest() override { level.events->GetEvent("WardroveActivate").Unregister(handler); }

    static std::string WardrobeColumn(int id, float x)
    {
        return ColumnXml("ColumnS", {x, 0, 0}, PlusY, 10, 10, 0,
                         "<WardroveColumnBehavior><ID int=\"" + std::to_string(id) + "\"/></WardroveColumnBehavior>");
    }
    // Sends the event without a column, so the receivers can be tested without waiting for a
    // raise.
    void Send(int id) { WardroveColumnBehavior::Send(id); }
    WardroveBehavior* TheWardrobe() { return level.Object("Heart_Sphere")->Get<WardroveBehavior>(); }
    float PanelAlpha(int index)
    {
        return TheWardrobe()->owner->Children[index]->Get<RenderableSpecNormMultiTex>()->alphaText2;
    }
    std::vector<float> PanelAlphas()
    {
        std::vector<float> alphas;
        for (std::size_t i = 0; i < TheWardrobe()->owner->Children.size(); ++i)
            alphas.push_back(PanelAlpha(static_cast<int>(i)));
        return alphas;
    }
    /// The component as the level file stores it, without spaces and line breaks.
    std::string Saved(Component* component)
    {
        // The counter gives each call a file of its own, so one save cannot be read back as
        // another.
        const std::string file = level.folder.File("saved" + std::to_string(++savedFiles) + ".xml");
        XMLDeserializer writer(file);
        writer.AddSiblingElement("GameObject");
        component->Serialize(writer);
        EXPECT_TRUE(writer.SaveFile(file));
        std::ifstream in(file);
        std::string compact;
        // Spaces inside tags go too, so an ID element with an int attribute reads "IDint" in the
        // expected strings.
        for (char ch : std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()))
            if (ch != '\n' && ch != ' ')
                compact += ch;
        return compact;
    }
};
}

TEST_F(WardroveSetTest, ActivationRaisesTheColumnAndSendsItsIdOnce)
{
    level.Load(WardrobeColumn(3, 0));
    GameObject* object = level.Object("ColumnW");
    ASSERT_NE(object, nullptr) << "the wardrobe column takes the name the shot looks for";
    auto* wardrobe = object->Get<WardroveColumnBehavior>();
    ColumnBehavior* column = object->Get<ColumnBehavior>();
    // Activate raises the column and sends at once, without waiting for the move, so both checks
    // hold with no frame stepped.
    wardrobe->Activate();
    EXPECT_EQ(column->columnState, 1);
    EXPECT_EQ(log.ids, std::vector<int>{3});
    wardrobe->Activate();   // shot again while rising
    level.Step(ColumnWorld::FramesFor(2.35f) + 1);   // the raise completes: not counted a second time
    wardrobe->Activate();
    column->Shrink(0.0f);   // a lowering shot is no activation
    level.Step(ColumnWorld::FramesFor(2.35f) + 1);
    EXPECT_EQ(log.ids, std::vector<int>{3});
}

TEST_F(WardroveSetTest, AColumnRaisedByOtherMeansSendsWhenItsRaiseCompletesOnly)
{
    level.Load(WardrobeColumn(9, 0));
    GameObject* object = level.Object("ColumnW");
    ColumnBehavior* column = object->Get<ColumnBehavior>();
    // Capturing starts before the raise because the send on completion also prints the ID, which
    // is checked below.
    testing::internal::CaptureStdout();
    column->Grow(0.0f);   // the debug key or a puzzle, not the shot
    const int frames = ColumnWorld::FramesFor(2.35f);
    // Stopping one frame short ties the send to the frame in which the raise completes, not to the
    // call of Grow.
    level.Step(frames - 1);
    EXPECT_TRUE(log.ids.empty()) << "sent before the raise completed";
    level.Step(1);
    EXPECT_EQ(log.ids, std::vector<int>{9});
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "9\n");
    EXPECT_TRUE(object->Get<WardroveColumnBehavior>()->activated);
    column->Shrink(0.0f);
    level.Step(frames + 1);
    column->Grow(0.0f);
    level.Step(frames + 1);
    object->Get<WardroveColumnBehavior>()->Activate();
    EXPECT_EQ(log.ids, std::vector<int>{9}) << "lowered, raised again and shot: never a second time";
}

TEST_F(WardroveSetTest, AReversedRaiseSendsNothing)
{
    level.Load(WardrobeColumn(5, 0));
    ColumnBehavior* column = level.Column("ColumnW");
    column->Grow(0.0f);
    // Thirty frames are half a second of a 2.35 s raise, so the column turns round long before the
    // raise can complete.
    level.Step(30);
    column->Shrink(0.0f);   // reverses the raise: the position tween completes a lowering
    level.Step(ColumnWorld::FramesFor(2.35f) + 1);
    EXPECT_EQ(column->columnState, 0);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(WardroveSetTest, FourActivationsLightThePairsAndStartTheEndingSixSecondsAfterTheFourth)
{
    level.Load(Wardrobe(8));
    WardroveBehavior* wardrobe = TheWardrobe();
    auto* heart = wardrobe->owner->Get<HeartSphereBehavior>();
    auto* sphere = wardrobe->owner->Get<RenderableSpecNormMultiTex>();
    for (int pair = 1; pair <= 4; ++pair)
    {
        SCOPED_TRACE(pair);
        Send(pair * 10);   // any ID counts
        const int first = 2 * pair - 2;
        float last = 0.0f;
        for (int frame = 1; frame <= 60; ++frame)
        {
            level.Step();
            const float alpha = PanelAlpha(first);
            EXPECT_GT(alpha, last) << "frame " << frame << ": the flash rises every frame";
            EXPECT_FLOAT_EQ(PanelAlpha(first + 1), alpha);
            last = alpha;
        }
        EXPECT_NEAR(last, 1.0f, 1e-3f);
        level.Step();   // the flash completes and hands over to the pulse, which starts down at once
        EXPECT_NEAR(PanelAlpha(first), 1.0f, 1e-3f);
        for (int other = 2 * pair; other < 8; ++other)
            EXPECT_FLOAT_EQ(PanelAlpha(other), 0.0f) << "panel " << other << " is not lit yet";
        level.Step(30);   // half way down the pulse
        // The pulse runs between 1.0 and 0.6, so half way down it stands at 0.8.
        EXPECT_NEAR(PanelAlpha(first), 0.8f, 2e-2f);
        EXPECT_LT(PanelAlpha(first), 0.9f);
        EXPECT_FLOAT_EQ(PanelAlpha(first + 1), PanelAlpha(first));
        // Each activation adds 0.2 to the sphere's starting 0.1: 0.3 after the first, 0.9 after
        // the fourth.
        EXPECT_NEAR(sphere->alphaText2, 0.1f + 0.2f * pair, 1e-5f);
        EXPECT_EQ(wardrobe->started, pair == 4);
    }
    // 91 frames have passed since the fourth; the ending starts once the summed frame times reach 6 s.
    const int framesToEnding = FramesToReach(6.0f) - 91;
    // The 91 frames already spent are the loop's 60 + 1 + 30, all stepped after the fourth Send.
    // Stopping one frame early shows that the ending does not start too soon.
    level.Step(framesToEnding - 1);
    EXPECT_FALSE(heart->shooting);
    EXPECT_FALSE(wardrobe->done);
    level.Step(1);
    EXPECT_TRUE(heart->shooting);
    EXPECT_TRUE(wardrobe->done);
    // The lit pairs keep pulsing between 0.6 and 1.0.
    for (int frame = 0; frame < 120; ++frame)
    {
        level.Step();
        // All eight panels are lit by now, so each alpha has to stay within the band; the 1e-4
        // allows for rounding.
        for (float alpha : PanelAlphas())
        {
            EXPECT_GE(alpha, 0.6f - 1e-4f);
            EXPECT_LE(alpha, 1.0f + 1e-4f);
        }
    }
}

TEST_F(WardroveSetTest, TwoActivationsWithinOneFlashEachPulseTheirOwnPairAndAFifthLightsNothing)
{
    level.Load(Wardrobe(8));
    // By the time the alphas are read, 20 + 41 + 40 + 20 = 121 frames have passed. A flash takes
    // 61, so the first pair is 60 frames into its pulse and the second, sent 20 frames later, is
    // 40 frames in, which is why their alphas must differ.
    Send(1);
    level.Step(20);
    Send(2);
    level.Step(41);   // the first flash completes
    level.Step(40);   // the first pair pulses down, the second flash completes on the way
    level.Step(20);
    const std::vector<float> alphas = PanelAlphas();
    EXPECT_LT(alphas[0], 0.95f) << "the first pair pulses";
    EXPECT_LT(alphas[2], 0.95f) << "the second pair pulses";
    EXPECT_NE(alphas[0], alphas[2]) << "each pair on its own phase";
    // Two lit pairs make four panels with one tween each; a flash left running beside its pulse
    // would raise the count.
    EXPECT_EQ(level.LiveTweens(TheWardrobe()->owner).size(), 4u) << "one pulse per panel";
    Send(3);
    Send(4);
    Send(5);   // no fifth pair: counted, nothing indexed
    level.Step(200);
    EXPECT_EQ(TheWardrobe()->activationCount, 5);
    // Four pairs make eight pulses, so the fifth activation shows in the count above but adds no
    // tween.
    EXPECT_EQ(level.LiveTweens(TheWardrobe()->owner).size(), 8u);
}

TEST_F(WardroveSetTest, TheDoorLowersDelayAfterTheFourthActivation)
{
    level.Load(DoorXml);
    GameObject* door = level.Object("Door");
    ASSERT_NE(door, nullptr);
    auto* doorBehavior = level.Object("WardrobeDoor")->Get<WardroveDoorBehavior>();
    EXPECT_EQ(doorBehavior->door, door);
    for (int id : {1, 2, 3})
        Send(id);
    // Two seconds, twice the door's delay, pass with three activations, which shows that time
    // alone does not open it.
    level.Step(120);
    EXPECT_FALSE(doorBehavior->started);
    EXPECT_EQ(level.FindLive(door, "WardroveDoorOpen"), nullptr);
    Send(4);
    level.Step(FramesToReach(1.0f) - 1);
    EXPECT_EQ(level.FindLive(door, "WardroveDoorOpen"), nullptr);
    level.Step(1);
    Tween* open = level.FindLive(door, "WardroveDoorOpen");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->TweenType, TweenType::MoveBy);
    EXPECT_FLOAT_EQ(open->Amounts["y"], -2.0f * 3.0f * 2.0f);
    level.Step(ColumnWorld::FramesFor(2.0f) + 1);
    EXPECT_NEAR(door->Get<Transform>()->position.y, 10.0f - 12.0f, 1e-3f);
    // A second opening would carry the door down another 12 units, so a further activation must
    // start no new move.
    Send(5);
    level.Step(200);
    EXPECT_EQ(level.FindLive(door, "WardroveDoorOpen"), nullptr) << "opened once";
}

TEST_F(WardroveSetTest, ADoorWithoutDelayOpensOnTheFirstFrameAfterTheFourth)
{
    level.Load(DoorXml);
    auto* doorBehavior = level.Object("WardrobeDoor")->Get<WardroveDoorBehavior>();
    // Set after loading because DoorXml gives a delay of 1. All four events are sent between
    // frames, so the single step below is the first frame in which the door can react.
    doorBehavior->Delay = 0.0f;
    for (int id : {1, 2, 3, 4})
        Send(id);
    level.Step();
    EXPECT_TRUE(doorBehavior->done);
}

TEST_F(WardroveSetTest, TheLaserStaysDarkUntilDelayAfterItsOwnId)
{
    level.Load(LaserXml);
    GameObject* object = level.Object("WardrobeLaser");
    auto* emitter = object->Get<LaserEmitterStaticBehavior>();
    emitter->on = true;   // the emitter switches itself on when it starts
    level.Step();
    EXPECT_FALSE(emitter->on);
    for (int id : {1, 3, 4})
        Send(id);
    for (int frame = 0; frame < 120; ++frame)
    {
        // Switching the emitter on again before each step makes the check show that the behaviour
        // puts it out in every frame, not just once.
        emitter->on = true;
        level.Step();
        ASSERT_FALSE(emitter->on) << "frame " << frame;
    }
    Send(2);
    level.Step(FramesToReach(1.0f) - 1);
    EXPECT_FALSE(emitter->on);
    level.Step(1);
    // The test has not switched the emitter on since the last dark frame, so the behaviour must
    // have done it.
    EXPECT_TRUE(emitter->on);
    emitter->on = false;   // from now on the wardrobe laser leaves it alone
    level.Step(10);
    EXPECT_FALSE(emitter->on);
}

TEST_F(WardroveSetTest, SavingKeepsEachFileForm)
{
    // The wardrobe's text gives no ID or Delay, so its saved form shows the defaults, 0 and 6 s.
    level.Load(WardrobeColumn(294, 0) + Wardrobe(0) + DoorXml + LaserXml);
    EXPECT_EQ(Saved(level.Object("ColumnW")->Get<WardroveColumnBehavior>()),
              R"(<GameObject><WardroveColumnBehavior><IDint="294"/></WardroveColumnBehavior></GameObject>)");
    EXPECT_EQ(Saved(TheWardrobe()),
              R"(<GameObject><WardroveBehavior><IDint="0"/><Delayfloat="6.000000"/></WardroveBehavior></GameObject>)");
    EXPECT_EQ(Saved(level.Object("WardrobeDoor")->Get<WardroveDoorBehavior>()),
              R"(<GameObject><WardroveDoorBehavior><IDint="0"/><Delayfloat="1.000000"/></WardroveDoorBehavior></GameObject>)");
    EXPECT_EQ(Saved(level.Object("WardrobeLaser")->Get<WardroveLaserBehavior>()),
              R"(<GameObject><WardroveLaserBehavior><IDint="2"/><Delayfloat="1.000000"/></WardroveLaserBehavior></GameObject>)");
}
