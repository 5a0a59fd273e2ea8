/*
 * Runs the player through dying, falling and riding columns in small levels built from XML
 * strings. A test typically loads a level, counts deaths through DeathEvents where it needs them,
 * starts play, then steps frames until the state it waits for appears. Sending
 * RestartPlayerPosition brings the player back to respawnPosition, which a checkpoint may have
 * moved. The wait loops have a frame limit, so a state that does not come fails an expectation
 * instead of hanging the run.
 */
#include "PlayerWorld.h"

#include "core/EventHandler.h"
#include "core/KeyCodes.h"
#include "flow/CheckpointBehavior.h"
#include "puzzles/ColumnBehavior.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace PlayerLevels;

namespace
{
// The handlers are given the addresses of the two counters, so the object has to stay where it was
// built while events are sent. The tests build it before StartPlaying, so a death in the first
// playing frame is counted too.
struct DeathEvents
{
    explicit DeathEvents(EventManager& events)
    {
        events.Register("PlayerDied", new EventHandlerType<EventCounter>(&died, &EventCounter::OnEvent));
        events.Register("PlayerDiedFast", new EventHandlerType<EventCounter>(&diedFast, &EventCounter::OnEvent));
    }
    EventCounter died;
    EventCounter diedFast;
};

// With this object in the level a dead player stays dead long enough for a test to look at it;
// without it the restart comes one frame after the death.
const std::string DieFadeObject = "<GameObject name=\"DieFade\"><DieFade/></GameObject>\n";

// The Transform holds the centre of the box, whose half height is 5, so a player resting on the
// floor has its position at 5 and its feet at 0.
float FeetOf(PlayerWorld& world) { return world.TransformOf("Player")->position.y - 5.0f; }
}

TEST(PlayerDeath, WalkingIntoLavaKillsOnceAndTheRestartReturnsToTheStart)
{
    PlayerWorld world;
    // The lava spans x = 30 to 50 and does not resolve collisions, so the player can walk into it
    // along the first view, which looks along +x. With a half width of 2 it touches at about x =
    // 28.
    world.Load(Floor() + Box("Lava", 40, 0, 0, 10, 1, 50, "", false) + Player(0, 5, 0) + DieFadeObject);
    DeathEvents deaths(*world.events);
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_TRUE(world.SettleOnGround());
    const glm::vec3 start = world.TransformOf("Player")->position;

    world.Key(DIK_W, true);
    int frames = 0;
    while (player->state != PlayerBehavior::Dead && frames++ < 180)
        world.Frame();
    ASSERT_EQ(player->state, PlayerBehavior::Dead);
    EXPECT_EQ(deaths.died.calls, 1);
    world.Frames(30);
    EXPECT_EQ(deaths.died.calls, 1) << "no second death while dead";
    EXPECT_GT(player->forwardSpeed, 0.0f) << "a dead player keeps walking until the restart";

    world.Key(DIK_W, false);
    world.events->Send("RestartPlayerPosition");
    world.Frame();
    EXPECT_EQ(player->state, PlayerBehavior::Playing);
    EXPECT_EQ(player->forwardSpeed, 0.0f);
    EXPECT_NEAR(glm::length(world.TransformOf("Player")->position - start), 0.0f, 0.5f);
    const Camera& camera = world.CurrentCamera();
    EXPECT_NEAR(camera.direction.z, 1.0f, 1e-3f) << "a restart before any checkpoint looks along +z";
    EXPECT_EQ(camera.accumulatedPitch, 0.0f);
}

