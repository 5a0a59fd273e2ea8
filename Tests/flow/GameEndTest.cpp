// The game end on the real managers at 1/60 s: the player walks into "GameEnd", freezes, the view washes out to
// white, the thanks picture fades in, and only then does a click or SPACE return to the main menu.
#include "player/PlayerWorld.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/KeyCodes.h"
#include "flow/GameEndBehavior.h"
#include "graphics/RenderableHUD.h"
#include "objects/LevelInfo.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace PlayerLevels;

namespace
{
/// The game-end volume at x, with its sounds when asked for.
std::string GameEnd(float x, bool withSounds)
{
    const std::string sounds =
        "<AudioCmp><Sound><Name string=\"ending_light.wav\"/><Type int=\"1\"/><Loop int=\"0\"/></Sound>"
        "<Sound><Name string=\"ending.ogg\"/><Type int=\"0\"/><Loop int=\"0\"/></Sound></AudioCmp>";
    return "<GameObject name=\"GameEnd\"><Transform><Pos X=\"" + std::to_string(x) +
           "\" Y=\"5\" Z=\"0\"/></Transform><GameEndBehavior/>" + (withSounds ? sounds : "") +
           "<CollisionCmp><ResolveCollision bool=\"0\"/><OBB><LocalSca X=\"3\" Y=\"5\" Z=\"10\"/></OBB>"
           "</CollisionCmp></GameObject>\n";
}

/// A player on a floor beside the game end, the thanks picture and the main menu in the level list.
class GameEndWorld
{
public:
    explicit GameEndWorld(bool withSounds = false, bool withPicture = true) : world(false, withSounds)
    {
        world.Load(Floor() + Player(0, 5, 0) + GameEnd(40, withSounds) +
                   (withPicture ? "<GameObject name=\"Thanks4Playing\"><Transform/></GameObject>\n" : ""));
        if (withPicture)
        {
            // The picture needs a GL context to initialise; the ending only drives its alpha.
            thanks = static_cast<RenderableHUD*>(world.objects.factory->CreateComponent("RenderableHUD"));
            world.Find("Thanks4Playing")->AddComponent("RenderableHUD", thanks);
            thanks->alpha = 0.0f;
        }
        auto* menu = new LevelInfo;
        menu->name = "lvl_MainMenu";
        menu->file = "lvl_MainMenu.xml";
        world.objects.levels->AddLevel(menu);
        ending = world.Find("GameEnd")->Get<GameEndBehavior>();
        player = world.StartPlaying();
        world.SettleOnGround();
        world.graphics->fog.maxFogDistance = 600.0f;
        world.graphics->fog.minFogDistance = 100.0f;
        world.graphics->fog.fogColor = glm::vec3(0.4f, 0.5f, 0.6f);
        world.graphics->fog.sunColor = glm::vec3(0.2f, 0.3f, 0.4f);
    }

    void StepIntoTheEnd()
    {
        world.TransformOf("Player")->position.x = 40.0f;
        world.BodyOf("Player")->position.x = 40.0f;
        world.FrameFromPhysics();
    }

    /// Presses and releases the key over two frames.
    void Tap(int key)
    {
        world.Key(key, true);
        world.Frame();
        world.Key(key, false);
        world.Frame();
    }
    void Click()
    {
        world.snapshot.SetMouseButton(0, true);
        world.Frame();
        world.snapshot.SetMouseButton(0, false);
        world.Frame();
    }

    bool WentToTheMenu() const
    {
        LevelInfo* next = world.objects.levels->GetNextLevel();
        return next && next->name == "lvl_MainMenu";
    }

    int TweensNamed(GameObject* object, const std::string& name)
    {
        auto* tweens = object ? static_cast<TweenCmp*>(object->has("TweenCmp")) : nullptr;
        if (!tweens)
            return 0;
        return static_cast<int>(std::count_if(tweens->Tweens.begin(), tweens->Tweens.end(),
                                               [&](const Tween* tween) { return tween->Name == name; }));
    }

    PlayerWorld world;
    GameEndBehavior* ending = nullptr;
    PlayerBehavior* player = nullptr;
    RenderableHUD* thanks = nullptr;
};
}

