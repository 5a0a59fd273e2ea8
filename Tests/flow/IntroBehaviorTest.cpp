// The intro on the real managers at 1/60 s: its timeline without input, the skip rule by stage, the glow tweens a
// skip leaves or removes, and the level change that happens once however often the player clicks.
#include "core/KeyCodes.h"
#include "flow/IntroBehavior.h"
#include "graphics/RenderableHUD.h"
#include "objects/LevelManager.h"
#include "player/PlayerWorld.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
std::string Picture(const std::string& name, float alpha)
{
    return "<GameObject name=\"" + name + "\"><NeedSpace bool=\"0\"/><Transform><Sca X=\"0.5\" Y=\"0.4\" Z=\"1\"/>"
           "</Transform><RenderableHUD><Mesh string=\"Quad.obj\"/><Texture string=\"" + name +
           ".dds\"/><VertShader string=\"HUD.vert\"/><FragShader string=\"HUD.frag\"/><Alpha float=\"" +
           std::to_string(alpha) + "\"/></RenderableHUD></GameObject>\n";
}

struct IntroTest : ::testing::Test
{
    PlayerWorld world{true};

    void SetUp() override
    {
        // A level list whose first level is the intro, so the intro can ask for the next one.
        world.folder.WriteWorld();
        world.objects.levels = std::make_unique<LevelManager>();
        ASSERT_EQ(world.objects.levels->GetCurrentLevel()->name, "lvl_Intro");
        world.Load(Picture("ostrelBackground", 1.0f) + Picture("disclaimer", 1.0f) + Picture("halvexLogo", 1.0f) +
                   Picture("brannockLogo", 0.0f) + Picture("ostrelLogo", 0.0f) +
                   "<GameObject name=\"Intro\"><NeedSpace bool=\"0\"/><IntroBehavior/></GameObject>\n");
    }
    bool LevelChangeAsked() { return world.objects.levels->GetNextLevel() != world.objects.levels->GetCurrentLevel(); }
    RenderableHUD* Hud(const char* name) { return world.Find(name)->Get<RenderableHUD>(); }
    int Stage() { return IntroBehavior::CurrentStage(); }
    /// Frames until the stage is reached; the count (at most the limit).
    int FramesUntil(int stage, int limit = 2000)
    {
        int frames = 0;
        while (Stage() != stage && frames < limit)
        {
            world.Frame();
            ++frames;
        }
        return frames;
    }
    /// One frame with the key (or the left button) going down, then one with it up again.
    void Press(int key = DIK_RETURN)
    {
        world.Key(key, true);
        world.Frame();
        world.Key(key, false);
    }
    void Click()
    {
        world.snapshot.SetMouseButton(0, true);
        world.Frame();
        world.snapshot.SetMouseButton(0, false);
    }
    bool HasTween(const char* object, Tween* tween)
    {
        auto* tweens = world.Find(object)->Get<TweenCmp>();
        return tweens && std::find(tweens->Tweens.begin(), tweens->Tweens.end(), tween) != tweens->Tweens.end();
    }
};
}

