// The world level's final room on the real renderer and managers at 1/60 s: the sphere's sequence from the
// start line to the ending, with the circular door and the wardrobe; pictures of the ride, the open door and
// the lit wardrobe (written to OSTREL_SHOT_DIR as PNG when it is set).
#include "graphics/PlayedWorldFixture.h"
#include "graphics/SampleScene.h"

#include "environment/HeartSphereBehavior.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "physics/PhysicsCmp.h"
#include "physics/PhysicsManager.h"
#include "puzzles/CircularDoorBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/WardroveBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "puzzles/WardroveDoorBehavior.h"

#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace
{
class FinalRoomWorld : public PlayedWorldFixture
{
protected:
    // Bodies only collide while the physics keeps them awake, and the ride lifts the player: the physics runs too.
    void SetUp() override
    {
        PlayedWorldFixture::SetUp();
        physics = std::make_unique<PhysicsManager>();
    }
    void TearDown() override
    {
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        physics->Shutdown();
        physics.reset();
        PlayedWorldFixture::TearDown();
    }
    /// Game frames at 1/60 s in the update thread's order, with physics, then the renderer.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            factory->Update(1.0f / 60.0f);
            tweens->Update(1.0f / 60.0f);
            logic->Update(1.0f / 60.0f);
            particles->Update(1.0f / 60.0f);
            physics->Update(1.0f / 60.0f);
            transforms->Update(1.0f / 60.0f);
            collision->Update(1.0f / 60.0f);
        }
        Frames(2);
    }
    std::unique_ptr<PhysicsManager> physics;

    GameObject* Find(const std::string& name) { return factory->FindGameObjectByName(name); }
    HeartSphereBehavior* Sphere() { return Find("Heart_Sphere")->Get<HeartSphereBehavior>(); }
    void PlacePlayer(const glm::vec3& position)
    {
        Find("Player")->Get<Transform>()->position = position;
        Find("Player")->Get<PhysicsCmp>()->velocity = glm::vec3(0.0f);
    }
    /// Plays until the condition holds (checked every 10 frames), at most the seconds; false if it never does.
    bool PlayUntil(const std::function<bool()>& condition, float seconds)
    {
        for (int frames = 0; frames < seconds * 60; frames += 10)
        {
            Play(10);
            if (condition())
                return true;
        }
        return false;
    }
    /// The view as a PNG in OSTREL_SHOT_DIR, when that is set; how much of it is not black.
    float Shot(const std::string& name)
    {
        const std::vector<glm::vec4> pixels = Picture();
        int lit = 0;
        std::vector<unsigned char> rgb(std::size_t(Width) * Height * 3);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                const glm::vec4& p = pixels[std::size_t(y) * Width + x];
                lit += p.r + p.g + p.b > 0.05f;
                for (int c = 0; c < 3; ++c)
                    rgb[(std::size_t(Height - 1 - y) * Width + x) * 3 + c] =
                        static_cast<unsigned char>(std::clamp(p[c], 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        if (const char* dir = std::getenv("OSTREL_SHOT_DIR"))
            stbi_write_png((std::string(dir) + "/" + name + ".png").c_str(), Width, Height, 3, rgb.data(), Width * 3);
        return float(lit) / float(Width * Height);
    }
};

GameObject* WardrobeColumn(Factory* factory, int id)
{
    for (GameObject* object : factory->LiveObjectsInIdOrder())
        if (auto* column = object->Get<WardroveColumnBehavior>(); column && column->ID == id)
            return object;
    return nullptr;
}
}

