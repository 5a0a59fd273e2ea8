#include "tweens/Tween.h"

#include "graphics/Light.h"
#include "objects/ComponentCreatorType.h"
#include "tweens/TweenWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Pooled objects are freed on loader threads (duplicates and dropped scenes) while the update thread runs
// the tweens: the release hook and the update pass must not race.
TEST(TweenThreaded, ComponentsFreedOnAnotherThreadWhileTweensRunAreSafe)
{
    TweenWorld world;
    GameObject* driver = world.Object("Driver");
    std::vector<float> values(50, 0.0f);
    for (float& value : values)
    {
        Tween* tween = ValueTween(driver, &value, 1.0f, 0.5f);
        tween->LoopType = LoopType::PingPong;
        tween->Start();
    }
    std::atomic<bool> running{true};
    std::thread loader([&] {
        ComponentCreatorType<Light> creator;
        while (running)
            creator.Create()->Destroy();
    });
    for (int frame = 0; frame < 600; ++frame)
    {
        world.Step();
        // Gameplay starts and ends bound tweens between passes too.
        Tween* flash = ValueTween(driver, &values[static_cast<std::size_t>(frame) % values.size()], 2.0f, 0.0f);
        flash->Start();
    }
    running = false;
    loader.join();
    for (float value : values)
    {
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 2.0f);
    }
}