TEST_F(IntroTest, WithoutInputEveryPictureFadesInHoldsAndFadesOutAndTheLevelChangesAfter24Seconds)
{
    EXPECT_EQ(Stage(), IntroBehavior::DisclaimerIn);
    EXPECT_EQ(Hud("disclaimer")->alpha, 0.0f) << "the disclaimer starts dark";
    // Stage changes in order, with the second (frame / 60) each began.
    struct Change
    {
        int stage;
        float at;
    };
    const Change expected[] = {{IntroBehavior::DisclaimerHeld, 1},  {IntroBehavior::DisclaimerOutStage, 6},
                               {IntroBehavior::GapBeforeSchool, 7}, {IntroBehavior::SchoolIn, 8},
                               {IntroBehavior::SchoolHeld, 9},      {IntroBehavior::SchoolOut, 12},
                               {IntroBehavior::GapBeforeTeam, 13},  {IntroBehavior::TeamIn, 14},
                               {IntroBehavior::TeamHeld, 15},       {IntroBehavior::TeamOut, 17},
                               {IntroBehavior::GapBeforeGame, 18},  {IntroBehavior::GameIn, 19},
                               {IntroBehavior::GameHeld, 20},       {IntroBehavior::GameOut, 23},
                               {IntroBehavior::Finished, 24}};
    const glm::vec3 logoScale = world.TransformOf("ostrelLogo")->scale;
    int frame = 0;
    float schoolHighest = 0.0f;
    for (const Change& change : expected)
    {
        const int previous = Stage();
        while (Stage() == previous && frame < 1600)
        {
            EXPECT_FALSE(LevelChangeAsked()) << frame;
            world.Frame();
            ++frame;
            schoolHighest = std::max(schoolHighest, Hud("halvexLogo")->alpha);
        }
        EXPECT_EQ(Stage(), change.stage) << "at frame " << frame;
        // Each step waits for the frame after its tween's end; a few frames' slack over the whole sequence.
        EXPECT_NEAR(frame / 60.0f, change.at, 0.15f) << "stage " << change.stage;
    }
    EXPECT_TRUE(LevelChangeAsked());
    EXPECT_EQ(world.objects.levels->GetNextLevel()->name, "lvl_MainMenu");
    EXPECT_FLOAT_EQ(schoolHighest, 1.0f);
    EXPECT_EQ(Hud("ostrelLogo")->alpha, 0.0f);
    EXPECT_FLOAT_EQ(Hud("ostrelBackground")->alpha, 1.0f) << "the background keeps its alpha";
    // The game logo grows by a quarter on each axis over eight seconds from its fade-in.
    world.Frames(3 * 60 + 5);
    const glm::vec3 grown = world.TransformOf("ostrelLogo")->scale - logoScale;
    EXPECT_NEAR(grown.x, 0.25f, 1e-4f);
    EXPECT_NEAR(grown.y, 0.25f, 1e-4f);
    EXPECT_NEAR(grown.z, 0.25f, 1e-4f);
}

TEST_F(IntroTest, ReturnDuringTheDisclaimersHoldStartsTheSchoolLogoAtOnceWithoutTheGap)
{
    world.Frames(3 * 60);
    ASSERT_EQ(Stage(), IntroBehavior::DisclaimerHeld);
    Press(DIK_RETURN);
    EXPECT_EQ(Hud("disclaimer")->alpha, 0.0f);
    EXPECT_EQ(Stage(), IntroBehavior::SchoolIn);
    EXPECT_EQ(Hud("halvexLogo")->alpha, 0.0f) << "the school logo starts dark";
    world.Frame();
    EXPECT_GT(Hud("halvexLogo")->alpha, 0.0f) << "fading in from the next frame";
    EXPECT_NEAR(FramesUntil(IntroBehavior::SchoolHeld), 60, 2);
}

TEST_F(IntroTest, EverySkipKeyAndTheLeftButtonSkip)
{
    for (int key : {DIK_ESCAPE, DIK_NUMPADENTER})
    {
        const int before = Stage();
        Press(key);
        EXPECT_NE(Stage(), before) << key;
        world.Frames(3);
    }
    EXPECT_EQ(Stage(), IntroBehavior::TeamIn);
    Click();
    EXPECT_EQ(Stage(), IntroBehavior::GameIn);
}

