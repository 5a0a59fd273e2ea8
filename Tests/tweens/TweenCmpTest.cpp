/*
 * Follows tweens from level XML through the running game and back to a file, and through the text
 * the editor exchanges with the game. The fixture's TweenWorld reads an object, the tests find its
 * TweenCmp by the object's name, step time, and compare transforms, printed lines or saved text.
 * Tweens bound to variables in code are covered too, since these must stay out of saved levels.
 */
#include "tweens/TweenCmp.h"

#include "core/Conversions.h"
#include "objects/XMLDeserializer.h"
#include "tweens/PathNode.h"
#include "tweens/TweenWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
struct TweenCmpTest : ::testing::Test
{
    TweenWorld world;
    GameObject* Find(const std::string& name) { return world.world.factory->FindGameObjectByName(name); }
    TweenCmp* TweensOf(const std::string& name) { return TweenWorld::TweensOf(Find(name)); }
    // Writes the current world to a file in the test's folder and returns its text. A failed write
    // is reported with EXPECT because ASSERT needs a function that returns void.
    std::string Saved()
    {
        const std::string file = world.folder.File("saved.xml");
        EXPECT_TRUE(world.world.factory->WriteLevel(file, false));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Grow is irregular on purpose: an unknown element comes first, its name follows its duration, and
// its OnStart names no callback. Reading must skip the first, accept any order and leave the
// callback null.
const char* TwoTweens = R"(
<GameObject name="Lift"><Transform><Pos X="0" Y="0" Z="0"/></Transform>
  <TweenCmp>
    <Tween><Name string="Up"/><TweenType int="1"/><AmountY float="10"/><Duration float="1"/><OnComplete string="FinalInfo"/></Tween>
    <Tween><Unknown int="3"/><Duration float="0.5"/><Name string="Grow"/><TweenType int="3"/><AmountX float="1"/>
      <LoopType int="1"/><EaseType int="3"/><OnStart string="NoSuchCallback"/></Tween>
  </TweenCmp>
</GameObject>)";
}

TEST_F(TweenCmpTest, FileTweensGetIdsInFileOrderAndStartWhenTheObjectIsInitialised)
{
    world.Read(TwoTweens);
    TweenCmp* tweens = TweensOf("Lift");
    ASSERT_NE(tweens, nullptr);
    ASSERT_EQ(tweens->Tweens.size(), 2u);
    Tween* up = tweens->Tweens[0];
    Tween* grow = tweens->Tweens[1];
    EXPECT_EQ(up->Id, 0u);
    EXPECT_EQ(grow->Id, 1u);
    EXPECT_EQ(grow->Name, "Grow");
    EXPECT_EQ(grow->LoopType, LoopType::PingPong);
    EXPECT_EQ(grow->EaseType, EaseType::QuadInOut);
    EXPECT_EQ(grow->OnStart, nullptr);
    // Started: the channels are bound to the object's Transform.
    EXPECT_EQ(up->Target, Find("Lift"));
    // Up has only AmountY, so y is the channel looked up here, while Grow's AmountX becomes a
    // delta on x.
    EXPECT_EQ(up->Targets.count("y"), 1u);
    EXPECT_EQ(grow->Deltas.at("x"), 1.0f);
    // Thirty steps are half of Up's one second, and half of its 10 units is 5.
    world.Step(30);
    EXPECT_NEAR(TweenWorld::TransformOf(Find("Lift")).position.y, 5.0f, 1e-4f);
}