TEST_F(FinalRoomWorld, TheSphereRidesThePlayerUpAndTheFourWardrobeColumnsBringTheEnding)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    std::vector<GameObject*> room = SampleScene::Load("Assets/Levels/lvl_World01_Final.xml");
    level.insert(level.end(), room.begin(), room.end());
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    ASSERT_NE(Find("Heart_Sphere"), nullptr);
    gm->fog.sunColor = glm::vec3(0.3f);
    const float sphereStart = Find("Heart_Sphere")->Get<Transform>()->position.y;

    // Landed by the final transition, then a step past the start line.
    PlacePlayer({1360, 40, -35});
    Play(30);
    EXPECT_FALSE(Sphere()->elevatorStarted);
    PlacePlayer({1360, 40, -25});
    Play(1);
    ASSERT_TRUE(Sphere()->elevatorStarted);
    ASSERT_TRUE(PlayUntil([&] { return Sphere()->entranceDone; }, 12));
    EXPECT_NEAR(Find("Heart_Sphere")->Get<Transform>()->position.y, sphereStart - 300.0f, 11.0f);
    EXPECT_TRUE(Sphere()->bridges[7]->Get<CollisionCmp>()->ResolveCollision) << "the bridges have appeared";
    LookAt({1360, 60, -60}, {1385, 40, 135});
    Play(1);
    EXPECT_GT(Shot("final-room-bridges"), 0.05f);

    // Onto the platform: the bridges behind fade, the ride starts.
    PlacePlayer({1360, 40, 137});

    ASSERT_TRUE(PlayUntil([&] { return Sphere()->riding; }, 6));
    Play(10 * 60);
    const float rideY = Find("Heart_Sphere")->Get<Transform>()->position.y;
    EXPECT_GT(rideY, 400.0f);
    LookAt({1300, rideY + 30, 60}, {1380, rideY - 10, 135});
    Play(1);
    EXPECT_GT(Shot("final-room-ride"), 0.02f);
    ASSERT_TRUE(PlayUntil([&] { return !Sphere()->riding; }, 12));
    EXPECT_NE(Find("Lava"), nullptr);
    EXPECT_NEAR(Sphere()->bridges[0]->Get<Transform>()->position.y + Sphere()->bridgeOffset,
                HeartSphereBehavior::RideHeight, 11.0f);

    // Over the last bridges to the summit: the way back fades.
    PlacePlayer({1360, 1540, 214});
    ASSERT_TRUE(PlayUntil([&] { return Sphere()->outerBridgesHidden; }, 2));

    // The circular door's column, then a shot at the door.
    auto* door = Find("World01_CircularDoor")->Get<CircularDoorBehavior>();
    WardroveColumnBehavior* doorColumn = WardrobeColumn(factory.get(), 7)->Get<WardroveColumnBehavior>();
    doorColumn->Activate();
    ASSERT_TRUE(PlayUntil([&] { return door->state == CircularDoorState::Lit; }, 2));
    door->shot = true;   // as the player's shot at its core writes it
    Play(1);
    ASSERT_TRUE(PlayUntil([&] { return !Find("CircularDoor")->Get<CollisionCmp>()->ResolveCollision; }, 4));
    EXPECT_EQ(door->state, CircularDoorState::Open);
    LookAt({1360, 1550, 205}, {1360, 1547, 232});
    Play(1);
    EXPECT_GT(Shot("circular-door-open"), 0.05f);

    // The other three wardrobe columns: the panels light, the door sinks, the ending starts.
    for (int id : {1, 2, 3})
    {
        WardrobeColumn(factory.get(), id)->Get<WardroveColumnBehavior>()->Activate();
        Play(90);
    }
    auto* wardrobe = Find("Heart_Sphere")->Get<WardroveBehavior>();
    EXPECT_EQ(wardrobe->activationCount, 4);
    for (GameObject* panel : Find("Heart_Sphere")->Children)
        EXPECT_GT(panel->Get<RenderableSpecNormMultiTex>()->alphaText2, 0.5f) << panel->Name;
    const glm::vec3 sphereAt = Find("Heart_Sphere")->Get<Transform>()->position;
    LookAt({1360, 1560, 215}, sphereAt);
    Play(1);
    EXPECT_GT(Shot("wardrobe-lit"), 0.02f);
    ASSERT_TRUE(PlayUntil([&] { return Sphere()->shooting; }, 7));
    Play(60);
    EXPECT_FALSE(Sphere()->beamPool.empty()) << "the ending shoots its beams";
    GameObject* wardrobeDoor = Find("World01_WardrobeDoorFrame")->Get<WardroveDoorBehavior>()->door;
    ASSERT_NE(wardrobeDoor, nullptr);
    EXPECT_LT(wardrobeDoor->Get<Transform>()->position.y, 0.0f) << "the wardrobe door has sunk";
    LookAt({1360, 1570, 215}, Find("Heart_Sphere")->Get<Transform>()->position);
    Play(1);
    EXPECT_GT(Shot("heart-sphere-ending"), 0.02f);
}
