// Crystals and statues under a real traced beam at 1/60 s steps.
#include "graphics/Light.h"
#include "particles/ParticleSystem.h"
#include "player/LaserEmitterStaticBehavior.h"
#include "player/LaserLevels.h"
#include "player/PlayerWorld.h"
#include "puzzles/CrystalBehavior.h"
#include "puzzles/StatueBehavior.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

using namespace LaserLevels;

namespace
{
struct CrystalStatueTest : ::testing::Test
{
    PlayerWorld world{true};

    /// An emitter along +x through a statue onto a crystal (whose child holds its light).
    void LoadRoom()
    {
        const std::string light = "<GameObject name=\"CrystalLight\"><NeedSpace bool=\"0\"/><Transform/>"
                                  "<Light><Radius float=\"0.5\"/></Light></GameObject>";
        // Emitter at x = 0, statue at 40 and crystal at 100 share y = 10, so one beam meets both,
        // and switching the emitter off ends both touches. The light is a child object of the
        // crystal, and its radius of 0.5 is what dimming must return to.
        world.Load(EmitterXml({0, 10, 0}) + ObjectXml("Statue", {40, 10, 0}, Unturned, {5, 5, 5}, "<StatueBehavior/>") +
                   ObjectXml("Crystal", {100, 10, 0}, Unturned, {5, 5, 5}, "<CrystalBehavior/>" + light));
    }
    LaserEmitterStaticBehavior* Emitter() { return world.Find("LaserEmitter")->Get<LaserEmitterStaticBehavior>(); }
    CrystalBehavior* Crystal() { return world.Find("Crystal")->Get<CrystalBehavior>(); }
    StatueBehavior* Statue() { return world.Find("Statue")->Get<StatueBehavior>(); }
};
}

// Follows the flash, the lit loop and the dimming through their tween pointers, each expected to
// be null once its tween is over.
TEST_F(CrystalStatueTest, CrystalFlashesThenBreathesWhileTouchedAndDimsWhenLeft)
{
    LoadRoom();
    CrystalBehavior* crystal = Crystal();
    ASSERT_NE(crystal->light, nullptr);
    world.Frames(2);
    ASSERT_NE(crystal->lightUpTween, nullptr) << "the flash starts on the first touch";
    // With the two frames above this makes 27, or 0.45 s, by which time the flash has ended with
    // the radius grown from 0.5 to 5.
    world.Frames(25);
    EXPECT_EQ(crystal->lightUpTween, nullptr);
    ASSERT_NE(crystal->litLoopTween, nullptr) << "the flash settles into the lit loop";
    EXPECT_FLOAT_EQ(crystal->light->Radius, 5.0f);
    world.Frames(80);
    // The loop keeps moving, so a band is checked and not one value.
    EXPECT_LT(crystal->light->IntDif.y, 0.6f) << "breathing towards the lit value";
    EXPECT_GT(crystal->light->IntDif.y, 0.38f);
    Emitter()->on = false;
    world.Frame();
    EXPECT_EQ(crystal->litLoopTween, nullptr);
    ASSERT_NE(crystal->lightDownTween, nullptr);
    world.Frames(25);
    EXPECT_EQ(crystal->lightDownTween, nullptr);
    EXPECT_NEAR(crystal->light->Radius, 0.5f, 1e-4f);
}

TEST_F(CrystalStatueTest, OneFrameTouchNeverReachesTheLitLoop)
{
    LoadRoom();
    world.Frame();
    Emitter()->on = false;
    // In the test above the flash is over by frame 27, so 40 frames are enough to show a lit loop
    // if one followed.
    world.Frames(40);
    EXPECT_EQ(Crystal()->litLoopTween, nullptr);
    EXPECT_EQ(Crystal()->lightUpTween, nullptr);
}

TEST_F(CrystalStatueTest, StatueTogglesItsParticlesOnAtTheFirstTouchAndOffAtTheFirstFrameWithout)
{
    LoadRoom();
    // A code-built system with one record that starts without emitting, as statues ship.
    auto* system = new ParticleSystem();
    ParticleSystemSettings record;
    record.NumberOfParticles = 0;
    record.savedParticleCount = 40;
    record.emitting = false;
    system->EachParticleSystem.push_back(record);
    system->recordCount = 1;
    // The system is never initialised by the world, so its owner and the statue's pointer to it
    // are set by hand.
    system->owner = world.Find("Statue");
    world.Find("Statue")->AddComponent("ParticleSystem", system);
    Statue()->particleSystem = system;
    world.Frames(3);
    EXPECT_TRUE(system->EachParticleSystem[0].emitting);
    Emitter()->on = false;
    world.Frame();
    EXPECT_FALSE(system->EachParticleSystem[0].emitting);
    // Three is an odd number on purpose of the check: a statue that toggled on each untouched
    // frame would be emitting again here.
    world.Frames(3);
    EXPECT_FALSE(system->EachParticleSystem[0].emitting);
    // Goes before the delete so that neither the object nor the statue keeps a dangling pointer.
    // The checks above are EXPECTs, so this is reached even when one fails.
    world.Find("Statue")->Components.erase("ParticleSystem");   // never initialised: not the world's to end
    Statue()->particleSystem = nullptr;
    delete system;
}
