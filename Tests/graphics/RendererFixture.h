#pragma once

#include "core/Engine.h"
#include "core/ObjectAllocatorRegistry.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/DeferredLighting.h"
#include "graphics/Render.h"
#include "graphics/Renderable.h"
#include "objects/Factory.h"
#include "objects/GameLogicManager.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"
#include "objects/TransformManager.h"
#include "platform/GLContext.h"
#include "platform/PlatformWindow.h"

#include <GL/glew.h>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <vector>

/// A real renderer on a hidden window at a small size, with Game/ as working directory, over the real
/// object model: objects and components come from the Factory's pools and are initialised by its update.
class RendererFixture : public ::testing::Test
{
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 90;

    // Game/ is the working directory already while derived fixtures build their members (input bindings).
    RendererFixture() { std::filesystem::current_path(OSTREL_GAME_DIR); }

    // The size and mode the renderer finds in the Engine, as if read from the settings file.
    int settingsWidth = Width;
    int settingsHeight = Height;
    bool settingsFullScreen = false;

    void SetUp() override
    {
        engine = std::make_unique<Engine>(Engine::WithoutSystems{}, false);
        // The tests draw windowed at their own small size.
        engine->fullScreen = settingsFullScreen;
        engine->width = settingsWidth;
        engine->height = settingsHeight;
        window = std::make_unique<PlatformWindow>("ostrel test", 0, 0, Width, Height);
        ASSERT_TRUE(window->IsOpen());
        registry = std::make_unique<ObjectAllocatorRegistry>();
        factory = std::make_unique<Factory>();
        transforms = std::make_unique<TransformManager>();
        spaces = std::make_unique<SpaceManager>();
        logic = std::make_unique<GameLogicManager>();
        logic->Init();
        gm = std::make_unique<GraphicsManager>(window.get(), nullptr);
        resources = std::make_unique<ResourcesManager>();
        resources->StartLoaderThreads();
        resources->UploadDefaults();
        gm->Init();
    }

    void TearDown() override
    {
        // Objects go back to their pools while the renderer and the assets they hold still exist.
        factory->DestroyAllGameObjects();
        factory->Update(0.0f);
        factory->Shutdown();
        transforms->Shutdown();
        logic->Shutdown();
        if (gm)
            gm->Shutdown();
        // Asset GL objects go while the context still exists.
        resources->Shutdown();
        resources.reset();
        gm.reset();
        spaces.reset();
        transforms.reset();
        logic.reset();
        factory.reset();
        registry.reset();
        window.reset();
        engine.reset();
    }

    /// Uploads every queued asset, as the main loop does one per frame.
    void ProcessAllTasks()
    {
        for (int frame = 0; frame < 2000; ++frame)
        {
            bool busy = !resources->IsLoadQueueEmpty() || gm->AreTasksPending();
            for (int i = 0; i < ResourcesManager::LoaderCount; ++i)
                busy = busy || resources->IsLoaderBusy(i);
            if (!busy)
                return;
            gm->ProcessTask();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// A new object of the Factory, initialised by the next InitObjects.
    GameObject* NewObject(const std::string& name)
    {
        GameObject* o = factory->NewGameObject(-1);
        o->Name = name;
        return o;
    }

    /// A pooled component of the class name, added to the object under that name.
    template <typename T>
    T* AddComponent(GameObject* o, const std::string& className)
    {
        auto* c = static_cast<T*>(factory->CreateComponent(className));
        EXPECT_NE(c, nullptr) << className;
        o->AddComponent(className, c);
        return c;
    }

    /// A Transform placed by the world matrix (translation, rotation and scale).
    Transform* AddTransform(GameObject* o, const glm::mat4& world)
    {
        auto* t = AddComponent<Transform>(o, "Transform");
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(world, t->scale, t->rotation, t->position, skew, perspective);
        t->UpdateMatrices();
        return t;
    }

    /// One Factory update: the new objects are initialised (their components join their systems).
    void InitObjects() { factory->Update(0.0f); }

    /// An object with a Transform and a Renderable drawing the mesh with the basic pair.
    GameObject* MakeObject(const std::string& name, const glm::mat4& world, const std::string& mesh = "DefaultCube.obj",
                           const std::string& vert = "basic.vert", const std::string& frag = "basic.frag")
    {
        GameObject* o = NewObject(name);
        AddTransform(o, world);
        auto* r = AddComponent<Renderable>(o, "Renderable");
        r->SetShaders(vert, frag);
        r->SetShaderDataName("basic.xml");
        r->LoadShaderData();
        r->SetMesh(mesh);
        InitObjects();
        return o;
    }

    /// Places the current camera and refreshes its matrices.
    void LookAt(const glm::vec3& eye, const glm::vec3& target)
    {
        Camera& camera = gm->GetCurrentCamera();
        camera.SetPositionAndTarget(eye, target);
        camera.Update();
    }

    /// One RGBA float pixel of a colour attachment of a framebuffer (x, y from the bottom left).
    static glm::vec4 ReadPixel(unsigned int framebuffer, int attachment, int x, int y)
    {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glReadBuffer(framebuffer ? GL_COLOR_ATTACHMENT0 + attachment : GL_BACK);
        glm::vec4 p(0.0f);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, &p.x);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return p;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<PlatformWindow> window;
    std::unique_ptr<ObjectAllocatorRegistry> registry;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<TransformManager> transforms;
    std::unique_ptr<SpaceManager> spaces;
    std::unique_ptr<GameLogicManager> logic;
    std::unique_ptr<GraphicsManager> gm;
    std::unique_ptr<ResourcesManager> resources;
};
