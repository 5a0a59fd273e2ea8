// Instanced draws of generic renderables: the same pictures as single draws, runs that keep the list order,
// and the trimmed shadow casters of a spot light.
#include "LitSceneFixture.h"

#include "graphics/InstanceBatcher.h"
#include "graphics/Renderable.h"
#include "graphics/ShadowCasterVolume.h"
#include "graphics/Vec3ShaderVar.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

class InstanceBatcherTest : public LitSceneFixture
{
protected:
    Renderable* Box(const glm::vec3& position, float halfSize)
    {
        const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(halfSize));
        return MakeObject("Box" + std::to_string(++made), world)->Get<Renderable>();
    }
    static void Tint(Renderable* r, const glm::vec3& tint)
    {
        for (ShaderVar* v : r->GetVariables())
            if (auto* t = dynamic_cast<Vec3ShaderVar*>(v); t && t->name == "tint")
                std::tie(t->x, t->y, t->z) = std::tie(tint.x, tint.y, tint.z);
    }
    /// Every pixel of a colour attachment, as floats.
    static std::vector<float> ReadAll(unsigned framebuffer, int attachment)
    {
        std::vector<float> pixels(std::size_t(Width) * Height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0 + attachment);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_FLOAT, pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return pixels;
    }
    int made = 0;
};

TEST_F(InstanceBatcherTest, InstancedDrawsGiveThePicturesOfSingleDraws)
{
    gm->fog.sunColor = glm::vec3(0.4f);
    Box(glm::vec3(0, -1, 0), 12.0f);   // the floor's top at y = 11
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            Box(glm::vec3(x * 3.0f, 11.5f, z * 3.0f), 0.5f);
    Renderable* red = Box(glm::vec3(1.5f, 13.0f, 1.5f), 0.5f);
    Tint(red, glm::vec3(1.0f, 0.3f, 0.3f));
    Box(glm::vec3(0.0f, 14.0f, 0.0f), 1.0f);
    Light* spot = AddLight(2, glm::vec3(0, 30, 0), glm::vec3(0, -1, 0), 45.0f);
    spot->Radius = 40.0f;
    ProcessAllTasks();
    LookAt(glm::vec3(0, 40, 40), glm::vec3(0, 11, 0));
    Frames(3);
    ASSERT_TRUE(spot->enabled);
    // The raised red box, drawn into the shadow map by the instanced depth draw, shades the floor below it.
    const glm::vec3 underRed(1.5f, 11.0f, 1.5f);
    const float shaded = Luminance(LitAt(underRed));
    red->CastShadow = false;
    gm->Update(0.0f);
    EXPECT_LT(shaded, 0.8f * Luminance(LitAt(underRed)));
    red->CastShadow = true;
    gm->batcher.ResetCounts();
    gm->Update(0.0f);
    EXPECT_LE(gm->batcher.drawCalls, 8) << "floor, three runs of boxes and the shadow map's draw of the cube mesh";
    EXPECT_GE(gm->batcher.instancesDrawn, 51);
    const std::vector<float> lit = ReadAll(gm->render->framebuffer, 0);
    const std::vector<float> normals = ReadAll(gm->gBuffer->framebuffer, 2);

    gm->batcher.enabled = false;
    gm->batcher.ResetCounts();
    gm->Update(0.0f);
    EXPECT_EQ(gm->batcher.drawCalls, 0);
    EXPECT_TRUE(ReadAll(gm->render->framebuffer, 0) == lit);
    EXPECT_TRUE(ReadAll(gm->gBuffer->framebuffer, 2) == normals);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(InstanceBatcherTest, ARunEndsAtADifferentMaterialAndTheListOrderIsKept)
{
    gm->fog.sunColor = glm::vec3(0.5f);
    std::vector<Renderable*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(Box(glm::vec3(i * 3.0f - 6.0f, 0, 0), 1.0f));
    Tint(boxes[2], glm::vec3(0.2f, 1.0f, 0.2f));
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 20), glm::vec3(0, 0, 0));
    Frames();
    gm->batcher.ResetCounts();
    gm->Update(0.0f);
    EXPECT_EQ(gm->batcher.drawCalls, 3) << "two boxes, the green one alone, two boxes";
    EXPECT_EQ(gm->batcher.instancesDrawn, 5);
    // The middle of two faces: the green box keeps its own tint (red a fifth of green), its neighbour none.
    const glm::vec4 green = GBufferAt(0, glm::vec3(0, 0, 1));
    const glm::vec4 plain = GBufferAt(0, glm::vec3(3, 0, 1));
    EXPECT_LT(green.r / green.g, 0.5f * plain.r / plain.g);
}

TEST_F(InstanceBatcherTest, OnlyCastersThatReachTheLitPartOfTheConeAreKept)
{
    struct Case
    {
        glm::vec3 position;
        float radius;
        bool kept;
    };
    // A lamp at height 15 looking down, cone of 45 degrees: within radius 20 the lit surfaces reach 14.1 units
    // out and 20 deep; without a radius the map's 100-unit half square and its far plane bound them.
    const Case cases[] = {
        {{0, 0, 0}, 20.0f, true},    {{13, 0, 0}, 20.0f, true},    {{0, 0, -16}, 20.0f, true},
        {{20, 0, 0}, 20.0f, false},  {{0, -10, 0}, 20.0f, false},  {{0, 20, 0}, 20.0f, false},
        {{60, 0, 0}, 0.0f, true},    {{0, -300, 0}, 0.0f, true},   {{110, 0, 0}, 0.0f, false},
    };
    Light* spot = AddLight(2, glm::vec3(0, 15, 0), glm::vec3(0, -1, 0), 45.0f);
    std::vector<Renderable*> boxes;
    for (const Case& c : cases)
        boxes.push_back(Box(c.position, 0.5f));
    ProcessAllTasks();
    Frames();
    ShadowCasterVolume volume;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        spot->Radius = cases[i].radius;
        spot->UpdateShadowCamera();
        volume.Place(*spot);
        EXPECT_EQ(volume.CanShade(*boxes[i]), cases[i].kept) << i;
    }
}
