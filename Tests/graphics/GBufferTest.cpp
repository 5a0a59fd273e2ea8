#include "RendererFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace
{
float Luminance(const glm::vec4& c) { return c.r + c.g + c.b; }
}

TEST_F(RendererFixture, TexturedCubeWritesViewSpaceNormalsIntoTheGBuffer)
{
    // A cube turned 30 degrees about y, seen from +z: the centre pixel shows its +z face.
    glm::mat4 world = glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(0, 1, 0));
    MakeObject("Cube", world);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    gm->Update(0.0f);

    glm::vec3 expected = glm::vec3(gm->GetCurrentCamera().view * world * glm::vec4(0, 0, 1, 0));
    glm::vec4 n = ReadPixel(gm->gBuffer->framebuffer, 2, Width / 2 + 3, Height / 2);
    EXPECT_NEAR(n.x, expected.x, 0.02f);
    EXPECT_NEAR(n.y, expected.y, 0.02f);
    EXPECT_NEAR(n.z, expected.z, 0.02f);

    glm::vec4 diffuse = ReadPixel(gm->gBuffer->framebuffer, 0, Width / 2, Height / 2);
    EXPECT_GT(Luminance(diffuse), 0.1f) << "the texture's colour";
    EXPECT_GT(diffuse.a, 0.5f);
    glm::vec4 position = ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2);
    EXPECT_NEAR(position.w, 1.0f, 1e-3f);
    EXPECT_LT(position.z, -4.0f) << "view space: in front of the eye";
    glm::vec4 empty = ReadPixel(gm->gBuffer->framebuffer, 1, 2, 2);
    EXPECT_EQ(empty.w, 0.0f) << "nothing drawn in the corner";
}

TEST_F(RendererFixture, FrameRunsThePassesInTheFixedOrder)
{
    std::vector<std::string> trace;
    gm->passHook = [&trace](const std::string& pass) {
        if (!pass.empty())
            trace.push_back(pass);
    };
    gm->Update(0.0f);
    gm->Update(0.0f);
    const std::vector<std::string>& once = GraphicsManager::RenderOrder();
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(trace, twice);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererFixture, HiddenRenderableIsNotDrawnUnlessForced)
{
    GameObject* o = MakeObject("Cube", glm::mat4(1.0f));
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    auto* r = static_cast<Renderable*>(o->has("Renderable"));
    r->Visible = false;
    gm->Update(0.0f);
    EXPECT_EQ(ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2).w, 0.0f);

    o->ForceDraw = true;
    gm->Update(0.0f);
    EXPECT_NEAR(ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2).w, 1.0f, 1e-3f);
    EXPECT_FALSE(o->ForceDraw) << "the geometry pass clears the request";
}

TEST_F(RendererFixture, RenderableWithoutMeshOrTransformDrawsNothingAndDoesNotCrash)
{
    auto* bare = new GameObject();
    bare->Name = "Bare";
    auto* r = new Renderable();
    bare->AddComponent("Renderable", r);
    r->Init();
    objects.push_back(bare);
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    gm->Update(0.0f);
    EXPECT_EQ(r->GetTransform(), nullptr);
    EXPECT_EQ(ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2).w, 0.0f);
}