TEST_F(TweenCmpTest, TheNamedCallbacksPrintTheObjectsName)
{
    world.Read(TwoTweens);
    testing::internal::CaptureStdout();
    // Up lasts 60 steps; the two extra make sure that rounding in the summed frame times cannot
    // leave it unfinished.
    world.Step(62);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Lift's tween finished.\n"), std::string::npos) << out;
    // Grow starts in this world too, but its unknown OnStart name became null, so nothing is
    // printed for it.
    EXPECT_EQ(out.find("started"), std::string::npos);

    GameObject* lift = Find("Lift");
    const char* names[4] = {"PrintInfo", "FinalInfo", "StartInfo", "CompleteTest"};
    const char* lines[4] = {"Lift's tween is being updated.\n", "Lift's tween finished.\n", "Lift's tween started.\n",
                            "This message will be shown when Lift's tween is finished.\n"};
    EXPECT_EQ(world.tweens->Callbacks.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        TweenCallback callback = world.tweens->FindCallback(names[i]);
        ASSERT_NE(callback, nullptr) << names[i];
        testing::internal::CaptureStdout();
        callback(lift);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), lines[i]);
    }
    // Callback names are matched with their case, so a level file must spell them exactly.
    EXPECT_EQ(world.tweens->FindCallback("printinfo"), nullptr);
}

TEST_F(TweenCmpTest, ATweenWithOnlyANameAndDurationMovesNothingAndFinishesOnTime)
{
    world.Read(R"(<GameObject name="Timer"><Transform/><TweenCmp><Tween><Name string="Wait"/><Duration float="0.5"/>
                  <OnComplete string="CompleteTest"/></Tween></TweenCmp></GameObject>)");
    Tween* wait = TweensOf("Timer")->Tweens.at(0);
    // MoveBy is what a tween gets when the file gives no type. Without amounts it has no channel
    // to move and serves as a plain timer.
    EXPECT_EQ(wait->TweenType, TweenType::MoveBy);
    EXPECT_TRUE(wait->Amounts.empty());
    testing::internal::CaptureStdout();
    // At 60 steps a second, 29 steps are about 0.483 s, just short of the 0.5 s duration, and the
    // next two bring it to about 0.517 s. The margin on both sides keeps rounding out of the
    // result, and the exact comparison after it also proves that the callback ran once.
    world.Step(29);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    world.Step(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "This message will be shown when Timer's tween is finished.\n");
    EXPECT_EQ(TweenWorld::TransformOf(Find("Timer")).position, glm::vec3(0.0f));
}

