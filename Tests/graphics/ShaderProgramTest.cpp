/*
 * Builds shader programs from small GLSL files in a temporary folder and checks them mostly by
 * drawing into a 16x16 target and reading its centre pixel. GraphicsManager caches the programs,
 * and each program holds references to its shaders in ResourcesManager, so a test releases every
 * program it requests. The reload tests depend on an order: edit the file, let
 * ResourcesManager::Update replace the shader, then let the program cache rebuild the programs
 * that use it.
 */
#include "GLTestContext.h"
#include "MessageRecorder.h"
#include "TestGameFolder.h"

#include "graphics/CurrentProgram.h"
#include "graphics/Glow.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/Shader.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "graphics/DdsImage.h"
#include "graphics/RenderableHUD.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"

#include <memory>

namespace
{
// Wraps the body of main in a shader that declares the same uniforms every time. The ones a body
// leaves unused may be dropped by the linker; their location is then -1, which glUniform ignores,
// so DrawCentre can set tint and tex for either shader.
std::string ColourFragment(const std::string& body)
{
    return "#version 330 core\n"
           "// Inputs: uv; uniforms vec3 tint, float unused, sampler2D tex on unit 0. Output: colour 0.\n"
           "in vec2 fragUv;\n"
           "uniform vec3 tint;\n"
           "uniform float unused;\n"
           "uniform sampler2D tex;\n"
           "out vec4 colour;\n"
           "void main() { " + body + " }\n";
}

class Shaders : public GLTest
{
protected:
    // The folder member is already built when this body runs, so the files are there before a test
    // asks for a program.
    Shaders()
    {
        folder.Write("Assets/Shaders/pass.vert", PassThroughVertex());
        folder.Write("Assets/Shaders/tint.frag", ColourFragment("colour = vec4(tint, 1.0);"));
        folder.Write("Assets/Shaders/tex.frag", ColourFragment("colour = texture(tex, fragUv);"));
    }

    void SetUp() override
    {
        // The base comes first because the mesh upload and the target below make GL calls.
        GLTest::SetUp();
        resources = std::make_unique<ResourcesManager>();
        graphics = std::make_unique<GraphicsManager>();
        // The mesh is built directly rather than requested from the manager, so it can be uploaded
        // at once without waiting for a loader or a graphics task.
        quad = std::make_unique<Mesh>("Quad.obj");
        quad->Upload();
        target.reset(Glow::Init(16, 16));
    }

    // The target and the quad go first, and graphics goes before resources because its programs
    // hold references to shaders that the resource manager owns.
    void TearDown() override
    {
        target.reset();
        quad.reset();
        graphics->Shutdown();
        graphics.reset();
        resources->Shutdown();
        resources.reset();
    }

    /// Draws the screen quad with the program into the 16x16 target and reads its centre.
    std::vector<std::uint8_t> DrawCentre(ShaderProgram* program, const glm::vec3& tint)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        glViewport(0, 0, 16, 16);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        // glUniform writes to the program in use, so this has to come before the uniforms are set.
        CurrentProgram::Use(program->GetGLName());
        glUniform3f(program->GetUniformLocation("tint"), tint.x, tint.y, tint.z);
        glUniform1i(program->GetUniformLocation("tex"), 0);
        glBindVertexArray(quad->GetVertexArray());
        glDrawElements(GL_TRIANGLES, GLsizei(quad->GetIndexCount()), GL_UNSIGNED_SHORT, nullptr);
        // The pixel is read while the target is still bound; after the next line the default
        // framebuffer would be read instead.
        std::vector<std::uint8_t> pixel = PixelAt(8, 8);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel;
    }

    TestGameFolder folder;
    MessageRecorder messages;
    std::unique_ptr<ResourcesManager> resources;
    std::unique_ptr<GraphicsManager> graphics;
    std::unique_ptr<Mesh> quad;
    std::unique_ptr<Glow> target;
};
}

