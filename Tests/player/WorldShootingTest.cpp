/*
 * Plays the shipped world level's hand, crosshair and first column on a ShootingWorld to follow
 * one shot from aim to effect. Both tests get their objects as XML text copied out of the level
 * file, so they run on the level's real data. The first aims, clicks and waits for the column to
 * rise; the second steps a ParticleSystemManager beside the world and measures where the hand's
 * sparks are born and when they stop.
 */
#include "ShootingWorld.h"

#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "particles/ParticleSystemManager.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <set>
#include <string>

namespace
{
/// The shipped world level's player, floors, hand, crosshair and its first column, pictures and all.
std::string ShootingObjectsOfTheWorldLevel()
{
    tinyxml2::XMLDocument document;
    const std::string path = std::string(OSTREL_GAME_DIR) + "/Assets/Levels/lvl_World01.xml";
    // An unreadable level gives an empty text, which the first test catches when it looks for a
    // part name in it.
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return "";
    const std::set<std::string> names = {"Player", "Floor", "Palma", "CrosshairC", "CrosshairTL",
                                         "CrosshairTR", "CrosshairBL", "CrosshairBR"};
    std::string text;
    bool columnTaken = false;
    for (auto* object = document.RootElement()->FirstChildElement("GameObject"); object;
         object = object->NextSiblingElement("GameObject"))
    {
        const char* name = object->Attribute("name");
        // The first ColumnS in document order is taken and later ones are skipped, while the names
        // in the set are kept as often as they occur, as with several Floor objects.
        const bool firstColumn = name && std::string(name) == "ColumnS" && !columnTaken;
        if (!name || (!names.count(name) && !firstColumn))
            continue;
        columnTaken = columnTaken || firstColumn;
        // Each object gets a new printer, because an XMLPrinter gathers what it prints and a
        // shared one would repeat the earlier objects.
        tinyxml2::XMLPrinter printer;
        object->Accept(&printer);
        text += printer.CStr();
    }
    return text;
}
}

TEST(WorldShooting, TheLevelsHandAndCrosshairWorkAndALeftClickRaisesItsColumn)
{
    ShootingWorld world;
    const std::string objects = ShootingObjectsOfTheWorldLevel();
    // The literal is split because a hex escape swallows the hex digits after it: e, c and a would
    // otherwise join F1.
    ASSERT_NE(objects.find("Mu\xF1" "eca"), std::string::npos) << "the part names keep their Latin-1 byte";
    world.StartLevel(objects);
    HandBehavior* hand = world.Hand();
    ASSERT_NE(hand, nullptr);
    for (int i = 0; i < HandBehavior::PartCount; ++i)
        EXPECT_NE(hand->partRenderables[i], nullptr) << HandBehavior::PartNames()[i];
    const glm::vec3 palm = world.TransformOf("Palma")->position, eye = world.CurrentCamera().eye;
    const glm::vec3 toHand = palm - eye;
    EXPECT_GT(glm::dot(toHand, glm::normalize(world.CurrentCamera().direction)), 1.0f) << "in front of the eye";
    EXPECT_LT(glm::length(toHand), 3.0f);

    ColumnBehavior* column = world.ColumnNamed("ColumnS");
    ASSERT_EQ(column->columnState, 0);
    world.Aim(world.TransformOf("ColumnS")->position + glm::vec3(0.0f, 1.0f, 0.0f));
    world.Frames(ShootingWorld::FramesFor(0.16f));
    EXPECT_TRUE(world.player->shooting.onTarget);
    EXPECT_NEAR(world.Hud(0)->alpha, 1.0f, 1e-4f);

    world.Click(0);
    EXPECT_TRUE(column->growing);
    EXPECT_EQ(world.player->shooting.shotBeams.size(), 1u);
    world.Frames(120);
    EXPECT_EQ(column->columnState, 1) << "raised";
}

namespace
{
/// How far the point lies from the segment a..b.
float DistanceToSegment(const glm::vec3& point, const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 along = b - a;
    // Projects the point on the line and clamps to the ends: with a = (0,0,0), b = (10,0,0) and
    // the point (12,0,0), t is 1.2, cut to 1, so the distance is 2. The ends must differ, since
    // the division is by the squared length.
    const float t = glm::clamp(glm::dot(point - a, along) / glm::dot(along, along), 0.0f, 1.0f);
    return glm::length(point - (a + t * along));
}
}

TEST(WorldShooting, TheLevelsHandSendsItsSparksAlongARisingShotAndTheyDieOut)
{
    ShootingWorld world;
    ParticleSystemManager particles; // after the world: it registers its creators with the world's factory
    // This overload throws on failure, so the relative Assets folder must exist by now and hold no
    // Particles entry.
    for (const char* folder : {"Particles"})
        std::filesystem::create_directory_symlink(std::filesystem::path(OSTREL_GAME_DIR) / "Assets" / folder,
                                                  std::filesystem::path("Assets") / folder);
    world.StartLevel(ShootingObjectsOfTheWorldLevel());
    auto* sparks = world.Find("Palma")->Get<ParticleSystem>();
    ASSERT_NE(sparks, nullptr) << "the hand carries the particles the shot points";
    ASSERT_NE(world.Find("Palma")->Get<ParticleSysRenderable>(), nullptr) << "and draws them";
    ASSERT_EQ(world.player->shooting.palmParticles, sparks);
    ASSERT_EQ(sparks->recordCount, 1);
    const ParticleSystemSettings& line = sparks->EachParticleSystem[0];
    ASSERT_EQ(line.emitterKind, ParticleSystemSettings::Line);
    EXPECT_FALSE(line.NeedToApplyObjTrans) << "the points are in the world";
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i)
        {
            world.Frame();
            particles.Update(PlayerWorld::Dt);
        }
    };
    auto living = [&] {
        std::vector<glm::vec3> positions;
        for (const Particle& particle : line.particles)
            if (particle.alive)
                positions.push_back(particle.position);
        return positions;
    };
    world.Aim(world.TransformOf("ColumnS")->position + glm::vec3(0.0f, 1.0f, 0.0f));
    play(30);
    EXPECT_TRUE(living().empty()) << "no sparks before a shot";

    world.Click(0);
    // Click has already run the shot through the world, so the particle manager gets its own
    // update here before play steps both together again.
    particles.Update(PlayerWorld::Dt);
    play(1);
    const glm::vec3 hand = world.TransformOf("Palma")->position, end = world.player->shooting.shotEnd;
    // Sparks are expected on at most 10 units of the shot: one 25 units long is measured to the
    // point 10 units from the hand, one of 6 units to its end.
    const glm::vec3 target = glm::length(end - hand) <= 10.0f ? end : hand + 10.0f * glm::normalize(end - hand);
    const std::vector<glm::vec3> burst = living();
    ASSERT_GT(burst.size(), line.particles.size() / 2) << "the shot starts the burst";
    float farthest = 0.0f;
    for (const glm::vec3& position : burst)
    {
        EXPECT_LT(DistanceToSegment(position, hand, target), 0.5f) << "born on the shot's first 10 units";
        farthest = std::max(farthest, glm::length(position - hand));
    }
    EXPECT_GT(farthest, 0.6f * glm::length(target - hand)) << "spread along the shot";
    play(1);
    // Emission ends before the sparks do: those already born live on and are given 60 more frames
    // to die.
    EXPECT_FALSE(line.emitting) << "stopped again after the shot's frame";

    play(60);
    EXPECT_TRUE(living().empty()) << "the burst dies out";
}