TEST_F(TweenCmpTest, ALevelKeepsItsTweensWithTheirPathsAcrossASaveAndARead)
{
    // The two path nodes list Duration and Transform in opposite orders, so that reading is shown
    // not to depend on the order. The first node leaves out the rotation and the second the scale.
    world.Read(R"(<GameObject name="Drone"><Transform><Pos X="1" Y="2" Z="3"/></Transform><TweenCmp>
      <Tween><Name string="Patrol"/><TweenType int="8"/><LoopType int="2"/><EaseType int="22"/>
        <ReturnToStartPoint bool="1"/>
        <PathNode><Duration float="1.5"/><Transform><Pos X="0" Y="5" Z="0"/><Sca X="1" Y="1" Z="1"/></Transform></PathNode>
        <PathNode><Transform><Pos X="10" Y="5" Z="0"/><Euler X="0" Y="90" Z="0"/></Transform><Duration float="2"/></PathNode>
      </Tween>
      <Tween><Name string="Bob"/><TweenType int="1"/><AmountY float="0.25"/><AmountA float="0.5"/><LoopType int="1"/>
        <EaseType int="9"/><Duration float="0.75"/></Tween>
    </TweenCmp></GameObject>)");
    TweenCmp* tweens = TweensOf("Drone");
    float bound = 0.0f;
    Tween* code = CreateTween(Find("Drone")); // bound to a code variable: never written
    code->TweenType = TweenType::ValueTo;
    code->Targets["v"] = &bound;
    code->Start();
    // The tween made in code joins the same component after the two from the file, so there are
    // three now and two after the save and read.
    ASSERT_EQ(tweens->Tweens.size(), 3u);
    ASSERT_EQ(tweens->Tweens[0]->Nodes.size(), 2u);
    EXPECT_EQ(tweens->Tweens[0]->Nodes[1]->index, 1);
    EXPECT_FLOAT_EQ(tweens->Tweens[0]->Nodes[1]->Duration, 2.0f);

    const std::string text = Saved();
    // Children in the fixed order, floats with six decimals.
    const char* order[] = {"<Name string=\"Bob\"", "<TweenType int=\"1\"", "<AmountY float=\"0.250000\"",
                           "<AmountA float=\"0.500000\"", "<LoopType int=\"1\"", "<EaseType int=\"9\"",
                           "<Duration float=\"0.750000\"", "<ReturnToStartPoint bool=\"0\""};
    // The search starts at the first tween after Patrol, which is Bob. Each part is then looked
    // for from where the previous one was found, so a part written too early is missed and fails
    // the test.
    std::size_t at = text.find("<Tween>", text.find("Patrol"));
    for (const char* part : order)
    {
        const std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << "\n" << text;
        at = found;
    }
    // The first node had its Duration ahead of its Transform in the source text; the saved text
    // has them the other way round, so the writer uses its own order and does not keep the file's.
    EXPECT_LT(text.find("<Transform>", text.find("<PathNode>")), text.find("<Duration", text.find("<PathNode>")));
    EXPECT_EQ(text.find("TweenType int=\"10\""), std::string::npos);

    // The old Drone must be gone before the file is read, or the lookup by name below could find
    // it instead of the new one. The frame after the destroy call lets the removal take place.
    world.world.factory->DestroyAllGameObjects();
    world.world.Frame();
    XMLSerializer reader(world.folder.File("saved.xml"));
    world.world.factory->ReadGameObjects(reader, -1, nullptr);
    world.world.Frame();
    TweenCmp* again = TweensOf("Drone");
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->Tweens.size(), 2u);
    const Tween& patrol = *again->Tweens[0];
    EXPECT_EQ(patrol.Name, "Patrol");
    EXPECT_EQ(patrol.TweenType, TweenType::Path);
    EXPECT_EQ(patrol.LoopType, LoopType::Loop);
    EXPECT_TRUE(patrol.ReturnToStartPoint);
    ASSERT_EQ(patrol.Nodes.size(), 2u);
    EXPECT_EQ(patrol.Nodes[1]->transform.position, glm::vec3(10.0f, 5.0f, 0.0f));
    // A turn of 90 degrees about y is a quaternion whose y is sin(45°), the root of one half.
    EXPECT_NEAR(patrol.Nodes[1]->transform.rotation.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(patrol.Nodes[0]->Duration, 1.5f);
    const Tween& bob = *again->Tweens[1];
    // Only the channels given in the file have an entry: Bob's x and z are absent rather than
    // zero.
    EXPECT_EQ(bob.Amounts, (std::map<std::string, float>{{"y", 0.25f}, {"a", 0.5f}}));
    EXPECT_EQ(bob.EaseType, EaseType::SineInOut);
}

// A tween that drives a code variable cannot be restored from a file, because the variable's
// address means nothing there. When a component has no other tweens its whole element is left out,
// and one ordinary tween is enough to bring it back.
TEST_F(TweenCmpTest, OnlyCodeBoundTweensWriteNoComponentAtAll)
{
    world.Read(R"(<GameObject name="Fader"><Transform/></GameObject>)");
    float a = 0.0f;
    for (int type : {TweenType::ValueBy, TweenType::ValueTo})
    {
        Tween* tween = CreateTween(Find("Fader"));
        tween->TweenType = type;
        tween->Targets["a"] = &a;
        tween->Start();
    }
    EXPECT_EQ(Saved().find("TweenCmp"), std::string::npos);
    // This tween is never started, which shows that saving does not depend on a tween running.
    Tween* move = CreateTween(Find("Fader"));
    move->TweenType = TweenType::MoveTo;
    move->Name = "Slide";
    const std::string text = Saved();
    EXPECT_NE(text.find("<TweenCmp>"), std::string::npos);
    // The first and last match being the same place means exactly one tween was written, so the
    // two code-bound ones are still left out beside it.
    EXPECT_EQ(text.find("<Tween>"), text.rfind("<Tween>"));
    EXPECT_NE(text.find("Slide"), std::string::npos);
}

