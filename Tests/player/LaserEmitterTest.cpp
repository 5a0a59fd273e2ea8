// Beams traced on the real collision manager and its ray casts, at 1/60 s steps.
#include "graphics/RenderableShoot.h"
#include "player/LaserEmitterHeartBehavior.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "player/LaserLevels.h"
#include "player/LaserReceiverStaticBehavior.h"
#include "player/PlayerWorld.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/StatueBehavior.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using namespace LaserLevels;

namespace
{
struct Segment
{
    glm::vec3 start, end;
};

// Loads a small level for each test, runs frames and compares the segments the emitter drew with
// points worked out by hand.
struct LaserEmitterTest : ::testing::Test
{
    PlayerWorld world{true};

    LaserEmitterStaticBehavior* Emitter(const std::string& name = "LaserEmitter")
    {
        return world.Find(name)->Get<LaserEmitterStaticBehavior>();
    }
    // Collects the drawn segments in pool order, which the tests take as the order along the beam.
    // Slots not in use are skipped, since the pool keeps its size when a beam gets shorter; each
    // slot in use must have an active renderable.
    static std::vector<Segment> Segments(const LaserBeamTracer& beam)
    {
        std::vector<Segment> drawn;
        for (const LaserBeamSlot& slot : beam.beamPool)
            if (slot.inUse)
            {
                auto* shoot = static_cast<RenderableShoot*>(slot.beamObject->has("RenderableShoot"));
                EXPECT_TRUE(shoot->active);
                drawn.push_back({shoot->start, shoot->end});
            }
        return drawn;
    }
};

// Allows 0.05 units, enough for positions and rotations that the level text gives in rounded form.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    EXPECT_LT(glm::distance(actual, expected), 0.05f) << what << ": (" << actual.x << ", " << actual.y << ", "
                                                      << actual.z << ")";
}
}

TEST_F(LaserEmitterTest, BeamTurnsAtTheCrystalColumnPassesTheStatueAndStopsAtTheWall)
{
    // The column and the crystal stand half a right angle turned, so each turns the beam by a right angle:
    // +x onto +z at the column, +z onto +x at the crystal.
    world.Load(EmitterXml({0, 10, 2}) + ObjectXml("ColumnC", {50, 10, 0}, TurnedHalfRight, {5, 5, 5}) +
               ObjectXml("Crystal", {42.93f, 10, 60}, TurnedHalfRight, {5, 5, 5}, "<CrystalBehavior/>") +
               ObjectXml("Statue", {100, 10, 54.93f}, Unturned, {5, 5, 5}, "<StatueBehavior/>") +
               ObjectXml("Wall", {150, 10, 54.93f}, Unturned, {5, 20, 20}));
    world.Frame();
    const std::vector<Segment> segments = Segments(Emitter()->beam);
    ASSERT_EQ(segments.size(), 4u);
    ExpectNear(segments[0].start, {0, 10, 2}, "from the emitter");
    // Turned by 45 degrees, the box of half size 5 reaches 5 * 1.414 = 7.07 from its centre, so
    // its corner is at x 42.93. The beam runs 2 units beside that corner's line and meets the
    // slanted face 2 units later, at 44.93.
    ExpectNear(segments[0].end, {44.93f, 10, 2}, "onto the column's face");
    // The same sum along z: the crystal's corner is at 60 - 7.07 = 52.93, and the beam passes 2
    // units beside it, which gives 54.93.
    ExpectNear(segments[1].end, {44.93f, 10, 54.93f}, "reflected along +z onto the crystal");
    // The statue's near face is at x 95, so the segment ends at 95 + 9 = 104, still short of the
    // far face at 105. The next segment starts from that point and must not hit the statue again.
    ExpectNear(segments[2].end, {104, 10, 54.93f}, "reflected along +x, 9 units into the statue");
    ExpectNear(segments[3].start, {104, 10, 54.93f}, "on from inside the statue");
    ExpectNear(segments[3].end, {145, 10, 54.93f}, "stopped by the wall");
    EXPECT_TRUE(world.Find("Statue")->Get<StatueBehavior>()->hitLastFrame);
}

TEST_F(LaserEmitterTest, NothingInRangeDrawsOneLongSegment)
{
    world.Load(EmitterXml({0, 10, 0}));
    world.Frame();
    const std::vector<Segment> segments = Segments(Emitter()->beam);
    ASSERT_EQ(segments.size(), 1u);
    // A beam that meets nothing is drawn at its full range of 1500 units.
    EXPECT_NEAR(glm::distance(segments[0].start, segments[0].end), 1500.0f, 0.01f);
}