TEST_F(IntroTest, ASkipWhileALogoFadesInRemovesItsGlowAndOneWhileItIsHeldLeavesTheGlowRunningUnseen)
{
    Press();   // disclaimer -> school logo fading in
    ASSERT_EQ(Stage(), IntroBehavior::SchoolIn);
    world.Frames(10);
    Tween* schoolGlow = world.Find("halvexLogo")->Get<TweenCmp>()->Tweens.back();
    ASSERT_EQ(schoolGlow->Targets.count("g"), 1u);
    Press();   // stage 3: alpha and glow removed
    ASSERT_EQ(Stage(), IntroBehavior::TeamIn);
    world.Frame();
    EXPECT_FALSE(HasTween("halvexLogo", schoolGlow));
    const float glowAfterSkip = Hud("halvexLogo")->glow;
    world.Frames(20);
    EXPECT_EQ(Hud("halvexLogo")->glow, glowAfterSkip);

    FramesUntil(IntroBehavior::TeamHeld);
    Tween* teamGlow = world.Find("brannockLogo")->Get<TweenCmp>()->FindTween("GlowBrannockLogo");
    ASSERT_NE(teamGlow, nullptr);
    Press();   // stage 7: the hold's timer removed, the glow left running
    EXPECT_EQ(Stage(), IntroBehavior::GameIn);
    EXPECT_EQ(Hud("brannockLogo")->alpha, 0.0f);
    const float glowBefore = Hud("brannockLogo")->glow;
    world.Frames(10);
    EXPECT_TRUE(HasTween("brannockLogo", teamGlow));
    EXPECT_NE(Hud("brannockLogo")->glow, glowBefore);
}

TEST_F(IntroTest, TwoSkipsInTwoFramesSkipTwoLogos)
{
    world.Key(DIK_RETURN, true);
    world.Frame();
    world.snapshot.SetMouseButton(0, true);   // the key is held, the button goes down: a second trigger
    world.Frame();
    world.Key(DIK_RETURN, false);
    world.snapshot.SetMouseButton(0, false);
    EXPECT_EQ(Stage(), IntroBehavior::TeamIn);
    EXPECT_EQ(Hud("disclaimer")->alpha, 0.0f);
    EXPECT_EQ(Hud("halvexLogo")->alpha, 0.0f);
}

TEST_F(IntroTest, AClickInAGapDoesNothingAndOnTheLastLogoChangesTheLevelOnceWhateverFollows)
{
    FramesUntil(IntroBehavior::GapBeforeSchool);
    Click();
    EXPECT_EQ(Stage(), IntroBehavior::GapBeforeSchool) << "no skip in the gaps";
    EXPECT_EQ(Hud("halvexLogo")->alpha, 1.0f) << "the school logo has not started";

    FramesUntil(IntroBehavior::GameOut);
    world.Frames(20);
    Click();
    EXPECT_TRUE(LevelChangeAsked());
    EXPECT_EQ(Stage(), IntroBehavior::Finished);
    EXPECT_EQ(Hud("ostrelLogo")->alpha, 0.0f);
    // A skip on the very next frame (the button is still down, RETURN goes down), a later click and the end of
    // the sequence's own timers change nothing more.
    Press(DIK_RETURN);
    EXPECT_EQ(Stage(), IntroBehavior::Finished);
    world.Frame();
    Click();
    world.Frames(120);
    EXPECT_EQ(Stage(), IntroBehavior::Finished);
    EXPECT_EQ(world.objects.levels->GetNextLevel()->name, "lvl_MainMenu");
}

TEST_F(IntroTest, ARunAfterAnEarlierOneStartsFromTheDisclaimer)
{
    FramesUntil(IntroBehavior::SchoolHeld);
    world.objects.factory->DestroyGameObject(world.Find("Intro"));
    world.Frame();
    world.Add("<GameObject name=\"Intro\"><NeedSpace bool=\"0\"/><IntroBehavior/></GameObject>\n");
    world.Frame();
    EXPECT_EQ(Stage(), IntroBehavior::DisclaimerIn);
    for (int skip = 0; skip < 4; ++skip)
    {
        Press();
        world.Frame();   // the key is seen up again
    }
    EXPECT_TRUE(LevelChangeAsked()) << "four skips from the disclaimer end the intro";
}
