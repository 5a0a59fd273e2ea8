/*
 * Checks the shipped particle data rather than hand-made records. One test loads each file in the
 * particle folder and looks for the textures and shaders it needs; the other reads a sample level
 * through the factory, runs its systems for two seconds and inspects the meshes. Both hold an
 * InGameFolder for their whole length, because the asset paths are relative to the working
 * directory.
 */
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "objects/XMLSerializer.h"
#include "particles/ParticleMesh.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "particles/ParticleSystemManager.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "support/ObjectWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Runs in Game/, as the game does, so the data folders resolve.
struct InGameFolder
{
    // Saved by the member initialiser, which runs before the constructor body changes the folder.
    // The working directory belongs to the whole process, so the destructor restores it even when
    // an ASSERT leaves the test early.
    fs::path previous = fs::current_path();
    InGameFolder() { fs::current_path(OSTREL_GAME_DIR); }
    ~InGameFolder() { fs::current_path(previous); }
};
}

TEST(ParticleSamples, EveryParticleFileLoadsWithItsTexturesAndShaders)
{
    InGameFolder inGame;
    std::vector<std::string> captions;
    // Collects message boxes so that a complaint raised while loading fails the test at the end.
    SetMessageBoxHook([&](const std::string& caption, const std::string&) { captions.push_back(caption); });
    int files = 0;
    for (const auto& entry : fs::directory_iterator("Assets/Particles"))
    {
        SCOPED_TRACE(entry.path().string());
        ParticleSystem system;
        XMLSerializer reader(entry.path().string());
        ParticleSystem::LoadParticleFile(system, reader);
        EXPECT_GT(system.recordCount, 0);
        for (const ParticleSystemSettings& record : system.EachParticleSystem)
        {
            EXPECT_NE(record.m_pParticleEmitter, nullptr);
            EXPECT_GT(record.NumberOfParticles, 0);
            // Dust and the hand's shot sparks, switched on when their moment comes, start off; every other
            // effect plays.
            const fs::path file = entry.path().filename();
            EXPECT_EQ(record.emitting, file != "BridgeDust.xml" && file != "HandShotSparks.xml");
            EXPECT_TRUE(fs::exists("Assets/Textures/" + record.textureName)) << record.textureName;
            EXPECT_FALSE(record.colors.keys.empty());
        }
        system.Terminate();
        ++files;
    }
    // The hook refers to the local captions, so it must be removed before they go out of scope.
    // The loop uses EXPECT, not ASSERT, so a failed check still reaches this line.
    SetMessageBoxHook(nullptr);
    // Without a lower bound an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(files, 4);
    EXPECT_TRUE(captions.empty());
    EXPECT_TRUE(fs::exists("Assets/Shaders/ParticleShaderD.vert"));
    EXPECT_TRUE(fs::exists("Assets/Shaders/ParticleShaderDE.frag"));
}

TEST(ParticleSamples, TheSampleLevelPlaysForTwoSeconds)
{
    InGameFolder inGame;
    // A fixed seed makes the emitted particles repeat from run to run.
    Random::Seed(1);
    ObjectWorld world;
    ParticleSystemManager manager;
    {
        XMLSerializer reader(NativePath(".\\Assets\\Levels\\ParticlesSample.xml"));
        ASSERT_FALSE(reader.HasError());
        world.factory->ReadGameObjects(reader, -1, nullptr);
    }
    // The factory initialises the objects at its update, the renderable before the system (name order).
    world.Frame();
    std::vector<GameObject*> objects = world.factory->LiveObjectsInIdOrder();
    ASSERT_EQ(objects.size(), 4u);
    // Keyed by file name, so the comparison does not depend on the order of the objects.
    std::map<std::string, int> records;
    for (GameObject* object : objects)
    {
        auto* system = static_cast<ParticleSystem*>(object->has("ParticleSystem"));
        ASSERT_NE(system, nullptr);
        records[system->ParticleSystemFile] = system->recordCount;
    }
    EXPECT_EQ(records, (std::map<std::string, int>{
                           {"Fire.xml", 2}, {"Fountain.xml", 1}, {"LineSparks.xml", 1}, {"SparkShower.xml", 1}}));
    EXPECT_EQ(manager.GetSystems().size(), 4u);
    // 120 steps of 1/60 second make the two seconds. Only the systems advance here, which is why
    // the meshes are rebuilt by hand below.
    for (int frame = 0; frame < 120; ++frame)
        manager.Update(1.0f / 60.0f);
    for (GameObject* object : objects)
    {
        auto* system = static_cast<ParticleSystem*>(object->has("ParticleSystem"));
        auto* renderable = static_cast<ParticleSysRenderable*>(object->has("ParticleSysRenderable"));
        ASSERT_NE(renderable, nullptr);
        SCOPED_TRACE(system->ParticleSystemFile);
        EXPECT_TRUE(system->alive);
        ASSERT_EQ(renderable->meshCount, system->recordCount);
        renderable->RebuildMeshes();
        for (const auto& mesh : renderable->meshes)
        {
            EXPECT_FALSE(mesh->indices.empty());
            // A NaN or infinity in y or z also fails, since the length then becomes NaN or
            // infinite and is not below 30. ASSERT stops at the first bad corner instead of
            // reporting them all.
            for (const glm::vec3& corner : mesh->positions)
                ASSERT_TRUE(std::isfinite(corner.x) && glm::length(corner) < 30.0f);
        }
    }
}
