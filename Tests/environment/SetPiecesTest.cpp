// The falling bridge piece, the telescope, the orbiting tower and the shrine's fire on the real managers,
// stepped at exactly 1/60 s.

#include "environment/EnvironmentWorld.h"

#include "core/VectorHelpers.h"
#include "environment/FallingObjectBehavior.h"
#include "environment/ShrineParticlesBehavior.h"
#include "environment/TelescopeBehavior.h"
#include "environment/TowerOrbitBehavior.h"
#include "graphics/Camera.h"
#include "graphics/Light.h"
#include "objects/XMLSerializer.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "particles/SphereEmitter.h"
#include "particles/SpiralEmitter.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/ColumnWorld.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
// Loads small levels written as XML strings into a full EnvironmentWorld, starts set pieces with
// TriggerActivate events and compares what each frame leaves behind with curves and positions
// worked out by hand. Builders turn positions, rotations and components into level text; the tests
// then read transforms, bodies, lights, the camera and particle settings through the world. Each
// test has its own world, but within a test the frame counts run on from one check to the next, so
// an extra frame early on shifts the later expectations. The shrine takes no event: camera
// distance drives it.
std::string Vec(const char* element, const glm::vec3& v)
{
    std::ostringstream text;
    text << "<" << element << " X=\"" << v.x << "\" Y=\"" << v.y << "\" Z=\"" << v.z << "\"/>";
    return text.str();
}

std::string Rot(const glm::quat& q)
{
    std::ostringstream text;
    text << "<Rot X=\"" << q.x << "\" Y=\"" << q.y << "\" Z=\"" << q.z << "\" W=\"" << q.w << "\"/>";
    return text.str();
}

// Children are complete GameObject elements placed inside this one, which makes them its children
// in the loaded level; strings joined with + outside become siblings instead. Names go in
// unescaped, so they must not contain quotes or other XML markup characters.
std::string Object(const std::string& name, const glm::vec3& position, const std::string& components,
                   const std::string& children = "")
{
    return "<GameObject name=\"" + name + "\"><NeedSpace bool=\"0\"/><Transform>" + Vec("Pos", position) +
           "</Transform>" + components + children + "</GameObject>\n";
}

// The handlers run inside Send: the tower test finds moving set straight after this call, with no
// frame between. Both parameters must be filled in before SetParams passes them on.
void SendTrigger(EnvironmentWorld& world, int type, int id)
{
    EventParams params;
    params["ID"].intValue = id;
    params["EventType"].intValue = type;
    world.events->SetParams("TriggerActivate", params);
    world.events->Send("TriggerActivate");
}

/// The QuadInOut ease from a to b over d at time t.
float QuadInOut(float t, float a, float b, float d)
{
    const float c = b - a;
    // Scales time to the range 0 to 2, so that 1 is the halfway point and the two branches meet
    // there. From 10 to 3000 over 3.5 s, t = 1.75 becomes 1 and gives 1495 + 10 = 1505; t = 3.5
    // becomes 2 and gives 3000. Nothing clamps a time beyond d, and d must not be zero.
    t /= d / 2.0f;
    if (t < 1.0f)
        return c / 2.0f * t * t + a;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + a;
}

/// Equal rotations up to the sign of the quaternion.
void ExpectSameTurn(const glm::quat& a, const glm::quat& b, float tolerance = 1e-3f)
{
    // For unit quaternions the dot product is the cosine of half the angle between the turns, and
    // q and -q are the same turn, hence the absolute value. The cosine is flat near 1, so the
    // default tolerance of 0.001 lets through a difference of about 5 degrees.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                                                           << ") against (" << b.x << ", " << b.y << ", " << b.z
                                                           << ", " << b.w << ")";
}