TEST_F(Shaders, ProgramDrawsIntoATarget)
{
    ShaderProgram* program = graphics->GetProgram("pass.vert", "tint.frag");
    ASSERT_TRUE(program->IsLinked());
    EXPECT_EQ(DrawCentre(program, glm::vec3(1, 0, 0)), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    graphics->ReleaseProgram(program);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(Shaders, TexturedQuadShowsTheUploadedDds)
{
    DdsImage solid;
    solid.format = DdsImage::Format::RGBA8;
    solid.levels.push_back({4, 4, {}});
    // 16 texels of 4 bytes fill the single 4x4 level with 64 bytes. With one solid colour, neither
    // filtering nor the texture coordinates can change the pixel read back.
    for (int i = 0; i < 16; ++i)
        solid.levels[0].data.insert(solid.levels[0].data.end(), {10, 200, 30, 255});
    ASSERT_TRUE(WriteDds(folder.Path("Assets/Textures/solid.dds"), solid));
    Texture texture("solid.dds");
    texture.Upload();
    // Unit 0 is the one DrawCentre assigns to the sampler.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.GetGLName());
    ShaderProgram* program = graphics->GetProgram("pass.vert", "tex.frag");
    EXPECT_EQ(DrawCentre(program, glm::vec3(0)), (std::vector<std::uint8_t>{10, 200, 30, 255}));
    graphics->ReleaseProgram(program);
}

TEST_F(Shaders, CacheMatchesEitherOrderAndReleasingTwiceIsSafe)
{
    ShaderProgram* first = graphics->GetProgram("pass.vert", "tint.frag");
    ShaderProgram* second = graphics->GetProgram("tint.frag", "pass.vert");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetReferenceCount(), 2);
    EXPECT_EQ(graphics->programCache.Size(), 1u);
    EXPECT_EQ(resources->GetReferenceCount("pass.vert"), 1) << "one program, one reference per stage";

    // Two requests need two releases. The first takes the count from 2 to 1 and the program stays
    // cached; the second removes it and gives its shaders back.
    graphics->ReleaseProgram(first);
    EXPECT_EQ(graphics->programCache.Size(), 1u);
    graphics->ReleaseProgram(first);
    EXPECT_TRUE(graphics->programCache.IsEmpty());
    EXPECT_EQ(resources->GetReferenceCount("pass.vert"), 0);
    EXPECT_EQ(CurrentProgram::Get(), 0u);
    graphics->ReleaseProgram(first); // already gone: ignored, never touched
    graphics->ReleaseProgram(nullptr);
    EXPECT_TRUE(graphics->programCache.IsEmpty());
}

TEST_F(Shaders, EditedShaderOnDiskIsPickedUpWithFreshLocations)
{
    // The two programs share the vertex shader and differ in the fragment shader, so an edit of
    // tint.frag must rebuild only the first.
    ShaderProgram* program = graphics->GetProgram("pass.vert", "tint.frag");
    ShaderProgram* other = graphics->GetProgram("pass.vert", "tex.frag");
    const unsigned otherName = other->GetGLName();
    EXPECT_EQ(DrawCentre(program, glm::vec3(1, 0, 0)), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    Asset* before = resources->FindAsset("tint.frag");

    // The new text declares another uniform first, so the locations move.
    folder.Write("Assets/Shaders/tint.frag",
                 "#version 330 core\nuniform vec3 extra;\nuniform vec3 tint;\nout vec4 colour;\n"
                 "void main() { colour = vec4(tint.bgr + extra, 1.0); }\n");
    folder.Touch("Assets/Shaders/tint.frag");
    // Puts a new Shader under the same name. The program keeps the old one until ReloadAll, which
    // is why the old object has to stay alive.
    resources->Update(0.0f);
    Asset* after = resources->FindAsset("tint.frag");
    ASSERT_NE(after, before);
    // The flag is set on the new and the old asset alike, so only the pointers tell them apart.
    EXPECT_TRUE(after->replaced);
    EXPECT_TRUE(before->replaced) << "the old shader is still there for its holders";

    // The generation goes up by one with a rebuild, which tells holders that locations they stored
    // are out of date.
    const int generation = program->GetGeneration();
    graphics->programCache.ReloadAll();
    EXPECT_EQ(program->GetGeneration(), generation + 1);
    EXPECT_EQ(program->GetFragmentShader(), after);
    EXPECT_EQ(other->GetGLName(), otherName) << "programs without the shader are untouched";
    // The new shader swaps red and blue, so a tint of (1, 0, 0) now gives blue. extra is never set
    // and stays at zero, the value uniforms have after linking.
    EXPECT_EQ(DrawCentre(program, glm::vec3(1, 0, 0)), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_FALSE(program->Reload()) << "nothing more to do";

    graphics->ReleaseProgram(program);
    graphics->ReleaseProgram(other);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(Shaders, AHUDPictureStillDrawsRightAfterItsShaderIsReloaded)
{
    // The picture's colour is its alpha and glow; the default cube, at half size, covers the target's centre.
    folder.Write("Assets/Shaders/probe.vert", "#version 330 core\nlayout(location = 0) in vec3 position;\n"
                                              "uniform mat4 M;\nvoid main() { gl_Position = M * vec4(position, 1.0); }\n");
    folder.Write("Assets/Shaders/probe.frag", "#version 330 core\nuniform float alpha;\nuniform float glow;\n"
                                              "out vec4 colour;\nvoid main() { colour = vec4(alpha, glow, 0.0, 1.0); }\n");
    // The picture is given no mesh and draws the default one, which needs its GL objects first.
    resources->UploadDefaults();
    GameObject object;
    Transform transform;
    transform.scale = glm::vec3(0.5f);
    RenderableHUD picture;
    object.AddComponent("Transform", &transform);
    object.AddComponent("RenderableHUD", &picture);
    picture.SetShaders("probe.vert", "probe.frag");
    picture.Init();
    picture.alpha = 1.0f;
    picture.glow = 0.5f;
    auto drawn = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        glViewport(0, 0, 16, 16);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        picture.Update(0.0f);
        picture.Draw(&graphics->GetCurrentCamera(), false);
        std::vector<std::uint8_t> pixel = PixelAt(8, 8);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixel;
    };
    // Alpha 1 gives red 255, and glow 0.5 gives 127.5, which is stored as 128 in green.
    ASSERT_EQ(drawn(), (std::vector<std::uint8_t>{255, 128, 0, 255}));

    // The edited stage declares other uniforms first, so the program's locations move when it is rebuilt.
    folder.Write("Assets/Shaders/probe.frag",
                 "#version 330 core\nuniform vec4 extra;\nuniform float first;\nuniform float alpha;\n"
                 "uniform float glow;\nout vec4 colour;\n"
                 "void main() { colour = vec4(alpha, glow, 0.0, 1.0) + extra + vec4(first); }\n");
    folder.Touch("Assets/Shaders/probe.frag");
    resources->Update(0.0f);
    const int generation = picture.GetProgram()->GetGeneration();
    graphics->programCache.ReloadAll();
    // Without a rebuild the second draw would prove nothing, so the test stops here if the
    // generation has not moved.
    ASSERT_EQ(picture.GetProgram()->GetGeneration(), generation + 1);
    // The picture does not know extra and first, so they stay at zero and the colour is the same
    // as before. Values sent to the old locations could land in the wrong uniforms and change it.
    EXPECT_EQ(drawn(), (std::vector<std::uint8_t>{255, 128, 0, 255})) << "alpha and glow reach their new places";

    picture.Terminate();
    // The components are locals declared after the object, so they are destroyed before it.
    // Emptying the list leaves the object without pointers to them.
    object.Components.clear();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(Shaders, RequestingAShaderTwiceGivesTheSameObject)
{
    // A shader is compiled by the time GetAsset returns; unlike a mesh, it needs no graphics task.
    // Each request counts as a reference, hence the two releases.
    Asset* first = resources->GetAsset(ShaderAsset, "pass.vert");
    EXPECT_EQ(resources->GetAsset(ShaderAsset, "pass.vert"), first);
    EXPECT_TRUE(static_cast<Shader*>(first)->IsCompiled());
    EXPECT_EQ(resources->GetReferenceCount("pass.vert"), 2);
    resources->ReleaseAsset("pass.vert");
    resources->ReleaseAsset("pass.vert");
}

TEST_F(Shaders, FailuresAreReportedWithTheirMessages)
{
    folder.Write("Assets/Shaders/bad.frag", "#version 330 core\nvoid main() { this is not glsl }\n");
    struct Case
    {
        const char* name;
        const char* caption;
        // Null where the text is the compiler's log, which differs between drivers; only the
        // caption is compared then.
        const char* text;
    };
    const Case cases[] = {
        {"a.glsl", " Shader Creation Error", "Invalid shader name (valid extensions are .vert and .frag)!"},
        {"none.frag", " Shader Not found Error", "Could not found the shader: ./Assets/Shaders/none.frag"},
        {"bad.frag", "Shader Compilation Error: ./Assets/Shaders/bad.frag", nullptr},
    };
    for (const Case& c : cases)
    {
        // A new recorder for each case starts from zero, so exactly one message must come from
        // this shader.
        MessageRecorder recorder;
        Shader shader(c.name);
        ASSERT_EQ(recorder.Messages().size(), 1u) << c.name;
        EXPECT_EQ(recorder.Messages()[0].caption, c.caption);
        if (c.text)
        {
            EXPECT_EQ(recorder.Messages()[0].text, c.text);
        }
    }
    EXPECT_EQ(Shader::StageOf("x.vert.frag"), GLenum(GL_VERTEX_SHADER)) << "the first match wins";
    // The extension is looked for anywhere in the name, so this counts as a fragment shader
    // although it ends in .txt.
    EXPECT_EQ(Shader::StageOf("x.frag.txt"), GLenum(GL_FRAGMENT_SHADER));
}

TEST_F(Shaders, ProgramWithAnInvalidSecondNameKeepsOnlyTheFirstShader)
{
    MessageRecorder recorder;
    // tint.txt contains neither extension, so that shader fails and is not attached. GetProgram
    // still returns a program, which has to be released like any other.
    ShaderProgram* program = graphics->GetProgram("pass.vert", "tint.txt");
    GLint attached = 0;
    glGetProgramiv(program->GetGLName(), GL_ATTACHED_SHADERS, &attached);
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(recorder.Count(" Shader Creation Error"), 1);
    graphics->ReleaseProgram(program);
}