TEST(PlayerDeath, ACeilingComingDownCrushesThePlayerOnceAndLavaInTheSameFrameWins)
{
    for (bool alsoLava : {false, true})
    {
        SCOPED_TRACE(alsoLava ? "on lava too" : "crushed only");
        PlayerWorld world;
        // The player stands on the floor (or on a lava sheet lying on it) under a column that comes down.
        const std::string lava = alsoLava ? Box("Lava", 0, 0.5f, 0, 3, 0.5f, 3, "", false) : "";
        // The column's underside starts at 16 - 5 = 11 and the player's head is at 10, so lowering
        // the column by 0.25 a frame closes the gap in four frames.
        world.Load(Floor() + lava + Box("ColumnS", 0, 16, 0, 5, 5, 5) + Player(0, 5, 0) + DieFadeObject);
        DeathEvents deaths(*world.events);
        PlayerBehavior* player = world.StartPlaying();
        for (int i = 0; i < 20; ++i)
            world.Frame();
        if (!alsoLava)
            ASSERT_EQ(player->state, PlayerBehavior::Playing);
        Transform* column = world.TransformOf("ColumnS");
        int frames = 0;
        // Either event ends the loop, so the column stops at the first death. The counts below
        // tell which kind it was: PlayerDiedFast for crushing, PlayerDied for lava.
        while (deaths.died.calls + deaths.diedFast.calls == 0 && frames++ < 120)
        {
            column->position.y -= 0.25f;
            world.Frame();
        }
        EXPECT_EQ(player->state, PlayerBehavior::Dead);
        EXPECT_EQ(deaths.diedFast.calls, alsoLava ? 0 : 1);
        EXPECT_EQ(deaths.died.calls, alsoLava ? 1 : 0);
        world.Frames(10);
        if (alsoLava)
            EXPECT_EQ(deaths.died.calls + deaths.diedFast.calls, 1);
    }
}

TEST(PlayerDeath, StandingOnARisingColumnRidesItAndWalkingOffFalls)
{
    PlayerWorld world;
    world.Load(Floor() + Box("ColumnS", 0, -10, 0, 6, 10, 6) + Player(0, 5, 0));
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_TRUE(world.SettleOnGround());
    Transform* column = world.TransformOf("ColumnS");
    for (int i = 0; i < 120; ++i)
    {
        column->position.y += 0.25f;   // 15 units a second
        world.Frame();
        if (i > 5)
        {
            ASSERT_NEAR(FeetOf(world), column->position.y + 10.0f, 1.0f) << "frame " << i;
            ASSERT_TRUE(player->grounded) << "frame " << i;
        }
    }
    // -10 + 120 * 0.25 = 20, which puts the column's top at 30. The drop beside it takes sqrt(2 *
    // 30 / 200) = 0.55 s, about 33 frames.
    EXPECT_NEAR(column->position.y, 20.0f, 1e-3f);
    EXPECT_FALSE(player->inAir);
    // Off the edge the player falls back to the floor and lands.
    world.Key(DIK_D, true);
    int frames = 0;
    while (!player->inAir && frames++ < 120)
        world.Frame();
    ASSERT_TRUE(player->inAir);
    world.Key(DIK_D, false);
    frames = 0;
    while (player->inAir && frames++ < 240)
        world.Frame();
    EXPECT_FALSE(player->inAir);
    EXPECT_NEAR(FeetOf(world), 0.0f, 0.5f);
    // airFrames still holds the length of the fall on the landing frame, so it can be read there;
    // the reset comes one frame later.
    EXPECT_GT(player->airFrames, 5u) << "a long fall counts its air frames up to the landing";
    world.Frame();
    EXPECT_EQ(player->airFrames, 0u) << "and starts counting afresh on the frame after";
}

TEST(PlayerDeath, FallingFromAHeightLandsOnTheFloor)
{
    PlayerWorld world;
    world.Load(Floor() + Player(0, 60, 0));
    PlayerBehavior* player = world.StartPlaying();
    world.Frames(3);
    EXPECT_TRUE(player->inAir);
    EXPECT_EQ(player->jumpState, 2);
    // The count starts after the three frames above, so a fall of 44.5 frames leaves about 42
    // here, inside the 41 to 49 that is accepted.
    int frames = 0;
    while (player->inAir && frames++ < 240)
        world.Frame();
    EXPECT_FALSE(player->inAir);
    EXPECT_EQ(player->jumpState, 0);
    // About sqrt(2 * 55 / 200) = 0.74 s of free fall.
    EXPECT_NEAR(frames, 45, 4);
    world.Frames(30);
    EXPECT_NEAR(FeetOf(world), 0.0f, 0.5f) << "the ground force holds the player on the floor";
}