TEST_F(TweenCmpTest, FindTweenIsExactAndGivesTheFirstOfTwo)
{
    world.Read(R"(<GameObject name="Twins"><Transform/><TweenCmp><Tween><Name string="Same"/></Tween>
                  <Tween><Name string="Same"/></Tween></TweenCmp></GameObject>)");
    TweenCmp* tweens = TweensOf("Twins");
    // With equal names the one earlier in the file wins, and the later one can be reached only
    // through the Tweens list.
    EXPECT_EQ(tweens->FindTween("Same"), tweens->Tweens[0]);
    EXPECT_EQ(tweens->FindTween("same"), nullptr);
    EXPECT_EQ(tweens->FindTween("Sam"), nullptr);
}

TEST_F(TweenCmpTest, TheEditorTextListsEveryTweenWithItsNodes)
{
    world.Read(R"(<GameObject name="Hand"><Transform/><TweenCmp><Tween><Name string="HandGoIdle"/><TweenType int="1"/>
                  <AmountY float="25"/><EaseType int="3"/><Duration float="1.5"/></Tween></TweenCmp></GameObject>)");
    TweenCmp* tweens = TweensOf("Hand");
    // A dash stands for an axis without an amount, which keeps it distinct from an amount of zero.
    EXPECT_EQ(tweens->GetEditorText(),
              "Tween#Tw#0#name#HandGoIdle#type#1#x#-#y#25#z#-#looptype#0#easetype#3#duration#1.5#"
              "returnToStartPoint#0#EndTw");
    auto* node = new PathNode();
    node->transform.position = glm::vec3(1.0f, 2.5f, -3.0f);
    node->transform.scale = glm::vec3(5.0f);
    node->transform.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    node->Duration = 2.0f;
    tweens->Tweens[0]->AddPathNode(node);
    // Adding a node has turned the type from 1 to 8, the path type, while the y amount stays. The
    // rotation is written as Euler angles in degrees, so the quaternion made from 30 degrees about
    // y reads 0#30#0.
    EXPECT_EQ(tweens->Tweens[0]->GetEditorText(),
              "Tw#0#name#HandGoIdle#type#8#x#-#y#25#z#-#looptype#0#easetype#3#duration#1.5#returnToStartPoint#0#"
              "Node#0#pos#1#2.5#-3#sca#5#5#5#rot#0#30#0#nodeDuration#2#EndTw");
}

