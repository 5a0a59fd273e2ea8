// The shipped world level is one road: a player among its ground, walls, level transitions and the rooms' solid
// pieces walks from the start to the light wall's trigger along the waypoints of tools/make_world_paths.py, on
// the real managers at 1/60 s, steering only by where it looks and holding W, and shooting the laser door, ring
// puzzle 3 and its door open on the way. It never falls, never dies and reaches each waypoint.
#include "environment/EnvironmentWorld.h"
#include "flow/ShippedWorldObjects.h"
#include "support/WorldLevelObjects.h"

#include "core/KeyCodes.h"
#include "player/LaserDoorBehavior.h"
#include "puzzles/PuzzleColumnsBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
/// What the player does on arriving at a waypoint before walking on.
enum class Act
{
    Walk,
    OpenLaserDoor,   // shoots the laser door's core, which the lit receiver has unlocked, and waits till it is open
    SolveRing3,      // shoots ring puzzle 3's columns into its pattern, then shoots ring door 3 open
};

struct Waypoint
{
    const char* name;
    float x, z;
    /// A level transition stands between this waypoint and the next: walking on, the player is carried there.
    bool transition = false;
    Act act = Act::Walk;
};

// The road in walking order (tools/make_world_paths.py describes the floors that carry it, and
// Tests/route/PuzzleWing.route plays its middle on the real game). Between the laser door and the ring floor
// it keeps to the axe room's lane (x 141 to 159), which no column's box reaches.
const std::vector<Waypoint> Road = {
    {"start", 150, 250},
    {"first checkpoint", 200, 250},
    {"lit floor", 150, 250},
    {"west of the statue", 144, 312},
    {"in front of the laser door", 150, 335, false, Act::OpenLaserDoor},
    {"through the laser door", 150, 360},
    {"the axe room's lane", 150, 390},
    {"the lane's middle", 150, 420},
    {"past the axe room's last row", 150, 452},
    {"ring floor", 105, 470},
    {"between the rings", 105, 600},
    {"past ring 3", 105, 640},
    {"in front of ring door 3", 145, 640, false, Act::SolveRing3},
    {"behind ring door 3", 145, 670},
    {"the first transition", 145, 742, true},
    {"amber area", 600, 250},
    {"past the amber pillar", 632, 257},
    {"amber gate", 752, 250, true},
    {"set pieces' south floor", -800, -530},
    {"tower trigger", -860, -420},
    {"bridge's south end", -800, -290},
    {"bridge trigger", -800, -38},
    {"telescope trigger", -720, 60},
    {"past the telescope", -688, 130},
    {"shrine", -688, 260},
    {"north floor's exit", -688, 480},
    {"path east", -400, 480},
    {"cinematic trigger", -400, 645},
    {"lamps", -400, 930},
    {"light wall trigger", -400, 1130},
};

// Ring puzzle 3's columns (ring index, shots) and each one's middle, the farthest first, so that no bar pushed
// into the field stands in the line of sight of a later shot: the sides' columns lie at z 630 (side 0), x 170
// (side 1), z 580 (side 2) and x 120 (side 3), their boxes 10 high, the eye 5 above them.
struct RingShot
{
    int index;
    int shots;
    glm::vec3 at;
};
const RingShot Ring3Solution[] = {
    {10, 1, {165, 234.5f, 580}}, {12, 2, {145, 234.5f, 580}}, {16, 1, {120, 234.5f, 595}},
    {7, 1, {170, 234.5f, 605}},  {18, 1, {120, 234.5f, 615}}, {4, 1, {165, 234.5f, 630}},
    {2, 2, {145, 234.5f, 630}},
};

constexpr float Arrived = 3.0f;
constexpr float WalkSpeed = 70.0f;

