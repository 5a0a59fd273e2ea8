#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Texture.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "platform/MessageBox.h"
#include "ParticleTestHelpers.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int Size = 32;

// A hidden window with a 3.3 core context, the way the game's window makes it; one for the whole run,
// since the GL driver keeps memory of its own until the process ends.
struct GLContext
{
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    GLContext()
    {
        // Allowing the screen saver keeps SDL off the session bus, which it would never let go of.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("particles", 0, 0, Size, Size, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window)
            return;
        context = SDL_GL_CreateContext(window);
        glewExperimental = GL_TRUE;
        if (context && glewInit() != GLEW_OK)
            context = nullptr;
        glGetError();   // GLEW leaves an error behind in core profiles
    }
    static GLContext& Shared()
    {
        static GLContext* shared = new GLContext();
        SDL_GL_MakeCurrent(shared->window, shared->context);
        return *shared;
    }
};

// The G-buffer layout the geometry pass writes: diffuse, position, normal, specular, emissive and depth.
struct GBuffer
{
    unsigned framebuffer = 0, depth = 0;
    unsigned textures[5] = {};

    GBuffer()
    {
        const GLenum formats[5][3] = {{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}, {GL_RGBA16F, GL_RGBA, GL_FLOAT},
                                      {GL_RGBA16F, GL_RGBA, GL_FLOAT}, {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
                                      {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}};
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenTextures(5, textures);
        GLenum buffers[5];
        for (int i = 0; i < 5; ++i)
        {
            glBindTexture(GL_TEXTURE_2D, textures[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, formats[i][0], Size, Size, 0, formats[i][1], formats[i][2], nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, textures[i], 0);
            buffers[i] = GL_COLOR_ATTACHMENT0 + i;
        }
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Size, Size);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        glDrawBuffers(5, buffers);
        glViewport(0, 0, Size, Size);
    }
    ~GBuffer()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &depth);
        glDeleteTextures(5, textures);
    }
    bool Complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
    void Clear() const
    {
        const float diffuse[4] = {0, 0, 0, 0}, position[4] = {1, 2, 3, 1}, normal[4] = {0, 0, 1, 0};
        const float specular[4] = {0.5f, 0.5f, 0.5f, 1}, emissive[4] = {0, 0, 0, 0};
        glClearBufferfv(GL_COLOR, 0, diffuse);
        glClearBufferfv(GL_COLOR, 1, position);
        glClearBufferfv(GL_COLOR, 2, normal);
        glClearBufferfv(GL_COLOR, 3, specular);
        glClearBufferfv(GL_COLOR, 4, emissive);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glm::vec4 Read(int attachment, int x, int y) const
    {
        glReadBuffer(GL_COLOR_ATTACHMENT0 + attachment);
        glm::vec4 pixel(0.0f);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &pixel[0]);
        return pixel;
    }
};

// A one-particle system in front of the camera, drawn by its renderable with a white texture.
struct ParticleScene
{
    std::filesystem::path previous = std::filesystem::current_path();
    GraphicsManager graphics;
    Camera& camera = graphics.GetCurrentCamera();
    Texture white{"White.dds"};
    ObjectAllocatorRegistry pools;
    GameObject object;
    ParticleSystem* system = MakePooled<ParticleSystem>();
    ParticleSysRenderable* renderable = MakePooled<ParticleSysRenderable>();
    std::vector<std::string> boxes;

