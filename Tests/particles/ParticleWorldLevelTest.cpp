/*
 * Loads a whole level with the renderer running and checks that three named particle effects
 * really change the picture. The fixture adds a ParticleSystemManager to the renderer's setup, and
 * the test advances it by hand before drawing. Each effect is then drawn once visible and once
 * hidden, and the two diffuse layers are compared.
 */
#include "graphics/RendererFixture.h"
#include "graphics/SampleScene.h"
#include "graphics/ShaderProgram.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "particles/ParticleSystemManager.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
class WorldParticlesFixture : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        // Created after the base setup, whose factory must exist to take the particle creators,
        // and before a level is loaded that needs them.
        particles = std::make_unique<ParticleSystemManager>();
    }
    void TearDown() override
    {
        // The level goes first, while the renderer and the particle manager its components use
        // still exist.
        SampleScene::Unload(level);
        RendererFixture::TearDown();
        particles.reset();
    }

    /// The G-buffer's diffuse layer of the last frame.
    std::vector<float> Diffuse() const
    {
        // Four floats for each pixel, matching GL_RGBA with GL_FLOAT.
        std::vector<float> pixels(Width * Height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gm->gBuffer->framebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_FLOAT, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixels;
    }

    std::unique_ptr<ParticleSystemManager> particles;
    std::vector<GameObject*> level;
};

// Compares four floats at a time, so a pixel that differs in several channels counts once. Both
// images must have the same size.
int DifferingPixels(const std::vector<float>& a, const std::vector<float>& b)
{
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (!std::equal(a.begin() + i, a.begin() + i + 4, b.begin() + i))
            ++count;
    return count;
}
}

TEST_F(WorldParticlesFixture, TheWorldLevelsEffectsShowInFrontOfTheStartCamera)
{
    level = SampleScene::Load("Assets/Levels/lvl_World01.xml");
    ProcessAllTasks();
    ASSERT_NE(SampleScene::LoadingScreen(), nullptr);
    SampleScene::LoadingScreen()->Hide();
    // A second of emission, as the update thread would run it.
    for (int frame = 0; frame < 60; ++frame)
        particles->Update(1.0f / 60.0f);

    for (const char* name : {"World01_ParticleFountain", "World01_ParticleFire", "World01_ParticleLineSparks"})
    {
        GameObject* o = factory->FindGameObjectByName(name);
        ASSERT_NE(o, nullptr) << name;
        auto* renderable = static_cast<ParticleSysRenderable*>(o->has("ParticleSysRenderable"));
        ASSERT_NE(renderable, nullptr) << name;
        ASSERT_NE(renderable->GetProgram(), nullptr) << name;
        EXPECT_TRUE(renderable->GetProgram()->IsLinked()) << name;
        EXPECT_GT(renderable->meshCount, 0) << name;
        // No particle update runs between the two frames and the time step is 0, so the effect's
        // visibility is the only thing changed on purpose.
        gm->Update(0.0f);
        std::vector<float> shown = Diffuse();
        renderable->Visible = false;
        gm->Update(0.0f);
        std::vector<float> hidden = Diffuse();
        // Restored so that the next effect is judged in the full scene.
        renderable->Visible = true;
        EXPECT_GT(DifferingPixels(shown, hidden), 0) << name << " draws into the view of the start camera";
    }
}
