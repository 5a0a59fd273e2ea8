/*
 * Follows a particle texture through two reloads and checks which update is allowed to replace the
 * pointer held by the record. The particle file is written to the temporary folder, loaded into
 * the system and removed again. ParticleSystem::Update must leave the pointer alone, and
 * ParticleSysRenderable::Update must fetch the current asset. Both run on one thread here, so the
 * test checks the division of work and not real concurrency.
 */
#include "graphics/Texture.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/XMLSerializer.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "ParticleTestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(ParticleTextures, AReloadedTextureReachesTheParticlesOnlyOnTheMainThread)
{
    ResourcesManager resources;
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from sharing one file.
    fs::path file = fs::temp_directory_path() / ("ostrel_swap_" + std::to_string(getpid()) + ".xml");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the reader opens it.
    std::ofstream(file) << R"(<ParticleFile><NewParticleSystem><ParticleData><Texture string="Spark.dds"/>
        </ParticleData></NewParticleSystem></ParticleFile>)";

    ObjectAllocatorRegistry pools;
    GameObject object;
    auto* system = MakePooled<ParticleSystem>();
    auto* renderable = MakePooled<ParticleSysRenderable>();
    object.AddComponent("ParticleSystem", system);
    object.AddComponent("ParticleSysRenderable", renderable);
    {
        XMLSerializer reader(file.string());
        ParticleSystem::LoadParticleFile(*system, reader);
    }
    fs::remove(file);
    renderable->Init();
    system->Init();
    // Kept for comparing addresses only; it must not be dereferenced once a reload has replaced
    // the texture.
    Texture* requested = system->EachParticleSystem[0].texture;
    ASSERT_NE(requested, nullptr);
    EXPECT_TRUE(requested->defaultFlag);

    resources.ReloadAsset("Spark.dds");
    system->Update(1.0f / 60.0f);   // update thread: never touches the textures
    EXPECT_EQ(system->EachParticleSystem[0].texture, requested);
    renderable->Update(0.0f);       // main thread, geometry pass
    Texture* swapped = system->EachParticleSystem[0].texture;
    EXPECT_EQ(swapped, resources.FindAsset("Spark.dds"));
    EXPECT_NE(swapped, requested);

    // A second reload deletes the held texture; the swap must not read it.
    resources.ReloadAsset("Spark.dds");
    renderable->Update(0.0f);
    EXPECT_EQ(system->EachParticleSystem[0].texture, resources.FindAsset("Spark.dds"));

    renderable->Terminate();
    system->Terminate();
    EXPECT_EQ(system->EachParticleSystem[0].texture, nullptr);
}