TEST(GameEnd, TheWashOutThenTheThanksThenOnlyAClickOrSpaceReturnsToTheMenu)
{
    GameEndWorld end;
    end.StepIntoTheEnd();
    end.world.Frame();
    EXPECT_EQ(end.player->state, PlayerBehavior::Frozen);
    EXPECT_EQ(end.player->forwardSpeed, 0.0f);
    EXPECT_EQ(end.TweensNamed(end.world.Find("GameEnd"), "Fog2Face"), 1);
    const float cooldown = end.player->transitionCooldown;

    // A click and SPACE during the 7 s of wash-out and fade do nothing; the picture keeps its alpha until 6 s.
    for (int frame = 2; frame <= 6 * 60 - 4; frame += 2)
    {
        (frame % 4 == 0) ? end.Click() : end.Tap(DIK_SPACE);
        ASSERT_FALSE(end.WentToTheMenu()) << frame;
        ASSERT_EQ(end.thanks->alpha, 0.0f) << frame;
    }
    EXPECT_EQ(end.TweensNamed(end.world.Find("GameEnd"), "Fog2Face"), 1) << "standing in the volume starts it once";
    EXPECT_LT(end.player->transitionCooldown, cooldown) << "the game end leaves the transition cooldown running";
    end.world.Frames(6);
    const FogSettings& fog = end.world.graphics->fog;
    EXPECT_EQ(fog.fogColor, glm::vec3(1.0f));
    EXPECT_EQ(fog.sunColor, glm::vec3(1.0f));
    EXPECT_EQ(fog.minFogDistance, 0.0f);
    EXPECT_GT(fog.maxFogDistance, 0.0f) << "the far fog closes over 10 s";
    EXPECT_FALSE(end.ending->active);

    // The picture fades in over a second (cubic in), then the ending is active.
    int frames = 0;
    while (!end.ending->active && frames < 120)
    {
        const float before = end.thanks->alpha;
        end.world.Frame();
        ++frames;
        ASSERT_GE(end.thanks->alpha, before);
    }
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_EQ(end.thanks->alpha, 1.0f);
    EXPECT_FALSE(end.WentToTheMenu());
    end.world.Frames(3 * 60);
    EXPECT_EQ(fog.maxFogDistance, 0.0f);
    EXPECT_EQ(end.player->state, PlayerBehavior::Frozen) << "frozen for good";

    end.world.CurrentCamera().shaking = true;
    end.Tap(DIK_SPACE);
    EXPECT_TRUE(end.WentToTheMenu());
    EXPECT_FALSE(end.world.CurrentCamera().shaking);
}

TEST(GameEnd, ALeftClickReturnsToTheMenuAndAMissingPictureStillEndsTheGame)
{
    GameEndWorld end(false, false);
    end.StepIntoTheEnd();
    end.world.Frames(6 * 60 + 2);
    EXPECT_TRUE(end.ending->active) << "without the picture the ending is active when the wash-out ends";
    end.Click();
    EXPECT_TRUE(end.WentToTheMenu());
}

TEST(GameEnd, APlayerAlreadyFrozenByATransitionDoesNotStartTheEnding)
{
    GameEndWorld end;
    end.player->state = PlayerBehavior::Frozen;
    end.StepIntoTheEnd();
    end.world.Frames(2);
    EXPECT_EQ(end.TweensNamed(end.world.Find("GameEnd"), "Fog2Face"), 0);
}

namespace
{
/// Frames until the sound's file is loaded (the loader threads read it), at most about ten seconds.
bool WaitForLoad(GameEndWorld& end, Sound* sound)
{
    for (int i = 0; i < 1000 && !sound->HasLoadedAsset(); ++i)
    {
        end.world.Frame();
        if (!sound->HasLoadedAsset())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return sound->HasLoadedAsset();
}
}

TEST(GameEnd, TheLightSoundPlaysAtTheStartAndTheMusicLoopsWithoutPlayingTwice)
{
    GameEndWorld end(true);
    auto* audio = end.world.Find("GameEnd")->Get<AudioCmp>();
    ASSERT_NE(audio, nullptr);
    Sound* light = audio->GetSound("ending_light.wav");
    Sound* music = audio->GetSound("ending.ogg");
    ASSERT_TRUE(light && music);
    ASSERT_TRUE(WaitForLoad(end, light) && WaitForLoad(end, music));

    end.StepIntoTheEnd();
    end.world.Frame();
    EXPECT_TRUE(light->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());
    end.world.Frames(7 * 60 - 4);
    EXPECT_FALSE(end.ending->active);
    EXPECT_FALSE(music->IsPlaying()) << "the music waits for the thanks picture";
    end.world.Frames(8);
    ASSERT_TRUE(end.ending->active);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Voices.size(), 1u);
    end.world.Frames(30);
    EXPECT_EQ(music->Voices.size(), 1u) << "never on top of itself";
    // When it has ended it starts again.
    music->Stop();
    end.world.Frames(3);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Voices.size(), 1u);
}

TEST(GameEnd, TheEffectsVolumeIsRestoredOnExitAndAnEndingWithoutSoundsLeavesItAlone)
{
    struct Case
    {
        bool withSounds;
        float volumeWhenActive;
        float volumeBeforeExit;
        float volumeAfterExit;
    };
    // With sounds the volume is read on the first active frame (a 0 is read again every frame) and written back on
    // exit; without sounds nothing is read, so nothing may be written.
    const Case cases[] = {{true, 0.0f, 0.0f, 0.0f}, {true, 0.6f, 0.9f, 0.6f}, {false, 0.6f, 0.9f, 0.9f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.withSounds);
        SCOPED_TRACE(c.volumeWhenActive);
        GameEndWorld end(c.withSounds);
        AudioManager* audio = end.world.audio.get();
        std::unique_ptr<AudioManager> own;
        if (!audio)
        {
            own = std::make_unique<AudioManager>();
            audio = own.get();
        }
        audio->EffectsVolume = c.volumeWhenActive;
        end.StepIntoTheEnd();
        end.world.Frames(7 * 60 + 4);
        ASSERT_TRUE(end.ending->active);
        audio->EffectsVolume = c.volumeBeforeExit;
        end.Tap(DIK_SPACE);
        ASSERT_TRUE(end.WentToTheMenu());
        EXPECT_FLOAT_EQ(audio->EffectsVolume, c.volumeAfterExit);
    }
}