/// The objects of the shipped world a player meets on the road: its ground, walls and transitions, and every
/// room's solid pieces (columns, doors, the laser room's emitter, crystals, statue and receiver), so a door not
/// opened or a column in the way stops the walk.
bool OnTheRoad(const std::string& name)
{
    static const std::set<std::string> names = {
        "Player", "Floor", "World01_RingWall", "World01_RingExitWall", "World01_AmberEndWall", "Level_Transition",
        "LevelTransitionFade", "Statue", "LRS", "ColumnC", "ColumnS", "ColumnJP", "ColumnAS", "ColumnAG",
        "World01_ColumnTrigger"};
    return names.count(name) || StartsWith(name, "World01_Laser") || StartsWith(name, "World01_Ring") ||
           StartsWith(name, "World01_AxeRoom") || StartsWith(name, "World01_LightsOut");
}

struct WorldWalk : ::testing::Test
{
    EnvironmentWorld world;
    PlayerBehavior* player = nullptr;
    float lowest = 1e9f;
    bool died = false;

    void SetUp() override
    {
        const std::string objects = WorldLevelObjects(OnTheRoad);
        ASSERT_FALSE(objects.empty());
        world.Load(objects);
        // Hundreds of columns take the factory more than the load's two passes to initialise.
        while (world.objects.factory->HasPendingObjects())
            world.objects.factory->Update(0.0f);
        player = world.StartPlaying();
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(world.SettleOnGround());
    }

    glm::vec3 Position() { return world.TransformOf("Player")->position; }
    float FlatDistanceTo(float x, float z)
    {
        const glm::vec3 p = Position();
        return std::hypot(p.x - x, p.z - z);
    }

    void Look(const glm::vec3& direction)
    {
        Camera& camera = world.CurrentCamera();
        camera.direction = glm::normalize(direction);
        camera.target = camera.eye + camera.direction;
    }

    /// Looks level towards the point and walks a frame.
    void StepTowards(float x, float z)
    {
        const glm::vec3 p = Position();
        const glm::vec3 flat(x - p.x, 0.0f, z - p.z);
        if (glm::length(flat) > 0.01f)
            Look(flat);
        world.Key(DIK_W, true);
        world.Frame();
        lowest = std::min(lowest, Position().y);
        died = died || player->state == PlayerBehavior::Dead;
    }

    /// Walks towards (x, z) until the player stands within reach of (x, z), or the frames run out.
    bool WalkTo(float x, float z, float stopX, float stopZ, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (FlatDistanceTo(stopX, stopZ) < Arrived && player->state == PlayerBehavior::Playing)
                return true;
            StepTowards(x, z);
        }
        return false;
    }

    /// Stands still, looks at the point and clicks, as a player shoots: the first shootable thing on the line
    /// of sight takes the shot. Then waits the frames for what the shot started.
    void ShootAt(const glm::vec3& point, int framesAfter)
    {
        world.Key(DIK_W, false);
        world.Frames(30);
        Look(point - world.CurrentCamera().eye);
        world.snapshot.SetMouseButton(0, true);
        world.Frame();
        world.snapshot.SetMouseButton(0, false);
        world.Frames(framesAfter);
    }

    LaserDoorBehavior* Door(const std::string& name) { return world.Find(name)->Get<LaserDoorBehavior>(); }

    void OpenLaserDoor()
    {
        LaserDoorBehavior* door = Door("World01_LaserDoor");
        ASSERT_EQ(door->state, LaserDoorBehavior::Unlocked) << "the beam over the crystals lights the receiver";
        ShootAt({150, 240, 351}, 5 * 60);
        ASSERT_EQ(door->state, LaserDoorBehavior::Open) << "the shot between the pillars reaches the door";
    }

    void SolveRing3()
    {
        auto* ring = world.Find("World01_RingPuzzle3")->Get<PuzzleColumnsBehavior>();
        for (const RingShot& shot : Ring3Solution)
            for (int k = 0; k < shot.shots; ++k)
            {
                ShootAt(shot.at, 60);
                ASSERT_EQ(ring->ringColumns.at(shot.index).puzzleSpecial->step, k + 1) << "ring index " << shot.index << ", shot " << k + 1;
            }
        LaserDoorBehavior* door = Door("World01_RingDoor3");
        ASSERT_EQ(door->state, LaserDoorBehavior::Unlocked) << "the solved ring unlocks its door";
        ShootAt({145, 240, 650}, 5 * 60);
        ASSERT_EQ(door->state, LaserDoorBehavior::Open);
    }
};
}