TEST_F(LaserEmitterTest, FacingCrystalColumnsEndAfterTheBoundOfFiftyOneSegments)
{
    // An emitter without a box of its own, so the bouncing beam never meets it.
    world.Load("<GameObject name=\"LaserEmitter\"><Transform><Pos X=\"0\" Y=\"10\" Z=\"0\"/><Rot X=\"-0.5\" "
               "Y=\"-0.5\" Z=\"-0.5\" W=\"0.5\"/></Transform><LaserEmitterStaticBehavior/></GameObject>" +
               ObjectXml("ColumnC", {40, 10, 0}, Unturned, {5, 5, 5}) +
               ObjectXml("ColumnC", {-40, 10, 0}, Unturned, {5, 5, 5}));
    world.Frame();
    // The columns face each other across the x axis and send the beam straight back each time, so
    // only the bound on segments ends the trace.
    EXPECT_EQ(Segments(Emitter()->beam).size(), 51u);
    world.Frame();
    EXPECT_EQ(Emitter()->beam.beamPool.size(), 51u) << "the pool is reused, not grown, on the next frame";
}

TEST_F(LaserEmitterTest, AnOpenDoorCoreLetsTheBeamThrough)
{
    // The last argument turns off ResolveCollision on the core. A blocking core would end the beam
    // at x 25; instead it reaches the wall's near face at 80 - 5 = 75.
    world.Load(EmitterXml({0, 10, 0}) + ObjectXml("LDC", {30, 10, 0}, Unturned, {5, 20, 20}, "", false) +
               ObjectXml("Wall", {80, 10, 0}, Unturned, {5, 20, 20}));
    world.Frame();
    const std::vector<Segment> segments = Segments(Emitter()->beam);
    ASSERT_EQ(segments.size(), 1u);
    ExpectNear(segments[0].end, {75, 10, 0}, "through the open core onto the wall");
}

TEST_F(LaserEmitterTest, ReceiverIsLitOnTheFrameTheBeamArrivesAndUnlitAfterItLeaves)
{
    world.Load(EmitterXml({0, 10, 0}) + ReceiverXml({60, 10, 0}, 9));
    auto* receiver = world.Find("LRS")->Get<LaserReceiverStaticBehavior>();
    world.Frame();
    const std::vector<Segment> segments = Segments(Emitter()->beam);
    ASSERT_EQ(segments.size(), 1u);
    // The receiver's near face is at x 55, and the segment is drawn 3 units further so that it
    // ends inside.
    ExpectNear(segments[0].end, {58, 10, 0}, "3 units inside the receiver");
    EXPECT_TRUE(receiver->hitLastFrame) << "lit in the frame the beam reached it";
    world.Frame();
    EXPECT_TRUE(receiver->hitLastFrame);
    // The receiver has no event for a beam leaving. It goes dark because a whole frame passes
    // without a hit.
    Emitter()->on = false;
    world.Frame();
    EXPECT_FALSE(receiver->hitLastFrame) << "unlit in the first frame without the beam";
    EXPECT_TRUE(Segments(Emitter()->beam).empty());
}

TEST_F(LaserEmitterTest, SmallReceiversCatchOnlyBeamsNearTheirCentre)
{
    struct Case
    {
        float scaleZ;
        float offset;
        bool hit;
    };
    // A z scale of 5.0 accepts a hit 4 units from the centre but not one at 6, while 4.95 and 5.1
    // both accept 6. The narrower reach therefore belongs to a scale of 5 and not to all scales
    // below or above it. At scale 1 the limit lies between 9 and 11.
    const std::vector<Case> cases = {Case{5.0f, 4.0f, true},  Case{5.0f, 6.0f, false}, Case{5.1f, 6.0f, true},
                                     Case{4.95f, 6.0f, true}, Case{1.0f, 9.0f, true},  Case{1.0f, 11.0f, false}};
    std::string level;
    for (std::size_t i = 0; i < cases.size(); ++i)
        level += ReceiverXml({100.0f * i, 0, 0}, static_cast<int>(i), cases[i].scaleZ);
    world.Load(level);
    std::vector<LaserReceiverStaticBehavior*> receivers;
    // All receivers share the name LRS, so a lookup by name could not tell them apart. Id order is
    // expected to match the order in the level text, which pairs receiver i with case i.
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
        if (auto* receiver = object->Get<LaserReceiverStaticBehavior>())
            receivers.push_back(receiver);
    ASSERT_EQ(receivers.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        LaserReceiverStaticBehavior* receiver = receivers[i];
        // Called directly with no frame run, so the result is read from hitThisFrame and not from
        // hitLastFrame.
        receiver->OnBeamHit({100.0f * i + c.offset, 0, 0});
        EXPECT_EQ(receiver->hitThisFrame, c.hit) << "scale z " << c.scaleZ << ", " << c.offset << " from the centre";
    }
}

