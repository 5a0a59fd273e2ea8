#pragma once

#include "core/Engine.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/HUD.h"
#include "graphics/DeferredLighting.h"
#include "graphics/Render.h"
#include "graphics/Renderable.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"
#include "platform/GLContext.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <memory>
#include <vector>

/// A real renderer on a hidden window at a small size, with Game/ as working directory.
class RendererFixture : public ::testing::Test
{
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 90;

    void SetUp() override
    {
        std::filesystem::current_path(OSTREL_GAME_DIR);
        engine = std::make_unique<Engine>();
        engine->width = Width;
        engine->height = Height;
        window = CreateHiddenGLWindow(Width, Height);
        ASSERT_NE(window, nullptr);
        factory = std::make_unique<Factory>();
        gm = std::make_unique<GraphicsManager>(window, nullptr);
        resources = std::make_unique<ResourcesManager>();
        resources->StartLoaderThreads();
        resources->UploadDefaults();
        gm->Init();
    }

    void TearDown() override
    {
        for (GameObject* o : objects)
        {
            for (auto& [name, c] : o->Components)
            {
                c->Terminate();
                c->Destroy();
            }
            delete o;
        }
        objects.clear();
        factory->objects.clear();
        if (gm)
            gm->Shutdown();
        resources.reset();
        gm.reset();
        factory.reset();
        DestroyHiddenGLWindow(window);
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

    /// An object with a Transform and a Renderable drawing the mesh with the basic pair.
    GameObject* MakeObject(const std::string& name, const glm::mat4& world, const std::string& mesh = "DefaultCube.obj",
                           const std::string& vert = "basic.vert", const std::string& frag = "basic.frag")
    {
        auto* o = new GameObject();
        o->Name = name;
        auto* t = new Transform();
        t->worldMatrix = world;
        o->AddComponent("Transform", t);
        auto* r = new Renderable();
        r->SetShaders(vert, frag);
        r->SetShaderDataName("basic.xml");
        r->LoadShaderData();
        r->SetMesh(mesh);
        o->AddComponent("Renderable", r);
        r->Init();
        objects.push_back(o);
        factory->objects.push_back(o);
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
    void* window = nullptr;
    std::unique_ptr<Factory> factory;
    std::unique_ptr<GraphicsManager> gm;
    std::unique_ptr<ResourcesManager> resources;
    std::vector<GameObject*> objects;
};