TEST_F(WorldWalk, FromTheStartToTheLightWallEveryWaypointIsReachedOnFootAndThroughTheTransitions)
{
    ASSERT_LT(FlatDistanceTo(Road.front().x, Road.front().z), Arrived) << "the player starts at the road's start";
    for (size_t i = 1; i < Road.size(); ++i)
    {
        const Waypoint& previous = Road[i - 1];
        const Waypoint& target = Road[i];
        const float distance = std::hypot(target.x - previous.x, target.z - previous.z);
        int frames = static_cast<int>(2.0f * 60.0f * distance / WalkSpeed) + 120;
        // Into a transition the player walks on until it stands where the transition puts it (a cooldown left
        // by the transition before may keep it waiting in the volume).
        const Waypoint& stop = target.transition ? Road.at(i + 1) : target;
        if (target.transition)
            frames += 20 * 60;
        const bool reached = WalkTo(target.x, target.z, stop.x, stop.z, frames);
        const glm::vec3 p = Position();
        ASSERT_TRUE(reached) << "did not reach " << stop.name << " from " << previous.name << "; stands at (" << p.x
                             << ", " << p.y << ", " << p.z << ")";
        ASSERT_FALSE(died) << "died on the way to " << stop.name;
        ASSERT_GT(lowest, 225.0f) << "fell on the way to " << stop.name;
        if (target.act == Act::OpenLaserDoor)
        {
            ASSERT_NO_FATAL_FAILURE(OpenLaserDoor());
        }
        else if (target.act == Act::SolveRing3)
        {
            ASSERT_NO_FATAL_FAILURE(SolveRing3());
        }
        if (target.transition)
            ++i;
    }
    world.Key(DIK_W, false);
}

TEST_F(WorldWalk, ADoorLeftShutStopsTheWalk)
{
    for (size_t i = 1; i < Road.size() && Road[i - 1].act != Act::OpenLaserDoor; ++i)
        ASSERT_TRUE(WalkTo(Road[i].x, Road[i].z, Road[i].x, Road[i].z, 20 * 60)) << Road[i].name;
    const Waypoint& beyond = Road[std::find_if(Road.begin(), Road.end(), [](const Waypoint& w) {
                                      return w.act == Act::OpenLaserDoor;
                                  }) - Road.begin() + 1];
    EXPECT_FALSE(WalkTo(beyond.x, beyond.z, beyond.x, beyond.z, 10 * 60)) << "walked through the shut laser door";
    EXPECT_LT(Position().z, 352.0f);
    world.Key(DIK_W, false);
}

TEST(WorldWalkBridge, TheGroundUnderEachPlankFallsWithItWhenThePlayerWalksOffTheBridgesNorthEnd)
{
    PlayerWorld world;
    world.Load(ShippedWorldObjects({"Player", "Floor", "World01_BridgeTrigger"}));
    std::vector<GameObject*> planks;
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
        if (object->Name == "Floor" && object->has("FallingObjectBehavior"))
            planks.push_back(object);
    ASSERT_EQ(planks.size(), 10u) << "one under each plank";
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_NE(player, nullptr);
    const glm::vec3 north(-800, 235, -38);
    world.TransformOf("Player")->position = north;
    world.BodyOf("Player")->position = north;
    world.Frames(10 * 60);
    int left = 0;
    for (GameObject* object : world.objects.factory->LiveObjectsInIdOrder())
        left += object->Name == "Floor" && object->has("FallingObjectBehavior") != nullptr;
    EXPECT_EQ(left, 0) << "the road behind the player is gone with the bridge";
}
