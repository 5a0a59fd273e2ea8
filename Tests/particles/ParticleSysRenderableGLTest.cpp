#include "graphics/RendererFixture.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "particles/ParticleSystemManager.h"
#include "objects/XMLSerializer.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
// A 4x4 opaque white image, so a particle's colour reaches the G-buffer unchanged.
std::unique_ptr<Texture> MakeWhiteTexture()
{
    // One file per process: the suites of this fixture run side by side under ctest.
    const std::string name = "ostrel_particle_white_" + std::to_string(getpid()) + ".ppm";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    {
        std::ofstream out(file, std::ios::binary);
        out << "P6\n4 4\n255\n" << std::string(4 * 4 * 3, '\xff');
    }
    auto white = std::make_unique<Texture>(name);
    white->ReadFile(file.string());
    white->Upload();
    std::filesystem::remove(file);
    return white;
}

void ExpectPixel(const glm::vec4& actual, const glm::vec4& expected, const std::string& what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.02f) << what << ", component " << i;
}
}

/// The real renderer drawing one particle object made through the Factory: a system whose single record
/// holds particles at the origin, seen from five units away.
class ParticleRendererTest : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        particles = std::make_unique<ParticleSystemManager>();
        white = MakeWhiteTexture();
        ASSERT_TRUE(white->IsUploaded());
        LookAt(glm::vec3(0, 0, 5), glm::vec3(0));
    }

    void TearDown() override
    {
        RendererFixture::TearDown();
        particles.reset();
        white.reset();
    }

    /// The particle object: count particles of the colour at the origin, drawn with the blending type.
    void MakeParticles(int count, const glm::vec4& colour, int blendingType)
    {
        GameObject* o = NewObject("Particles");
        AddTransform(o, glm::mat4(1.0f));
        system = AddComponent<ParticleSystem>(o, "ParticleSystem");
        renderable = AddComponent<ParticleSysRenderable>(o, "ParticleSysRenderable");
        ASSERT_TRUE(system && renderable);
        system->EachParticleSystem.emplace_back();
        ParticleSystem::SetParticleCount(0, *system, count);
        system->recordCount = 1;
        system->Attach = false;
        ParticleSystemSettings& record = system->EachParticleSystem[0];
        record.texture = white.get();
        record.BlendingType = blendingType;
        for (Particle& particle : record.particles)
        {
            particle.position = glm::vec3(0.0f);
            particle.size = 2.0f;
            particle.color = colour;
        }
        renderable->VertShader = "ParticleShaderD.vert";
        renderable->FragShader = "ParticleShaderDE.frag";
        InitObjects();
        ASSERT_NE(renderable->GetProgram(), nullptr);
        ASSERT_TRUE(renderable->GetProgram()->IsLinked());
    }

    glm::vec4 GBufferPixel(int attachment) const
    {
        return ReadPixel(gm->gBuffer->framebuffer, attachment, Width / 2, Height / 2);
    }

    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<Texture> white;
    ParticleSystem* system = nullptr;
    ParticleSysRenderable* renderable = nullptr;
};

TEST_F(ParticleRendererTest, BlendingTypesCombineOverlappingParticlesInTheGeometryPass)
{
    // Two half-transparent red particles on top of each other over the cleared G-buffer.
    struct Case
    {
        int blendingType;
        glm::vec4 diffuse;
    };
    const Case cases[] = {
        {0, {1.0f, 0, 0, 1.0f}},      // saturate-additive: each adds red * min(0.5, 1 - destination alpha)
        {1, {0.75f, 0, 0, 0.375f}},   // alpha blending: 0.5 over nothing, then 0.5 over that
    };
    MakeParticles(2, glm::vec4(1, 0, 0, 0.5f), 0);
    system->alive = true;
    for (const Case& c : cases)
    {
        system->EachParticleSystem[0].BlendingType = c.blendingType;
        gm->Update(0.0f);
        std::string what = "blending type " + std::to_string(c.blendingType);
        ExpectPixel(GBufferPixel(0), c.diffuse, what + ", diffuse");
        ExpectPixel(GBufferPixel(1), glm::vec4(0.0f), what + ", position");
        ExpectPixel(GBufferPixel(2), glm::vec4(0.0f), what + ", normal");
        ExpectPixel(ReadPixel(gm->gBuffer->framebuffer, 0, 2, 2), glm::vec4(0.0f), what + ", diffuse beside");
    }
    // The frame goes on with the state every pass expects.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ParticleRendererTest, ParticlesInFrontOfASurfaceLeaveItsPositionAndNormal)
{
    MakeObject("Wall", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3)));
    ProcessAllTasks();
    gm->Update(0.0f);
    gm->Update(0.0f);
    const glm::vec4 surface[3] = {GBufferPixel(0), GBufferPixel(1), GBufferPixel(2)};
    ASSERT_NEAR(surface[1].w, 1.0f, 1e-3f) << "the wall is behind the particles";

    MakeParticles(1, glm::vec4(1, 0, 0, 1), 1);
    system->alive = true;
    gm->Update(0.0f);
    ExpectPixel(GBufferPixel(0), glm::vec4(1, 0, 0, 1), "diffuse");
    ExpectPixel(GBufferPixel(1), surface[1], "position");
    ExpectPixel(GBufferPixel(2), surface[2], "normal");
}