TEST_F(LaserEmitterTest, DirectionsComeFromRoundedRotationsToo)
{
    struct Case
    {
        glm::vec4 rotation;
        glm::vec3 direction;
    };
    // The expected directions carry 0.000001 and 0.999999 in place of 0 and 1. The tolerance is
    // tight enough to tell: an exact unit axis would be about 1.7e-6 away and fail.
    const float e = 0.000001f;
    // Each direction is local +y turned by the rotation: no turn gives +y, and a right angle about
    // x gives +z. Tiny stray components such as 0.0000004 must not change the choice. The
    // diagonals have components of about 0.5, so their length is about 0.707 and not 1.
    for (const Case& c : {Case{{0, 0, 0, 1}, {e, 0.999999f, e}}, Case{{1, 0, 0, 0}, {e, -0.999999f, e}},
                          Case{{0.0000004f, 0, 0, 0.9999999f}, {e, 0.999999f, e}},
                          Case{{0.707107f, 0, 0, 0.707107f}, {e, e, 0.999999f}},
                          Case{{0.707107f, 0.0000003f, 0, 0.707107f}, {e, e, 0.999999f}},
                          Case{{-0.707107f, 0, 0, 0.707107f}, {e, e, -0.999999f}},
                          Case{{-0.5f, -0.5f, 0.5f, 0.5f}, {e, e, -0.999999f}},
                          Case{{-0.5f, -0.5f, -0.5f, 0.5f}, {0.999999f, e, e}},
                          Case{{-0.5f, 0.5f, 0.5f, 0.5f}, {-0.999999f, e, e}},
                          Case{{-0.653281f, 0.270598f, 0.270598f, 0.653281f}, {-0.499998f, e, -0.499998f}},
                          Case{{0.270598f, 0.653281f, 0.653281f, -0.270598f}, {0.499998f, e, 0.499998f}}})
    {
        const glm::vec3 d = LaserBeamTracer::DirectionFor(c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w,
                                                          LaserDirections::AxesAndDiagonals);
        EXPECT_LT(glm::distance(d, c.direction), 1e-6f) << c.rotation.x << " " << c.rotation.y << " "
                                                        << c.rotation.z << " " << c.rotation.w;
    }
    // The same rotation as one of the diagonals above, now with axes only, must fall to -x at
    // nearly full length.
    EXPECT_LT(glm::distance(LaserBeamTracer::DirectionFor(-0.653281f, 0.270598f, 0.270598f, 0.653281f,
                                                          LaserDirections::AxesOnly),
                            glm::vec3(-0.999999f, e, e)),
              1e-6f)
        << "the heart emitter has no diagonals: the sign rule of -x takes the rotation";
}

TEST_F(LaserEmitterTest, HeartEmitterWaitsDarkUntilSwitchedOnAndStaticOneRunsItsLoopsWhileHeldOff)
{
    world.Load(ObjectXml("Heart", {0, 10, 0}, Unturned, {1, 1, 1}, GlowXml() + "<LaserEmitterHeartBehavior/>") +
               EmitterXml({100, 50, 0}));
    auto* heart = world.Find("Heart")->Get<LaserEmitterHeartBehavior>();
    // Switched off before the first frame, so its pool must stay empty, while its loops start
    // anyway. The heart emitter, which has not been switched on, starts neither.
    Emitter()->on = false;
    world.Frames(3);
    EXPECT_TRUE(heart->beam.beamPool.empty());
    EXPECT_FALSE(heart->beam.loopsStarted);
    EXPECT_TRUE(Emitter()->beam.loopsStarted) << "the held-off emitter still pulses";
    EXPECT_TRUE(Emitter()->beam.beamPool.empty());
    heart->on = true;
    world.Frame();
    EXPECT_TRUE(heart->beam.loopsStarted);
    ASSERT_EQ(heart->beam.SegmentsInUse(), 1);
    // Without a turn the beam goes along +y from height 10, and with nothing above it the 1500
    // unit range carries it far past 1000.
    EXPECT_GT(Segments(heart->beam)[0].end.y, 1000.0f) << "straight up";
}

TEST_F(LaserEmitterTest, HeadSpinsTwoRadiansASecondWhileOn)
{
    world.Load("<GameObject name=\"LaserEmitter\"><Transform><Rot X=\"-0.5\" Y=\"-0.5\" Z=\"-0.5\" W=\"0.5\"/>"
               "</Transform><LaserEmitterStaticBehavior/><GameObject name=\"Head\"><Transform/></GameObject>"
               "</GameObject>");
    world.Frames(30);
    const glm::quat head = world.TransformOf("Head")->rotation;
    // A quaternion's w is the cosine of half the angle, so twice its arc cosine gives the turn: 30
    // frames are 0.5 s, and at 2 radians a second that is 1 radian. The absolute value is needed
    // because q and -q are the same rotation, and the minimum keeps rounding from pushing acos out
    // of its range.
    EXPECT_NEAR(2.0f * std::acos(std::min(1.0f, std::abs(head.w))), 1.0f, 0.01f) << "half a second";
}
