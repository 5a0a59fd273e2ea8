/*
 * Creates the renderer's off-screen targets on a real GL context and checks them through GL
 * queries: completeness, texture sizes, formats, and the clean-up of their names. The helpers
 * change the global GL bindings, so later checks bind what they need again. The last test runs in
 * a child process, because a G-buffer that cannot be completed ends the program.
 */
#include "GLTestContext.h"

#include "graphics/DeferredLighting.h"
#include "graphics/Glow.h"
#include "graphics/HUD.h"
#include "graphics/Render.h"

#include <memory>

namespace
{
class RenderTargets : public GLTest
{
protected:
    // Starts at -1, so a query that writes nothing is not taken for the default framebuffer, which
    // is 0.
    static GLint BoundFramebuffer()
    {
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        return bound;
    }

    static void ExpectComplete(unsigned framebuffer)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Leaves the texture bound, so a caller that goes on to query another texture has to bind that
    // one first.
    static void ExpectSize(unsigned texture, int width, int height)
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        EXPECT_EQ(LevelParameter(0, GL_TEXTURE_WIDTH), width);
        EXPECT_EQ(LevelParameter(0, GL_TEXTURE_HEIGHT), height);
    }
};
}

TEST_F(RenderTargets, AllFourAreCompleteAtTheFrameSize)
{
    std::unique_ptr<DeferredLighting> gbuffer(DeferredLighting::Init(1280, 720));
    // Init has to put the default framebuffer back; otherwise later drawing would land in the new
    // target.
    EXPECT_EQ(BoundFramebuffer(), 0);
    std::unique_ptr<Glow> glow(Glow::Init(1280, 720));
    std::unique_ptr<Render> render(Render::Init(1280, 720));
    std::unique_ptr<HUD> hud(HUD::Init(1280, 720));
    EXPECT_EQ(BoundFramebuffer(), 0);
    for (unsigned framebuffer : {gbuffer->framebuffer, glow->framebuffer, render->framebuffer, hud->framebuffer})
        ExpectComplete(framebuffer);
    for (unsigned texture : {gbuffer->diffuse, gbuffer->position, gbuffer->normal, gbuffer->specular, gbuffer->emissive,
                             glow->texture, render->texture, hud->texture})
        ExpectSize(texture, 1280, 720);
    // The size checks ended with the HUD texture bound, hence the new bind before the format is
    // read.
    glBindTexture(GL_TEXTURE_2D, gbuffer->position);
    EXPECT_EQ(LevelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA16F);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RenderTargets, GBufferTakesAllFiveOutputsAndDeletesItsNames)
{
    std::unique_ptr<DeferredLighting> gbuffer(DeferredLighting::Init(32, 32));
    glBindFramebuffer(GL_FRAMEBUFFER, gbuffer->framebuffer);
    glViewport(0, 0, 32, 32);
    // Row i is the colour for draw buffer i, and the rows differ, so a swapped or missing
    // attachment shows up in the read-back.
    const float colours[5][4] = {{1, 0, 0, 1}, {0.25f, 0.5f, 0.75f, 1}, {0, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 5; ++i)
        glClearBufferfv(GL_COLOR, i, colours[i]);
    glReadBuffer(GL_COLOR_ATTACHMENT4);
    EXPECT_EQ(PixelAt(5, 5), (std::vector<std::uint8_t>{255, 255, 0, 255}));
    float position[4] = {};
    glReadBuffer(GL_COLOR_ATTACHMENT1);
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_FLOAT, position);
    // The value 0.5 is exact in a half float, whereas an 8-bit channel would give back 128/255,
    // about 0.502, and fail.
    EXPECT_FLOAT_EQ(position[1], 0.5f) << "half floats keep positions";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The names are copied because the object that holds them is gone after the reset.
    const unsigned framebuffer = gbuffer->framebuffer, diffuse = gbuffer->diffuse;
    gbuffer.reset();
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsTexture(diffuse));
}

TEST_F(RenderTargets, IncompleteGBufferEndsTheProgramWithItsMessage)
{
    // In this style the child process runs the test again from its start, fixture included,
    // instead of going on from a forked copy of a process with a live GL context.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({ DeferredLighting::Init(0, 0); }, ::testing::ExitedWithCode(1),
                "DeferredLighting::Init: FrameBuffer incomplete: 0x[0-9a-f]+\n: GBuffer failed to initialize");
}