// RotAmount is in degrees, as the second test compares it with EulerDegreesToQuat. FallAmount is
// zero, so the drop of four to seven units measured in the first test is not written in this text.
std::string FallingPiece(const std::string& name, int id, float delay)
{
    std::ostringstream behaviour;
    behaviour << "<FallingObjectBehavior><ID int=\"" << id << "\"/><Delay float=\"" << delay
              << "\"/><FallAmount X=\"0\" Y=\"0\" Z=\"0\"/><RotAmount X=\"10\" Y=\"0\" Z=\"20\"/><CrackDuration "
                 "float=\"1\"/></FallingObjectBehavior><PhysicsCmp><Mass float=\"0\"/><CanSleep bool=\"0\"/>"
                 "</PhysicsCmp>";
    return Object(name, {0, 0, 0}, behaviour.str());
}

// Looks the object up by name on each call and dereferences the result unchecked, so it must not
// be used once the piece has been destroyed; Find is the call for that check.
float HeightOf(EnvironmentWorld& world, const char* name) { return world.TransformOf(name)->position.y; }
}

TEST(FallingPiece, WaitsForItsTriggerCracksAfterTheDelayTurnsAndFallsAndIsDestroyedFarBelow)
{
    EnvironmentWorld world;
    world.Load(FallingPiece("Piece", 1, 0.5f));
    auto* piece = world.Find("Piece")->Get<FallingObjectBehavior>();
    SendTrigger(world, 1, 2);   // another piece's ID
    SendTrigger(world, 0, 1);   // another event type
    // A full second, twice the delay of 0.5 s, so a piece wrongly started by either event would
    // have begun its crack by now.
    world.Frames(60);
    EXPECT_FALSE(piece->triggered);
    EXPECT_FLOAT_EQ(HeightOf(world, "Piece"), 0.0f);

    SendTrigger(world, 1, 1);
    int frames = 0;
    // The limit of 60 frames ends the loop if the crack never starts. The frame that sets
    // crackStarted does not move the piece yet, which is why the height is still zero below and
    // the drop is counted from the next frame.
    while (!piece->crackStarted && frames < 60)
    {
        world.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "half a second of delay";
    EXPECT_FLOAT_EQ(HeightOf(world, "Piece"), 0.0f);

    // The crack: a straight drop of 4, 5, 6 or 7 units in one second.
    world.Frame();
    // The size of the drop is not known beforehand, so it is read from the first frame, which
    // covers a sixtieth of it. A height of -0.0833 times 60 gives 5, and that whole number then
    // predicts the remaining frames.
    const float drop = -HeightOf(world, "Piece") * 60.0f;
    const float whole = std::round(drop);
    EXPECT_NEAR(drop, whole, 1e-2f);
    EXPECT_GE(whole, 4.0f);
    EXPECT_LE(whole, 7.0f);
    // Frame k of the crack must stand at k sixtieths of the drop: with a drop of 6, frame 30 is at
    // -3. The loop stops one frame short of the full second, so the body can still be checked
    // before the crack completes.
    for (int k = 2; k <= 59; ++k)
    {
        world.Frame();
        ASSERT_NEAR(HeightOf(world, "Piece"), -whole * k / 60.0f, 1e-3f) << k;
    }
    EXPECT_TRUE(world.BodyOf("Piece")->forces.empty()) << "no gravity before the crack has ended";
    // Sixty float steps of 1/60 may add up to slightly less than a second, so completion may come
    // one frame later. The loop stops as soon as the force appears, which keeps the fall counted
    // from the right frame.
    for (int k = 0; k < 2 && world.BodyOf("Piece")->forces.empty(); ++k)
        world.Frame();
    ASSERT_EQ(world.BodyOf("Piece")->forces.size(), 1u) << "gravity once the crack's second is over";
    EXPECT_NEAR(HeightOf(world, "Piece"), -whole, 0.05f);

    // Then gravity of -125 takes it, stepped as the physics steps it.
    const float crackEnd = HeightOf(world, "Piece");
    world.Frames(60);
    const float fallen = crackEnd - HeightOf(world, "Piece");
    // When speed is updated before position, n steps cover g · dt² · n(n+1)/2. Here that is 125 ·
    // 1830 / 3600, about 63.5 units, where the continuous formula gives 62.5. The speed is then
    // near 125 units a second, or 2.1 a frame, so the tolerance allows for about one frame of
    // shift.
    EXPECT_NEAR(fallen, 125.0f * (60.0f * 61.0f / 2.0f) / 3600.0f, 2.5f);
    SendTrigger(world, 1, 1);   // a second trigger changes nothing
    EXPECT_EQ(world.BodyOf("Piece")->forces.size(), 1u);
    // Together with the 60 frames before, this makes 5 s of falling, about 1568 units, while -1000
    // is passed after about 4 s. The piece pointer dangles from then on, so the last check asks
    // the world by name.
    world.Frames(240);
    EXPECT_EQ(world.Find("Piece"), nullptr) << "below y -1000 the piece is gone";
}

TEST(FallingPiece, WithNoDelayCracksInTheFirstUpdateAfterItsTriggerAndWithoutABodyStaysAfterTheCrack)
{
    EnvironmentWorld world;
    // Both pieces have ID 3, so one trigger starts them together. Loose has no PhysicsCmp and
    // leaves out CrackDuration, so it cracks with the behaviour's own default duration.
    world.Load(FallingPiece("Piece", 3, 0.0f) +
               Object("Loose", {50, 0, 0}, "<FallingObjectBehavior><ID int=\"3\"/><Delay float=\"0\"/><RotAmount X=\"10\" "
                                           "Y=\"0\" Z=\"20\"/></FallingObjectBehavior>"));
    SendTrigger(world, 1, 3);
    world.Frame();
    EXPECT_TRUE(world.Find("Piece")->Get<FallingObjectBehavior>()->crackStarted);
    EXPECT_NE(world.Find("Piece")->Get<FallingObjectBehavior>()->crackTween, nullptr);
    world.Frames(120);
    const float loose = HeightOf(world, "Loose");
    EXPECT_LE(loose, -4.0f);
    world.Frames(30);
    // An exact comparison: over these 30 frames nothing may write the height any more, neither a
    // tween nor gravity.
    EXPECT_FLOAT_EQ(HeightOf(world, "Loose"), loose) << "a piece without a body stays where its crack left it";
    // The turn runs 5 s from the crack: RotAmount as a quaternion.
    world.Frames(155);
    ExpectSameTurn(world.TransformOf("Loose")->rotation, EulerDegreesToQuat(glm::vec3(10, 0, 20)));
}

namespace
{
// The light's 10, 1 and 0.5 are the start values of the eases checked below, so changing them here
// means changing them there. Lens and middle are siblings of the telescope, not its children, and
// each is found under its own name.
std::string Telescope(bool withParts)
{
    std::string level = Object("Telescope", {0, 0, 0},
                               "<Light><Type int=\"1\"/><Radius float=\"10\"/><IntDif X=\"1\" Y=\"1\" Z=\"1\"/>"
                               "<IntSpec X=\"0.5\" Y=\"0.5\" Z=\"0.5\"/></Light><TelescopeBehavior/>");
    if (withParts)
        level += Object("TelescopeLens", {0, 10, 0}, "") + Object("TelescopeMiddle", {0, 5, 0}, "");
    return level;
}
}

TEST(Telescope, OnEventType11TurnsLensAndMiddleForSevenSecondsAndItsLightRisesAndFallsOnce)
{
    EnvironmentWorld world;
    world.Load(Telescope(true));
    Light* light = world.Find("Telescope")->Get<Light>();
    // Type 2 is the event that starts the tower in the tests further down; the telescope must
    // ignore it.
    SendTrigger(world, 2, 0);
    world.Frames(10);
    EXPECT_FLOAT_EQ(light->Radius, 10.0f);

    SendTrigger(world, 11, 0);
    for (int frame = 1; frame <= 210; ++frame)
    {
        world.Frame();
        const float t = frame / 60.0f;
        // The three tolerances follow the size of each range: 0.5 on a climb of 2990 and 0.002 on
        // one of 9 are both about two parts in ten thousand. At frame 105 the diffuse value should
        // be halfway, at 5.5.
        ASSERT_NEAR(light->Radius, QuadInOut(t, 10.0f, 3000.0f, 3.5f), 0.5f) << frame;
        ASSERT_NEAR(light->IntDif.y, QuadInOut(t, 1.0f, 10.0f, 3.5f), 2e-3f) << frame;
        ASSERT_NEAR(light->IntSpec.z, QuadInOut(t, 0.5f, 2.0f, 3.5f), 2e-3f) << frame;
    }
    world.Frame();   // the rise's completion starts the fall
    auto* telescope = world.Find("Telescope")->Get<TelescopeBehavior>();
    // Kept to be compared after the second trigger: the same pointer means that the running fall
    // was not replaced by a new one.
    Tween* fall = telescope->decreaseTween;
    ASSERT_NE(fall, nullptr);
    SendTrigger(world, 11, 0);   // a second trigger changes nothing
    // Half of the 3.5 s fall, where a fall from 3000 to 0 stands at 1500. The ease is steepest
    // there, near 29 units a frame, so the tolerance of 30 forgives one frame of offset.
    world.Frames(105);
    EXPECT_NEAR(light->Radius, 1500.0f, 30.0f);
    EXPECT_EQ(telescope->decreaseTween, fall);
    // The fall has now had 215 frames for its 210, and 426 have passed since the trigger, which
    // also covers the 420 of the seven-second turn checked next.
    world.Frames(110);
    EXPECT_FLOAT_EQ(light->Radius, 0.0f);
    EXPECT_FLOAT_EQ(light->IntDif.x, 0.0f);
    EXPECT_FLOAT_EQ(light->IntSpec.x, 0.0f);
    ExpectSameTurn(world.TransformOf("TelescopeLens")->rotation, EulerDegreesToQuat(glm::vec3(0, -150, 25)));
    ExpectSameTurn(world.TransformOf("TelescopeMiddle")->rotation, EulerDegreesToQuat(glm::vec3(0, -150, 0)));
}

TEST(Telescope, WithoutItsPartsTheShowPlaysWithWhatThereIs)
{
    EnvironmentWorld world;
    // Two degrees of absence: one telescope has its light but no lens or middle, the other has no
    // light either. The 450 frames outlast the whole seven-second show, so completions that meet
    // absent parts have run as well.
    world.Load(Telescope(false) + Object("Bare", {30, 0, 0}, "<TelescopeBehavior/>"));
    SendTrigger(world, 11, 0);
    world.Frames(450);
    EXPECT_FLOAT_EQ(world.Find("Telescope")->Get<Light>()->Radius, 0.0f);
    EXPECT_TRUE(world.Find("Bare")->Get<TelescopeBehavior>()->triggered);
}

namespace
{
// Turns (x, y, z) into (z, y, -x).
const glm::quat QuarterTurnY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

std::string PathNodeXml(const glm::vec3& position, const glm::quat& rotation, float duration)
{
    std::ostringstream text;
    // The scale of 7 differs from the tower's own 1 on purpose, so that a path which took over the
    // node's scale would show.
    text << "<PathNode><Transform>" << Vec("Pos", position) << Rot(rotation) << Vec("Sca", {7, 7, 7})
         << "</Transform><Duration float=\"" << duration << "\"/></PathNode>";
    return text.str();
}

/// A tower at the origin carrying three columns (the middle one Blocked in the file) and two stones, along
/// two nodes that the scene "lvl_01_02.xml" shifts by (10, 0, 0).
struct TowerLevel
{
    EnvironmentWorld world;
    TempFolder folder;

    explicit TowerLevel(const std::string& nodes)
    {
        using namespace ColumnRotations;
        XMLSerializer list(folder.Write("scenes.xml", "<Scene><Name string=\"lvl_01_01.xml\"/></Scene><Scene><Name "
                                                      "string=\"lvl_01_02.xml\"/><Offset X=\"10\" Y=\"0\" Z=\"0\"/></Scene>"),
                           XMLSerializer::Start::TopLevel);
        // The scenes must be known before the level loads: the tower's nodes already carry the
        // scene's offset when Load returns.
        world.objects.scenes->ReadScenes(list);
        // The order counts: tests address children 0 to 2 as the columns and 3 and 4 as the
        // stones, and expect the second column to be the one Blocked from the start.
        const std::string children =
            ColumnXml("ColumnS", {5, 0, 0}, PlusY, 10, 10, 0) + ColumnXml("ColumnS", {0, 0, 5}, PlusY, 10, 10, 0, "", true) +
            ColumnXml("ColumnS", {-5, 0, 0}, PlusY, 10, 10, 0) + Object("Stone", {0, 20, 0}, "") +
            Object("Stone", {0, 30, -5}, "");
        world.Load(Object("Tower", {0, 0, 0}, "<TowerOrbitBehavior>" + nodes + "</TowerOrbitBehavior>", children));
    }
    TowerOrbitBehavior* Tower() { return world.Find("Tower")->Get<TowerOrbitBehavior>(); }
};
}

TEST(Tower, FollowsItsShiftedPathCarryingItsColumnsThenSetsThemDownTwoAFrameWithTheirOwnBlockedFlags)
{
    TowerLevel level(PathNodeXml({0, 50, 0}, QuarterTurnY, 2.0f) +
                     PathNodeXml({100, 50, 0}, QuarterTurnY, 4.0f));
    EnvironmentWorld& world = level.world;
    TowerOrbitBehavior* tower = level.Tower();
    // The tower's own start is put in front of the two nodes with a Duration of 6 s. A node's
    // Duration is spent travelling to the next one, so the path takes 6 + 2 = 8 s and the last
    // node's 4 s are not used.
    ASSERT_EQ(tower->orbitPath.size(), 3u);
    EXPECT_EQ(tower->orbitPath[0]->transform.position, glm::vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(tower->orbitPath[0]->Duration, 6.0f);
    // The scene's offset is added to the nodes from the file, (0, 50, 0) + (10, 0, 0), but not to
    // the start node, which is already the tower's place in the world.
    EXPECT_EQ(tower->orbitPath[1]->transform.position, glm::vec3(10, 50, 0));
    EXPECT_EQ(tower->orbitPath[2]->transform.scale, glm::vec3(1, 1, 1)) << "the tower keeps its own scale";

    GameObject* towerObject = world.Find("Tower");
    // A copy, because the tower empties its own list while setting the children down and the tests
    // still need the pointers afterwards.
    std::vector<GameObject*> children = towerObject->Children;
    ASSERT_EQ(children.size(), 5u);
    std::vector<ColumnBehavior*> columns;
    for (GameObject* child : children)
        if (auto* column = child->Get<ColumnBehavior>())
            columns.push_back(column);
    ASSERT_EQ(columns.size(), 3u);

    SendTrigger(world, 11, 0);
    world.Frames(5);
    EXPECT_FALSE(tower->started);
    SendTrigger(world, 2, 0);
    EXPECT_TRUE(tower->moving);
    EXPECT_TRUE(world.CurrentCamera().shaking);
    // This includes the two columns that were free in the file, so the tower has to remember each
    // column's flag to be able to give it back on arrival.
    for (ColumnBehavior* column : columns)
        EXPECT_TRUE(column->Blocked) << "no shot moves a travelling column";
    Tween* path = tower->followTween;
    SendTrigger(world, 2, 0);
    EXPECT_EQ(tower->followTween, path) << "a second trigger changes nothing";

    world.Frames(510);   // 8.5 s: the shake has swollen
    EXPECT_NEAR(world.CurrentCamera().shakeAmplitude, TowerOrbitBehavior::ShakeAmount, 1e-4f);
    // Makes 540 frames: 480 for the path, a handful for setting down the children, and the rest to
    // spare.
    world.Frames(30);

    // 8 s of path have passed: the tower stands on its last node and has set its children down.
    EXPECT_EQ(world.TransformOf("Tower")->position, glm::vec3(110, 50, 0));
    ExpectSameTurn(world.TransformOf("Tower")->rotation, QuarterTurnY);
    EXPECT_TRUE(towerObject->Children.empty());
    for (GameObject* child : children)
        EXPECT_EQ(child->Parent, nullptr);
    EXPECT_FALSE(tower->moving);
    EXPECT_EQ(columns[0]->Blocked, false);
    EXPECT_EQ(columns[1]->Blocked, true) << "the column Blocked in the file stays Blocked";
}

TEST(Tower, ReleasesFiveChildrenOverThreeFramesWhereTheyWereDrawnAndReinsertsThemOverThreeMore)
{
    TowerLevel level(PathNodeXml({100, 50, 0}, QuarterTurnY, 1.0f));
    EnvironmentWorld& world = level.world;
    TowerOrbitBehavior* tower = level.Tower();
    GameObject* towerObject = world.Find("Tower");
    std::vector<GameObject*> children = towerObject->Children;
    std::vector<ColumnBehavior*> columns;
    for (GameObject* child : children)
        if (auto* column = child->Get<ColumnBehavior>())
            columns.push_back(column);

    SendTrigger(world, 2, 0);
    int frames = 0;
    // The limit of 400 lies above the expected 361, so a tower that never arrives fails the
    // assertion below instead of hanging the test.
    while (!tower->detaching && frames < 400)
    {
        world.Frame();
        ++frames;
    }
    ASSERT_TRUE(tower->detaching);
    EXPECT_NEAR(frames, 361, 1) << "the first node's six seconds";
    // The first two children are already released in the frame that sets detaching. The cursor
    // counts those handled: 2, then 4, and the fifth child alone in the third frame.
    EXPECT_EQ(tower->cursor, 2u);
    EXPECT_EQ(children[0]->Parent, nullptr);
    EXPECT_EQ(children[2]->Parent, towerObject);

    // Drawn places of the three still carried, from the composed matrices of the last frame.
    std::vector<glm::vec3> drawn;
    // The fourth column of a glm matrix holds the translation. Children 0 and 1 are recorded too,
    // but the comparison starts at 2, because those two were released before this reading.
    for (GameObject* child : children)
        drawn.push_back(glm::vec3(child->Get<Transform>()->worldMatrix[3]));

    world.Frame();
    EXPECT_EQ(tower->cursor, 4u);
    EXPECT_TRUE(tower->detaching);
    world.Frame();
    EXPECT_FALSE(tower->detaching);
    EXPECT_TRUE(tower->reinserting);
    EXPECT_TRUE(towerObject->Children.empty());
    for (size_t i = 2; i < children.size(); ++i)
    {
        EXPECT_EQ(children[i]->Parent, nullptr);
        const glm::vec3 setDown = children[i]->Get<Transform>()->position;
        EXPECT_NEAR(glm::length(setDown - drawn[i]), 0.0f, 1e-3f) << i;
    }
    // The stone at (0, 30, -5) under a tower turned a quarter about y at (100 + 10, 50, 0).
    EXPECT_NEAR(glm::length(children[4]->Get<Transform>()->position - glm::vec3(105, 80, 0)), 0.0f, 1e-3f);
    ExpectSameTurn(children[4]->Get<Transform>()->rotation, QuarterTurnY);

    // Released is not yet finished: the columns stay Blocked and the tower counts as moving until
    // reinsertion has ended, and then the flags from the file return.
    for (ColumnBehavior* column : columns)
        EXPECT_TRUE(column->Blocked);
    EXPECT_TRUE(tower->moving);
    world.Frame();
    EXPECT_TRUE(tower->reinserting);
    world.Frame();
    EXPECT_FALSE(tower->reinserting);
    EXPECT_FALSE(tower->moving);
    EXPECT_FALSE(columns[0]->Blocked);
    EXPECT_TRUE(columns[1]->Blocked);
    EXPECT_FALSE(columns[2]->Blocked);
    // A released column's geometry follows its new place.
    EXPECT_EQ(columns[0]->meshPosition.x, columns[0]->owner->Get<Transform>()->position.x);
}

TEST(Tower, WithoutNodesOrItsSceneFollowsAOneNodePathToItsOwnStart)
{
    EnvironmentWorld world;
    world.Load(Object("Tower", {3, 4, 5}, "<TowerOrbitBehavior/>", Object("Stone", {1, 0, 0}, "")));
    auto* tower = world.Find("Tower")->Get<TowerOrbitBehavior>();
    ASSERT_EQ(tower->orbitPath.size(), 1u);
    SendTrigger(world, 2, 0);
    // Ten frames more than the six seconds that the start node lasts in the other tower tests.
    world.Frames(370);
    EXPECT_EQ(world.TransformOf("Tower")->position, glm::vec3(3, 4, 5));
    // Release turns the local place into a world place: (3, 4, 5) + (1, 0, 0). Without that step
    // the stone would jump to (1, 0, 0).
    EXPECT_EQ(world.TransformOf("Stone")->position, glm::vec3(4, 4, 5));
    EXPECT_EQ(world.Find("Stone")->Parent, nullptr);
    EXPECT_FALSE(tower->moving);
}

TEST(Tower, TheShakeSwellsForEightAndAHalfSecondsAndCalmsForAsLongThenStops)
{
    EnvironmentWorld world;
    world.Load(Object("Tower", {0, 0, 0}, "<TowerOrbitBehavior/>"));
    SendTrigger(world, 2, 0);
    Camera& camera = world.CurrentCamera();
    for (int frame = 1; frame <= 1030; ++frame)
    {
        world.Frame();
        const float t = frame / 60.0f;
        // QuadIn: c t² / d² from the start value.
        const float expected = t <= 8.5f ? 0.008f * (t / 8.5f) * (t / 8.5f)
                                         : 0.008f - 0.008f * ((t - 8.5f) / 8.5f) * ((t - 8.5f) / 8.5f);
        // Samples twice a second. Frame 510, where one tween hands over to the next, and the end
        // at frame 1020 are left out, as completion may fall a frame to either side; the ten
        // frames after 1020 give the shake time to stop.
        if (frame % 30 == 0 && frame != 510 && frame < 1020)
        {
            ASSERT_NEAR(camera.shakeAmplitude, expected, 2e-4f) << frame;
        }
    }
    EXPECT_FLOAT_EQ(camera.shakeAmplitude, 0.0f);
    EXPECT_FALSE(camera.shaking);
}

namespace
{
// Returns a reference to the live settings, so a test can place particles through it. The
// component is dereferenced unchecked, so the shrine must have built its system first, which is
// why frames are stepped before the first call.
ParticleSystemSettings& FireOf(EnvironmentWorld& world)
{
    return world.Find("Shrine")->Get<ParticleSystem>()->EachParticleSystem.at(0);
}
}

TEST(Shrine, BuildsItsSpirallingFireInCodeAndNeverSavesIt)
{
    EnvironmentWorld world;
    world.Load(Object("Shrine", {0, 0, 0}, "<ShrineParticlesBehavior/>"));
    // Far beyond the 20 units at which the shrine bursts, and set before the first frame, so that
    // the spiral is still in place when it is inspected.
    world.CurrentCamera().eye = glm::vec3(0, 0, 100);
    world.Frames(3);
    auto* system = world.Find("Shrine")->Get<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->saveFlag);
    EXPECT_FALSE(system->Attach);
    EXPECT_FLOAT_EQ(system->glow, 1.0f);
    ASSERT_EQ(system->recordCount, 1);
    ParticleSystemSettings& fire = FireOf(world);
    EXPECT_EQ(fire.particles.size(), 200u);
    EXPECT_EQ(fire.textureName, "BlueFireParticles.dds");
    EXPECT_TRUE(fire.emitting);
    EXPECT_TRUE(fire.EmitConstParticles);
    EXPECT_EQ(fire.Force, glm::vec3(0, -6.2f, 0));
    auto* spiral = dynamic_cast<SpiralEmitter*>(fire.m_pParticleEmitter);
    ASSERT_NE(spiral, nullptr);
    EXPECT_EQ(spiral->origin, glm::vec3(0, -10, 0));
    EXPECT_FLOAT_EQ(fire.colors.GetColor(0.0f).a, 0.2f);
    EXPECT_FLOAT_EQ(fire.colors.GetColor(0.15f).a, 0.5f);
    EXPECT_FLOAT_EQ(fire.colors.GetColor(0.9f).a, 1.0f);
    auto* drawer = world.Find("Shrine")->Get<ParticleSysRenderable>();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->FragShader, "ParticleShaderDE.frag");
}