    ParticleScene()
    {
        std::filesystem::current_path(OSTREL_GAME_DIR);
        SetMessageBoxHook([this](const std::string& caption, const std::string& text) { boxes.push_back(caption + text); });
        camera.eye = glm::vec3(0, 0, 5);
        camera.view = glm::lookAt(camera.eye, glm::vec3(0), glm::vec3(0, 1, 0));
        camera.projection = glm::perspective(glm::radians(45.0f), 1.0f, 0.1f, 100.0f);
        MakeWhiteTexture();
        object.AddComponent("Transform", MakePooled<Transform>());
        object.AddComponent("ParticleSystem", system);
        object.AddComponent("ParticleSysRenderable", renderable);
        system->EachParticleSystem.emplace_back();
        ParticleSystem::SetParticleCount(0, *system, 1);
        system->recordCount = 1;
        system->Attach = false;
        ParticleSystemSettings& record = system->EachParticleSystem[0];
        record.texture = &white;
        record.BlendingType = 1;
        Particle& particle = record.particles[0];
        particle.size = 2.0f;
        particle.color = glm::vec4(1, 0, 0, 1);
        renderable->VertShader = "ParticleShaderD.vert";
        renderable->FragShader = "ParticleShaderDE.frag";
        renderable->Init();
        system->Init();
    }
    ~ParticleScene()
    {
        renderable->Terminate();
        system->EachParticleSystem[0].texture = nullptr;
        system->Terminate();
        glDeleteTextures(1, &white.glName);
        SetMessageBoxHook(nullptr);
        std::filesystem::current_path(previous);
    }
    void MakeWhiteTexture()
    {
        std::vector<unsigned char> data(4 * 4 * 4, 255);
        glGenTextures(1, &white.glName);
        glBindTexture(GL_TEXTURE_2D, white.glName);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        white.uploadedFlag = true;
    }
    void Frame(const GBuffer& gbuffer)
    {
        gbuffer.Clear();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        renderable->Update(0.0f);
        renderable->Draw(&camera, false);
        glFinish();
    }
};

void ExpectPixel(const glm::vec4& actual, const glm::vec4& expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.02f) << what << " component " << i;
}
}

TEST(ParticleSysRenderableGL, DrawsTheParticleIntoDiffuseAndLeavesTheSurfaceGeometry)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (the test suite runs under Xvfb)";
    GLContext& gl = GLContext::Shared();
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    GBuffer gbuffer;
    ASSERT_TRUE(gbuffer.Complete());
    ParticleScene scene;
    ASSERT_NE(scene.renderable->program, nullptr);
    EXPECT_TRUE(scene.boxes.empty()) << scene.boxes.front();
    scene.system->alive = true;
    scene.Frame(gbuffer);

    const int c = Size / 2;
    ExpectPixel(gbuffer.Read(0, c, c), glm::vec4(1, 0, 0, 1), "diffuse at the centre");
    ExpectPixel(gbuffer.Read(1, c, c), glm::vec4(1, 2, 3, 1), "position at the centre");
    ExpectPixel(gbuffer.Read(2, c, c), glm::vec4(0, 0, 1, 0), "normal at the centre");
    ExpectPixel(gbuffer.Read(0, 0, 0), glm::vec4(0, 0, 0, 0), "diffuse in the corner");
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ParticleSysRenderableGL, BlendingTypesSetTheirBlendFunctionAndOthersKeepThePrevious)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (the test suite runs under Xvfb)";
    GLContext& gl = GLContext::Shared();
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    GBuffer gbuffer;
    ParticleScene scene;
    scene.system->alive = true;
    struct Case
    {
        int blendingType;
        GLint source, destination;
    };
    const Case cases[] = {{0, GL_SRC_ALPHA_SATURATE, GL_ONE}, {1, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
                          {2, GL_ONE, GL_ZERO}};
    for (const Case& c : cases)
    {
        glBlendFunc(GL_ONE, GL_ZERO);
        scene.system->EachParticleSystem[0].BlendingType = c.blendingType;
        scene.Frame(gbuffer);
        GLint source = 0, destination = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &source);
        glGetIntegerv(GL_BLEND_DST_RGB, &destination);
        EXPECT_EQ(source, c.source) << "type " << c.blendingType;
        EXPECT_EQ(destination, c.destination) << "type " << c.blendingType;
    }
}

TEST(ParticleSysRenderableGL, ANotAliveSystemDrawsNothing)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs a display (the test suite runs under Xvfb)";
    GLContext& gl = GLContext::Shared();
    ASSERT_NE(gl.context, nullptr) << SDL_GetError();
    GBuffer gbuffer;
    ParticleScene scene;
    scene.system->alive = false;
    scene.Frame(gbuffer);
    ExpectPixel(gbuffer.Read(0, Size / 2, Size / 2), glm::vec4(0, 0, 0, 0), "diffuse at the centre");
}