TEST(PlayerDeath, ARestartDuringTheLoadingScreenWaitsForTheLoadingToFinish)
{
    PlayerWorld world;
    world.Load(Floor() + Player(0, 5, 0));
    PlayerBehavior* player = world.Player();
    EXPECT_EQ(player->state, PlayerBehavior::Loading);
    world.Frames(5);
    // The logic runs alone here, since a physics step after it would add gravity before the
    // velocity could be read.
    world.objects.logic->Update(PlayerWorld::Dt);
    EXPECT_EQ(world.BodyOf("Player")->velocity, glm::vec3(0.0f)) << "the velocity is held at rest every frame";
    EXPECT_NEAR(world.TransformOf("Player")->position.y, 5.0f, 0.5f) << "the player stands still while loading";

    // A respawn point 20 units away makes the restart visible in x. While loading, the request is
    // kept in restartPending and carried out in the first frame after LoadingFinished.
    player->respawnPosition = glm::vec3(20.0f, 5.0f, 0.0f);
    world.events->Send("RestartPlayerPosition");
    world.Frames(3);
    EXPECT_TRUE(player->restartPending);
    EXPECT_LT(world.TransformOf("Player")->position.x, 1.0f);
    world.events->Send("LoadingFinished");
    world.Frame();
    EXPECT_FALSE(player->restartPending);
    EXPECT_NEAR(world.TransformOf("Player")->position.x, 20.0f, 0.01f);
    world.events->Send("ShowLoadingScreen");
    EXPECT_EQ(player->state, PlayerBehavior::Loading);
}

TEST(PlayerDeath, TouchingACheckpointMovesTheRespawnPointAndFacing)
{
    PlayerWorld world;
    // A checkpoint under a parent at x = 30, turned a quarter about -z so that it faces +x.
    world.Load(Floor() + Player(0, 5, 0) +
               "<GameObject name=\"Checkpoints\"><Transform><Pos X=\"30\" Y=\"0\" Z=\"0\"/></Transform>"
               "<GameObject name=\"Checkpoint\"><Transform><Pos X=\"5\" Y=\"5\" Z=\"0\"/>"
               "<Rot X=\"0\" Y=\"0\" Z=\"-0.7071\" W=\"0.7071\"/></Transform><CheckpointBehavior>"
               "<SaveGame bool=\"0\"/></CheckpointBehavior><CollisionCmp><ResolveCollision bool=\"0\"/><OBB>"
               "<LocalSca X=\"3\" Y=\"5\" Z=\"10\"/></OBB></CollisionCmp></GameObject></GameObject>\n" +
               Box("Lava", 60, 0, 0, 5, 1, 50, "", false) + DieFadeObject);
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_TRUE(world.SettleOnGround());
    world.Key(DIK_W, true);
    int frames = 0;
    // The checkpoint box begins at x = 35 - 3 = 32 and the lava at 55, so walking along +x crosses
    // the checkpoint first. It does not resolve collisions and so does not block the way.
    while (player->state != PlayerBehavior::Dead && frames++ < 240)
        world.Frame();
    ASSERT_EQ(player->state, PlayerBehavior::Dead);
    // The respawn point is the checkpoint's world position, 30 from the parent plus 5 of its own.
    // Its rotation takes the local +y axis to +x, the facing expected below.
    EXPECT_NEAR(player->respawnPosition.x, 35.0f, 1e-4f);
    EXPECT_NEAR(player->respawnPosition.y, 5.0f, 1e-4f);
    EXPECT_EQ(player->respawnDirection, glm::vec3(1.0f, 0.0f, 0.0f));

    world.Key(DIK_W, false);
    world.events->Send("RestartPlayerPosition");
    world.Frame();
    EXPECT_NEAR(world.TransformOf("Player")->position.x, 35.0f, 0.5f);
    EXPECT_NEAR(world.CurrentCamera().direction.x, 1.0f, 1e-3f);
}

