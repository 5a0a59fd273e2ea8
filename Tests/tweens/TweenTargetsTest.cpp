/*
 * Checks tweens that write to floats inside components or plain structs, including ones outside
 * the tween's own object. A tween holds raw pointers in Targets, matched by key with the end
 * values in Amounts, so a pointer has to be unbound before its owner disappears. The remaining
 * keys carry on, and the tween still completes.
 */
#include "tweens/Tween.h"

#include "graphics/Light.h"
#include "graphics/RenderableHUD.h"
#include "objects/ComponentCreatorType.h"
#include "tweens/TweenWorld.h"

#include <gtest/gtest.h>

namespace
{
bool completed = false;

// The cast down to T holds because the creator is the one made for T.
template <class T>
T* Attach(GameObject* object, const char* name)
{
    ComponentCreatorType<T> creator;
    auto* component = static_cast<T*>(creator.Create());
    object->AddComponent(name, component);
    return component;
}
}

TEST(TweenTargets, AValueTweenDrivesALightsRadiusToItsEndValue)
{
    TweenWorld world;
    GameObject* lamp = world.Object("Lamp");
    Light* light = Attach<Light>(lamp, "Light");
    light->Radius = 10.0f;
    Tween* tween = ValueTween(lamp, &light->Radius, 40.0f, 0.5f);
    tween->EaseType = EaseType::QuadInOut;
    tween->Start();
    // 15 frames are 0.25 s, half the duration, where QuadInOut is halfway: 10 + 30 / 2 = 25. The
    // next 16 include the finishing frame.
    world.Step(15);
    EXPECT_NEAR(light->Radius, 25.0f, 0.05f);
    world.Step(16);
    EXPECT_EQ(light->Radius, 40.0f);
}

TEST(TweenTargets, AValueTweenOnAnotherObjectsAlphaPingPongsBetweenItsEnds)
{
    TweenWorld world;
    GameObject* driver = world.Object("Driver");
    GameObject* panel = world.Object("Panel");
    RenderableHUD* hud = Attach<RenderableHUD>(panel, "RenderableHUD");
    hud->alpha = 0.0f;
    Tween* tween = ValueTween(driver, &hud->alpha, 1.0f, 0.6f);
    tween->LoopType = LoopType::PingPong;
    tween->Start();
    float highest = 0.0f;
    // A leg of 0.6 s is 36 frames, so 72 go up and back.
    for (int frame = 0; frame < 72; ++frame)
    {
        world.Step();
        highest = std::max(highest, hud->alpha);
        ASSERT_GE(hud->alpha, 0.0f);
        ASSERT_LE(hud->alpha, 1.0f);
    }
    EXPECT_GT(highest, 0.98f);
    EXPECT_LT(hud->alpha, 0.05f); // back at the start after two legs
}

TEST(TweenTargets, ATweenWhoseTargetGoesAwayIsUnboundAndStillCompletes)
{
    TweenWorld world;
    GameObject* driver = world.Object("Driver");
    GameObject* lamp = world.Object("Lamp");
    Light* light = Attach<Light>(lamp, "Light");
    float own = 0.0f;
    Tween* tween = CreateTween(driver);
    tween->TweenType = TweenType::ValueTo;
    tween->Targets = {{"r", &light->Radius}, {"v", &own}};
    tween->Amounts = {{"r", 50.0f}, {"v", 2.0f}};
    tween->Duration = 0.5f;
    completed = false;
    tween->OnComplete = [](GameObject*) { completed = true; };
    tween->Start();
    world.Step(10);
    // The tween is a third of the way through and still points into the light, so the "r" key must
    // go while "v" runs on.
    world.world.factory->DestroyGameObject(lamp);
    world.world.Frame();
    EXPECT_EQ(tween->Targets.count("r"), 0u);
    world.Step(30);
    EXPECT_TRUE(completed);
    EXPECT_EQ(own, 2.0f);
}

TEST(TweenTargets, ReleasingAComponentsTweensByHandUnbindsOnlyItsFloats)
{
    TweenWorld world;
    GameObject* driver = world.Object("Driver");
    struct Holder
    {
        float a = 0.0f;
        float b = 0.0f;
    } holder, other;
    Tween* tween = CreateTween(driver);
    tween->TweenType = TweenType::ValueTo;
    tween->Targets = {{"a", &holder.a}, {"b", &holder.b}, {"c", &other.a}};
    tween->Amounts = {{"a", 1.0f}, {"b", 1.0f}, {"c", 1.0f}};
    tween->Duration = 0.1f;
    tween->Start();
    // holder.a shares the holder's address but holder.b lies further in, so matching that address
    // alone would miss b. The release comes before the first step, so both stay 0.
    ReleaseTweenTargets(&holder);
    world.Step(10);
    EXPECT_EQ(holder.a, 0.0f);
    EXPECT_EQ(holder.b, 0.0f);
    EXPECT_EQ(other.a, 1.0f);
}
