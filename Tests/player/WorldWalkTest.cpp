// The shipped world level is one road: a player on its ground, its walls and its level transitions walks from
// the start to the light wall's trigger along the waypoints of tools/make_world_paths.py, on the real managers
// at 1/60 s, steering only by where it looks and holding W. It never falls, never dies and reaches each waypoint.
#include "flow/ShippedWorldObjects.h"
#include "player/PlayerWorld.h"

#include "core/KeyCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
struct Waypoint
{
    const char* name;
    float x, z;
    /// A level transition stands between this waypoint and the next: walking on, the player is carried there.
    bool transition = false;
};

// The road in walking order (tools/make_world_paths.py describes the floors that carry it).
const std::vector<Waypoint> Road = {
    {"start", 150, 250},
    {"first checkpoint", 200, 250},
    {"lit floor", 150, 250},
    {"column room", 110, 250},
    {"lights-out floor", 110, 300},
    {"laser room", 150, 300},
    {"laser door", 150, 345},
    {"axe room", 150, 380},
    {"ring floor", 105, 470},
    {"between the rings", 105, 640},
    {"ring door 3", 145, 640},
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

constexpr float Arrived = 3.0f;
constexpr float WalkSpeed = 70.0f;

struct WorldWalk : ::testing::Test
{
    PlayerWorld world;
    PlayerBehavior* player = nullptr;
    float lowest = 1e9f;
    bool died = false;

    void SetUp() override
    {
        const std::string objects =
            ShippedWorldObjects({"Player", "Floor", "World01_RingWall", "World01_RingExitWall", "World01_AmberEndWall",
                                 "Level_Transition", "LevelTransitionFade"});
        ASSERT_FALSE(objects.empty());
        world.Load(objects);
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

    /// Looks level towards the point and walks a frame.
    void StepTowards(float x, float z)
    {
        Camera& camera = world.CurrentCamera();
        const glm::vec3 p = Position();
        const glm::vec3 flat(x - p.x, 0.0f, z - p.z);
        if (glm::length(flat) > 0.01f)
        {
            camera.direction = glm::normalize(flat);
            camera.target = camera.eye + camera.direction;
        }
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
        if (target.transition)
            ++i;
    }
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