TEST(PlayerDeath, WithoutADeathFadeTheDeadPlayerRestartsOnTheNextFrame)
{
    PlayerWorld world;
    world.Load(Floor() + Box("Lava", 0, 0, 0, 10, 1, 10, "", false) + Player(0, 5, 0));
    DeathEvents deaths(*world.events);
    PlayerBehavior* player = world.StartPlaying();
    // The player overlaps the lava from the start and dies in the first playing frame. The lava
    // ends at x = 10, so a respawn at 50 does not put the player back into it.
    player->respawnPosition = glm::vec3(50.0f, 5.0f, 0.0f);
    world.Frame();
    EXPECT_EQ(deaths.died.calls, 1);
    EXPECT_EQ(player->state, PlayerBehavior::Dead);
    world.Frame();
    EXPECT_EQ(player->state, PlayerBehavior::Playing);
    EXPECT_NEAR(world.TransformOf("Player")->position.x, 50.0f, 0.01f);
}

TEST(PlayerDeath, AShotColumnLiftsThePlayerStandingOnItAndALoweringOneCarriesItDown)
{
    PlayerWorld world;
    world.Load(Floor() +
               "<GameObject name=\"ColumnS\"><Transform><Pos X=\"0\" Y=\"0\" Z=\"0\"/><Sca X=\"5\" Y=\"1\" Z=\"5\"/>"
               "</Transform><ColumnBehavior><columnState int=\"0\"/></ColumnBehavior><CollisionCmp>"
               "<ResolveCollision bool=\"1\"/><OBB><LocalSca X=\"1\" Y=\"1\" Z=\"1\"/></OBB></CollisionCmp>"
               "</GameObject>\n" +
               Player(0, 7, 0));
    PlayerBehavior* player = world.StartPlaying();
    ASSERT_TRUE(world.SettleOnGround());
    auto* column = world.Find("ColumnS")->Get<ColumnBehavior>();
    ASSERT_NE(column, nullptr);
    const float start = FeetOf(world);

    column->Grow(0.0f);
    float highest = start;
    // The first five frames run whatever growing says, which gives the column time to begin; 300
    // frames bound the wait.
    for (int i = 0; i < 300 && (column->growing || i < 5); ++i)
    {
        world.Frame();
        highest = std::max(highest, FeetOf(world));
        ASSERT_FALSE(player->inAir && i > 2 && column->growing) << "carried, not thrown, at frame " << i;
    }
    world.Frames(10);
    EXPECT_GT(FeetOf(world), start + 10.0f) << "the player rose with the column";
    EXPECT_TRUE(player->grounded);

    column->Shrink(0.0f);
    bool sank = false;
    for (int i = 0; i < 300 && (column->shrinking || i < 5); ++i)
    {
        // The frame is split so that the velocity written by the game logic is read before physics
        // and collision can change it.
        world.FrameToGameLogic();
        if (player->sinking && !player->resetAirFrames)   // the landing frame pushes nothing
        {
            sank = true;
            EXPECT_EQ(world.BodyOf("Player")->velocity.y, -100.0f);
        }
        world.FrameFromPhysics();
    }
    EXPECT_TRUE(sank) << "standing on a lowering column moves the player down with it";
    world.Frames(30);
    EXPECT_NEAR(FeetOf(world), start, 1.0f);
    EXPECT_EQ(player->state, PlayerBehavior::Playing);
}
