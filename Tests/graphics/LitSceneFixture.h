#pragma once

// A renderer with an octree, generated textures and helpers that place lit objects, lights and columns.

#include "RendererFixture.h"

#include "graphics/Light.h"
#include "graphics/MaterialTextures.h"
#include "graphics/Texture.h"
#include "objects/SpaceManager.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LitSceneFixture : public RendererFixture
{
protected:
    void SetUp() override
    {
        RendererFixture::SetUp();
        // No sun and no fog unless a test asks for them: only the lights under test shine.
        gm->fog.sunColor = glm::vec3(0.0f);
        gm->fog.minFogDistance = gm->fog.maxFogDistance = 100000.0f;
        folder = std::filesystem::temp_directory_path() /
                 ("ostrel_lights_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        textures.clear();
        RendererFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// An uploaded texture of a generated picture, owned by the fixture.
    Texture* MakeTexture(const DdsImage& image)
    {
        const std::string path = (folder / ("t" + std::to_string(textures.size()) + ".dds")).string();
        EXPECT_TRUE(WriteDds(path, image));
        auto texture = std::make_unique<Texture>("generated-" + std::to_string(textures.size()));
        texture->ReadFile(path);
        texture->Upload();
        EXPECT_TRUE(texture->IsUploaded());
        textures.push_back(std::move(texture));
        return textures.back().get();
    }

    Texture* Solid(const glm::vec4& colour) { return MakeTexture(MaterialTextures::Solid(colour)); }

    /// A new object with a Transform of these values; its components are initialised by Attach.
    GameObject* MakePlaced(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                           const glm::vec3& scale)
    {
        GameObject* o = NewObject(name);
        auto* t = AddComponent<Transform>(o, "Transform");
        t->position = position;
        t->rotation = rotation;
        t->scale = scale;
        t->UpdateMatrices();
        return o;
    }

    /// Adds a pooled component of class T, configured before the Factory initialises the object.
    template <typename T>
    T* Attach(GameObject* o, const std::function<void(T&)>& configure)
    {
        const std::string className = T().GetTypeName();
        T* c = AddComponent<T>(o, className);
        configure(*c);
        InitObjects();
        return c;
    }

    Light* AddLight(int type, const glm::vec3& position, const glm::vec3& direction, float cutoff)
    {
        GameObject* o = MakePlaced("Lamp", position, glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
        return Attach<Light>(o, [&](Light& l) {
            l.Type = type;
            l.Position = glm::vec4(position, 1.0f);
            l.Direction = glm::vec4(direction, 0.0f);
            l.Cutoff = cutoff;
            l.Exponent = 1.0f;
            l.IntDif = glm::vec3(1.0f);
            l.IntSpec = glm::vec3(0.0f);
            l.Attenuation = glm::vec3(1.0f, 0.0f, 0.0f);
        });
    }

    /// The window pixel (x, y from the bottom left) where the current camera sees a world point.
    glm::ivec2 PixelOf(const glm::vec3& world)
    {
        const Camera& c = gm->GetCurrentCamera();
        const glm::vec4 clip = c.projection * c.view * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2(int((ndc.x * 0.5f + 0.5f) * Width), int((ndc.y * 0.5f + 0.5f) * Height));
    }

    /// The lit colour where the camera sees a world point.
    glm::vec4 LitAt(const glm::vec3& world)
    {
        const glm::ivec2 p = PixelOf(world);
        return ReadPixel(gm->render->framebuffer, 0, p.x, p.y);
    }

    /// A G-buffer layer (0 diffuse, 1 position, 2 normal, 3 specular, 4 emissive) where the camera sees a point.
    glm::vec4 GBufferAt(int layer, const glm::vec3& world)
    {
        const glm::ivec2 p = PixelOf(world);
        return ReadPixel(gm->gBuffer->framebuffer, layer, p.x, p.y);
    }

    /// Frames of the transforms, then the renderer: the second one sees the octree leaves as visible
    /// before, as spot lights need.
    void Frames(int count = 2)
    {
        for (int i = 0; i < count; ++i)
        {
            transforms->Update(1.0f / 60.0f);
            gm->Update(0.0f);
        }
    }

    static float Luminance(const glm::vec4& c) { return c.r + c.g + c.b; }

    std::filesystem::path folder;
    std::vector<std::unique_ptr<Texture>> textures;
};