TEST(Shrine, AtTwentyUnitsNothingChangesCloserItBurstsForGoodAndPushesItsParticlesOutwards)
{
    EnvironmentWorld world;
    world.Load(Object("Shrine", {10, 0, 0}, "<ShrineParticlesBehavior/>"));
    Camera& camera = world.CurrentCamera();
    camera.eye = glm::vec3(10, 0, 20);   // exactly 20 away
    world.Frames(2);
    EXPECT_NE(dynamic_cast<SpiralEmitter*>(FireOf(world).m_pParticleEmitter), nullptr);

    ParticleSystemSettings& fire = FireOf(world);
    fire.particles[0].position = glm::vec3(3, 4, 0);
    fire.particles[0].velocity = glm::vec3(0, 3, 0);
    fire.particles[1].position = glm::vec3(0);
    fire.particles[1].velocity = glm::vec3(1, 3, 1);
    // Measured from the shrine at x = 10 this is 19.9, but from the world's origin it would be
    // about 22.3, so the burst also proves which point the distance is taken from.
    camera.eye = glm::vec3(10, 0, 19.9f);
    world.Frame();   // the particle manager is not stepped: only the shrine's push moves the velocities
    auto* sphere = dynamic_cast<SphereEmitter*>(fire.m_pParticleEmitter);
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->MinimumRadius, 1.0f);
    EXPECT_FLOAT_EQ(sphere->MaxLifetime, 10.0f);
    EXPECT_FLOAT_EQ(fire.MinSpeed, 10.0f);
    EXPECT_FLOAT_EQ(fire.MaxSpeed, 23.0f);
    EXPECT_EQ(fire.Force, glm::vec3(0, -1, 0));
    // The push adds the unit direction from the particles' origin, (3, 4, 0) / 5 = (0.6, 0.8, 0),
    // to the velocity (0, 3, 0), and then y alone is divided by three: 3.8 / 3. A particle at zero
    // has no direction, so there just the division shows, 3 to 1.
    EXPECT_NEAR(glm::length(fire.particles[0].velocity - glm::vec3(0.6f, 3.8f / 3.0f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(fire.particles[1].velocity - glm::vec3(1, 1, 1)), 0.0f, 1e-5f)
        << "a particle at the centre is only damped";

    camera.eye = glm::vec3(10, 0, 500);
    const glm::vec3 kept = fire.particles[0].velocity;
    world.Frames(3);
    EXPECT_NE(dynamic_cast<SphereEmitter*>(fire.m_pParticleEmitter), nullptr) << "the burst stays";
    // Equal to the last bit after three more frames: the push and the damping happen once, at the
    // moment of the burst, and leaving the shrine does not undo them.
    EXPECT_EQ(fire.particles[0].velocity, kept);
    EXPECT_FLOAT_EQ(fire.MaxSpeed, 23.0f);
}
