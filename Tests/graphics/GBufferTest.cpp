/*
 * Renders small scenes offscreen and reads single pixels back from the G-buffer: attachment 0
 * holds diffuse colour, 1 view-space position and 2 view-space normals. Tests place objects, let
 * pending asset tasks finish, aim the camera and run a frame before reading. The w of the position
 * serves as a coverage mark, 1 where geometry was drawn and 0 where nothing was. Pass order is
 * checked separately through a hook that records pass names.
 */
#include "RendererFixture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>
#include <fstream>

namespace
{
// A plain sum of the channels without weights, from 0 to 3 for colours in range; alpha is left
// out.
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

    // The w of 0 makes this a direction, so the camera's translation drops out. With the camera
    // upright on the z axis the result is (sin 30, 0, cos 30), about (0.5, 0, 0.87).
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
    // The turned face crosses the view axis at z = 1 / cos 30, about 1.15, and the eye is at 6, so
    // the expected depth is near -4.85.
    EXPECT_LT(position.z, -4.0f) << "view space: in front of the eye";
    glm::vec4 empty = ReadPixel(gm->gBuffer->framebuffer, 1, 2, 2);
    EXPECT_EQ(empty.w, 0.0f) << "nothing drawn in the corner";
}

TEST_F(RendererFixture, FrameRunsThePassesInTheFixedOrder)
{
    std::vector<std::string> trace;
    gm->passHook = [&trace](const std::string& pass) {
        // Empty names are left out, so the trace holds named passes only.
        if (!pass.empty())
            trace.push_back(pass);
    };
    gm->Update(0.0f);
    // A second frame shows that the order repeats and that no pass is lost or added after the
    // first.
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

    // Visible stays false here, so only the forced request can bring the cube back, and it lasts
    // for one frame.
    o->ForceDraw = true;
    gm->Update(0.0f);
    EXPECT_NEAR(ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2).w, 1.0f, 1e-3f);
    EXPECT_FALSE(o->ForceDraw) << "the geometry pass clears the request";
}

TEST_F(RendererFixture, RenderableWithoutMeshOrTransformDrawsNothingAndDoesNotCrash)
{
    GameObject* bare = NewObject("Bare");
    auto* r = AddComponent<Renderable>(bare, "Renderable");
    // The object has neither a transform nor a mesh name, and still goes through the normal
    // initialisation and a full frame.
    InitObjects();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    gm->Update(0.0f);
    EXPECT_EQ(r->GetTransform(), nullptr);
    EXPECT_EQ(ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2).w, 0.0f);
}

TEST_F(RendererFixture, SamplerLeftOutOfTheShaderDataReadsTheDefaultTexture)
{
    namespace fs = std::filesystem;
    const fs::path noTexture = "Assets/ShaderData/test_no_texture.xml";
    const fs::path defaultTexture = "Assets/ShaderData/test_default_texture.xml";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is loaded. The two files differ only in the Texture element.
    std::ofstream(noTexture) << "<ShaderData><Matrix4x4 name=\"MVP\"/><Matrix4x4 name=\"MV\"/>"
                                "<Matrix3x3 name=\"NormalMatrix\"/><vec3 name=\"tint\" X=\"1\" Y=\"1\" Z=\"1\"/>"
                                "</ShaderData>";
    std::ofstream(defaultTexture) << "<ShaderData><Matrix4x4 name=\"MVP\"/><Matrix4x4 name=\"MV\"/>"
                                     "<Matrix3x3 name=\"NormalMatrix\"/><vec3 name=\"tint\" X=\"1\" Y=\"1\" Z=\"1\"/>"
                                     "<Texture name=\"diffuseTex\" string=\"DefaultTex.dds\"/></ShaderData>";
    glm::vec4 seen[2];
    const char* files[2] = {"test_no_texture.xml", "test_default_texture.xml"};
    for (int i = 0; i < 2; ++i)
    {
        GameObject* o = MakeObject("Cube" + std::to_string(i), glm::mat4(1.0f));
        auto* r = static_cast<Renderable*>(o->has("Renderable"));
        r->SetShaderDataName(files[i]);
        r->LoadShaderData();
        // Locations are looked up after loading, because LoadShaderData has just supplied the
        // variables they belong to.
        r->GetUniformLocations();
        ProcessAllTasks();
        // Leave another texture on unit 0 first, as an earlier draw would.
        MakeObject("Other" + std::to_string(i), glm::translate(glm::mat4(1.0f), glm::vec3(100, 0, 0)));
        ProcessAllTasks();
        LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
        gm->Update(0.0f);
        seen[i] = ReadPixel(gm->gBuffer->framebuffer, 0, Width / 2 + 2, Height / 2 + 2);
        // Both cubes stand in the same place, so the first is hidden before the second is drawn
        // and read.
        static_cast<Renderable*>(o->has("Renderable"))->Visible = false;
    }
    fs::remove(noTexture);
    fs::remove(defaultTexture);
    // Leaving the sampler out must look the same as naming DefaultTex.dds.
    EXPECT_NEAR(seen[0].r, seen[1].r, 0.02f);
    EXPECT_NEAR(seen[0].g, seen[1].g, 0.02f);
    EXPECT_NEAR(seen[0].b, seen[1].b, 0.02f);
}
