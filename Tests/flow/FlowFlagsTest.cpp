/*
 * Drives DieFade's readiness by calling its handlers directly, with no frame run, so tween timing
 * plays no part.
 */
#include "flow/DieFade.h"

#include "support/ObjectWorld.h"

#include <gtest/gtest.h>

TEST(DieFade, IsReadyFromItsInitUntilADeathAndAgainAfterTheFadeIn)
{
    ObjectWorld world;
    auto* fade = static_cast<DieFade*>(world.factory->CreateComponent("DieFade"));
    EXPECT_FALSE(fade->IsReady());
    fade->Init();
    EXPECT_TRUE(fade->IsReady());
    fade->OnPlayerDied("PlayerDied");
    EXPECT_FALSE(fade->IsReady());
    // The end of the fade-out alone must not restore readiness.
    fade->FadeOutFinished();
    EXPECT_FALSE(fade->IsReady());
    fade->FadeInFinished();
    EXPECT_TRUE(fade->IsReady());
    fade->Terminate();
    fade->Destroy();
}
