#include "flow/DieFade.h"
#include "flow/LoadingBehavior.h"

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
    fade->FadeOutFinished();
    EXPECT_FALSE(fade->IsReady());
    fade->FadeInFinished();
    EXPECT_TRUE(fade->IsReady());
    fade->Terminate();
    fade->Destroy();
}

TEST(LoadingBehavior, FiveLoaderReportsEndTheLoadingScreenOnce)
{
    ObjectWorld world;
    auto* loading = static_cast<LoadingBehavior*>(world.factory->CreateComponent("LoadingBehavior"));
    loading->Init();
    EXPECT_EQ(loading->GetLoadingFlag(), 1);
    int finished = 0;
    for (int thread = 1; thread <= 5; ++thread)
    {
        EXPECT_EQ(loading->GetLoadingFlag(), 1);
        finished += loading->OnThreadFinished(thread) ? 1 : 0;
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(loading->GetLoadingFlag(), 0);
    loading->OnShowLoadingScreen();
    EXPECT_EQ(loading->GetLoadingFlag(), 1);
    loading->Hide();
    EXPECT_EQ(loading->GetLoadingFlag(), 0);
    loading->Terminate();
    loading->Destroy();
}
