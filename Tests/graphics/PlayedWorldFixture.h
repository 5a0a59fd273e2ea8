// The lit renderer with the update-thread systems a played level needs, stepped at exactly 1/60 s.
#pragma once

#include "graphics/LitSceneFixture.h"
#include "graphics/SampleScene.h"
#include "graphics/ScreenProbe.h"

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "graphics/GraphicsManager.h"
#include "particles/ParticleSystemManager.h"
#include "physics/CollisionManager.h"
#include "tweens/TweenManager.h"

#include <cmath>
#include <memory>
#include <vector>

class PlayedWorldFixture : public LitSceneFixture
{
protected:
    void SetUp() override
    {
        LitSceneFixture::SetUp();
        events = std::make_unique<EventManager>();
        events->Init();
        input = std::make_unique<InputManager>(false);
        tweens = std::make_unique<TweenManager>();
        particles = std::make_unique<ParticleSystemManager>();
        collision = std::make_unique<CollisionManager>();
        collision->Init();
        collision->debugDraw = false;
    }
    void TearDown() override
    {
        SampleScene::Unload(level);
        collision->Shutdown();
        collision.reset();
        LitSceneFixture::TearDown();
        particles.reset();
        tweens.reset();
        input.reset();
        events->Shutdown();
        events.reset();
    }
    /// Game frames at 1/60 s in the update thread's order, then the renderer.
    void Play(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            factory->Update(1.0f / 60.0f);
            tweens->Update(1.0f / 60.0f);
            logic->Update(1.0f / 60.0f);
            particles->Update(1.0f / 60.0f);
            transforms->Update(1.0f / 60.0f);
            collision->Update(1.0f / 60.0f);
        }
        Frames(2);
    }
    std::vector<glm::vec4> Picture() { return ScreenProbe::Read(gm->render->framebuffer, 0, 0, 0, Width, Height); }
    /// The final picture, with the HUD laid over the scene.
    std::vector<glm::vec4> Screen() const { return ScreenProbe::Read(0, 0, 0, 0, Width, Height); }
    /// Game frames each followed by one drawn frame, as the two threads take turns: the texts a menu queues are
    /// drawn by the frame after it.
    void StepDrawn(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            factory->Update(1.0f / 60.0f);
            tweens->Update(1.0f / 60.0f);
            logic->Update(1.0f / 60.0f);
            transforms->Update(1.0f / 60.0f);
            Frames(1);
        }
    }
    /// How much two pictures differ inside the rectangle (fractions of the view, from the bottom left).
    static float Difference(const std::vector<glm::vec4>& a, const std::vector<glm::vec4>& b, float x0, float y0,
                            float x1, float y1)
    {
        float sum = 0.0f;
        for (int y = int(y0 * Height); y < int(y1 * Height); ++y)
            for (int x = int(x0 * Width); x < int(x1 * Width); ++x)
            {
                const glm::vec4 d = a[y * Width + x] - b[y * Width + x];
                sum += std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b);
            }
        return sum;
    }

    std::vector<GameObject*> level;
    std::unique_ptr<EventManager> events;
    std::unique_ptr<InputManager> input;
    std::unique_ptr<TweenManager> tweens;
    std::unique_ptr<ParticleSystemManager> particles;
    std::unique_ptr<CollisionManager> collision;
};