// Sends edits to a component with two tweens and checks both what changes and what must not. A
// tween is addressed by its id, and fields that the text leaves out keep their values.
TEST_F(TweenCmpTest, EditorEditsReachTheTweenOfThatIdAndNothingElse)
{
    world.Read(R"(<GameObject name="Hand"><Transform/><TweenCmp><Tween><Name string="A"/><AmountX float="4"/>
                  <Duration float="1"/></Tween><Tween><Name string="B"/></Tween></TweenCmp></GameObject>)");
    TweenCmp* tweens = TweensOf("Hand");
    Tween& a = *tweens->Tweens[0];
    Tween& b = *tweens->Tweens[1];
    auto* node = new PathNode();
    b.AddPathNode(node);
    // AddPathNode has just made this a path tween. Setting MoveBy again lets the later check prove
    // that type#8 in the text is what changes it.
    b.TweenType = TweenType::MoveBy;
    const float elapsed = a.Elapsed;

    std::string text = "Tween#Tw#5#duration#3#EndTw";
    // Parsing starts after the component's own name: "Tween#" is six characters long, so 6 is the
    // position of the first "Tw".
    int index = 6;
    // No tween has the id 5, so the block must be passed over: A keeps its duration of 1 and no
    // tween is created.
    tweens->ParseEditorText(text, index);
    EXPECT_FLOAT_EQ(a.Duration, 1.0f);
    EXPECT_EQ(tweens->Tweens.size(), 2u);

    // Two blocks in one text edit both tweens. The dash for x leaves A's 4 alone instead of
    // clearing it, while y gains an entry of 2.5. B's block carries only a type and a node, whose
    // rotation is again in degrees.
    text = "Tween#Tw#0#name#Renamed#x#-#y#2.5#looptype#2#easetype#5#duration#0.25#returnToStartPoint#1#EndTw"
           "Tw#1#type#8#Node#0#pos#1#2#3#sca#4#4#4#rot#0#0#90#nodeDuration#0.5#EndTw";
    index = 6;
    tweens->ParseEditorText(text, index);
    EXPECT_EQ(a.Name, "Renamed");
    EXPECT_EQ(a.Amounts, (std::map<std::string, float>{{"x", 4.0f}, {"y", 2.5f}}));
    EXPECT_EQ(a.LoopType, LoopType::Loop);
    EXPECT_EQ(a.EaseType, EaseType::CubicOut);
    EXPECT_FLOAT_EQ(a.Duration, 0.25f);
    EXPECT_TRUE(a.ReturnToStartPoint);
    EXPECT_EQ(a.Elapsed, elapsed); // not restarted
    EXPECT_EQ(b.TweenType, TweenType::Path);
    EXPECT_EQ(node->transform.position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(node->transform.scale, glm::vec3(4.0f));
    EXPECT_NEAR(node->transform.rotation.z, std::sqrt(0.5f), 1e-5f);
    EXPECT_FLOAT_EQ(node->Duration, 0.5f);
}

TEST_F(TweenCmpTest, ABrokenEditorTextStopsWithoutRunningPastItsEnd)
{
    world.Read(R"(<GameObject name="Hand"><Transform/><TweenCmp><Tween><Name string="A"/></Tween></TweenCmp></GameObject>)");
    TweenCmp* tweens = TweensOf("Hand");
    // The texts break off after a value, after an id, after the block's start and after the
    // component's name, then name a node that does not exist and leave out the values of x and
    // name.
    for (const std::string text : {"Tween#Tw#0#name#Cut", "Tween#Tw#0", "Tween#Tw", "Tween#", "Tween#Tw#0#Node#7#pos#1#EndTw",
                                   "Tween#Tw#0#x#EndTw", "Tween#Tw#0#name#EndTw"})
    {
        int index = 6;
        tweens->ParseEditorText(text, index);
        // Either -1 or a position at or beyond the last character is accepted as the end, so a
        // caller that goes on parsing from index finds nothing more to read.
        EXPECT_TRUE(index == -1 || index >= static_cast<int>(text.size()) - 1) << text;
    }
    EXPECT_EQ(tweens->Tweens.size(), 1u);
}

// The cut-off works on the magnitude, so a tiny negative number becomes "0" without a sign. It
// also keeps exponents such as 5e-05 out of the text for tiny values, though large ones are still
// written with six significant digits and an exponent.
TEST(TweenTextConversions, TinyFloatsAreWrittenAsZero)
{
    EXPECT_EQ(FloatToString(0.00005f), "0");
    EXPECT_EQ(FloatToString(-0.00009f), "0");
    EXPECT_EQ(FloatToString(2.5f), "2.5");
    EXPECT_EQ(FloatToString(1234567.0f), "1.23457e+06");
}

// The tween holds a bare pointer to value, so a tween that outlived its object would go on writing
// there. After the destroy call and one frame the manager's list is empty, and ten more steps
// leave value at 0.
TEST(TweenComponent, DestroyingTheComponentLeavesTheManagerAndDeletesItsTweens)
{
    TweenWorld world;
    GameObject* object = world.Object("Gone");
    float value = 0.0f;
    ValueTween(object, &value, 1.0f, 5.0f)->Start();
    ASSERT_EQ(world.tweens->Components.size(), 1u);
    world.world.factory->DestroyGameObject(object);
    world.world.Frame();
    EXPECT_TRUE(world.tweens->Components.empty());
    world.Step(10);
    EXPECT_EQ(value, 0.0f);
}