TEST_F(ParticleRendererTest, SaturateAdditiveParticlesAddTheirLightOverASurfaceUntilTheirCoverageIsFull)
{
    // Surfaces write an opaque alpha; the additive particles' weight min(alpha, 1 - destination alpha) must
    // count only the particle light already added at the pixel, not the wall's own alpha.
    MakeObject("Wall", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3)));
    ProcessAllTasks();
    gm->Update(0.0f);
    gm->Update(0.0f);
    const glm::vec4 wallGlow = GBufferPixel(4);
    const glm::vec4 wallScreen = ReadPixel(0, 0, Width / 2, Height / 2);
    ASSERT_NEAR(GBufferPixel(1).w, 1.0f, 1e-3f) << "the wall is behind the particles";
    ASSERT_LT(wallGlow.b, 0.3f);
    ASSERT_LT(wallScreen.b, 0.5f);

    struct Case
    {
        int count;
        float addedBlue;   // half-transparent blue glowing particles: 0.5 each until the coverage is full
    };
    MakeParticles(3, glm::vec4(0, 0, 1, 0.5f), 0);
    system->glow = 1.0f;
    system->alive = true;
    for (const Case c : {Case{1, 0.5f}, Case{3, 1.0f}})
    {
        for (int i = 0; i < 3; ++i)
            system->EachParticleSystem[0].particles[i].size = i < c.count ? 2.0f : 0.0f;
        gm->Update(0.0f);
        const std::string what = std::to_string(c.count) + " particles";
        EXPECT_NEAR(GBufferPixel(4).b - wallGlow.b, c.addedBlue, 0.02f) << what << ", glow layer";
        EXPECT_NEAR(GBufferPixel(4).a, std::min(0.5f * c.count, 1.0f), 0.02f) << what << ", coverage";
        EXPECT_NEAR(GBufferPixel(0).a, std::min(0.5f * c.count, 1.0f), 0.02f) << what << ", diffuse coverage";
        EXPECT_GT(ReadPixel(0, 0, Width / 2, Height / 2).b - wallScreen.b, c.addedBlue - 0.05f) << what << ", screen";
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ParticleRendererTest, ARecordThatIsNotDrawableLeavesTheGBufferAsItWas)
{
    MakeObject("Wall", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -3)));
    ProcessAllTasks();
    gm->Update(0.0f);
    gm->Update(0.0f);
    glm::vec4 before[5];
    for (int i = 0; i < 5; ++i)
        before[i] = GBufferPixel(i);

    // A system that is not alive draws only its always-active records, and this one is not.
    MakeParticles(1, glm::vec4(1, 0, 0, 1), 1);
    system->alive = false;
    system->EachParticleSystem[0].AlwaysActive = false;
    gm->Update(0.0f);
    for (int i = 0; i < 5; ++i)
        ExpectPixel(GBufferPixel(i), before[i], "attachment " + std::to_string(i));

    // The same record made always active is drawn.
    system->EachParticleSystem[0].AlwaysActive = true;
    gm->Update(0.0f);
    ExpectPixel(GBufferPixel(0), glm::vec4(1, 0, 0, 1), "always-active diffuse");
}

TEST_F(ParticleRendererTest, ALoadedTextureReachesTheParticlesOnlyOnTheMainThreadOnceUploaded)
{
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / "ostrel_particle_swap.xml";
    std::ofstream(file) << R"(<ParticleFile><NewParticleSystem><ParticleData><Texture string="SparkParticle.dds"/>
        </ParticleData></NewParticleSystem></ParticleFile>)";
    GameObject* o = NewObject("Sparks");
    AddTransform(o, glm::mat4(1.0f));
    system = AddComponent<ParticleSystem>(o, "ParticleSystem");
    renderable = AddComponent<ParticleSysRenderable>(o, "ParticleSysRenderable");
    {
        XMLSerializer reader(file.string());
        ParticleSystem::LoadParticleFile(*system, reader);
    }
    fs::remove(file);
    renderable->VertShader = "ParticleShaderD.vert";
    renderable->FragShader = "ParticleShaderDE.frag";
    InitObjects();
    Texture* requested = system->EachParticleSystem[0].texture;
    ASSERT_NE(requested, nullptr);
    EXPECT_TRUE(requested->isDefault) << "the default answers while the file loads";

    ProcessAllTasks();
    auto* loaded = static_cast<Texture*>(resources->FindAsset("SparkParticle.dds"));
    ASSERT_NE(loaded, requested);
    ASSERT_TRUE(loaded->IsUploaded());
    system->Update(1.0f / 60.0f);   // update thread: never touches the textures
    EXPECT_EQ(system->EachParticleSystem[0].texture, requested);
    gm->Update(0.0f);               // main thread: the geometry pass updates the renderable
    EXPECT_EQ(system->EachParticleSystem[0].texture, loaded);
}
