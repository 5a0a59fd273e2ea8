/*
 * Fades a playing sound by letting a tween write into its MaxVolume. The tween changes the number,
 * and the audio step that follows carries it to the voice's gain, so tweens must update before
 * audio in every frame. The second test covers lifetime: the tween holds a bare pointer into the
 * sound and has to lose it when the sound is destroyed first.
 */
#include "AudioTestSupport.h"

#include "tweens/Tween.h"
#include "tweens/TweenManager.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
struct SoundFade : testing::Test
{
    SoundWorld sound;
    std::unique_ptr<TweenManager> tweens;
    Sound* hum = nullptr;
    VoiceHandle voice;

    void SetUp() override
    {
        tweens = std::make_unique<TweenManager>();
        tweens->Init();
        // With both volumes at 1 the voice's gain follows MaxVolume alone, so the tests can
        // compare it with the tween's value directly.
        sound.audio.MasterVolume = sound.audio.EffectsVolume = 1.0f;
        sound.WriteSound("hum.wav", 1.0f);
        sound.Read(SoundObject("Box", SoundElement("hum.wav", 1, -1)));
        ASSERT_TRUE(WaitForAsset("hum.wav"));
        sound.Step();
        hum = sound.AudioOf("Box")->GetSound("hum.wav");
        ASSERT_NE(hum, nullptr);
        voice = hum->Play();
        ASSERT_TRUE(voice);
    }
    void TearDown() override
    {
        // The objects go while the tween manager and the sound world still exist, since both are
        // members that are destroyed only after this.
        sound.world.factory->DestroyAllGameObjects();
        sound.world.Frame();
    }

    /// A value tween of the sound's MaxVolume to the level over the seconds.
    void FadeTo(float level, float seconds)
    {
        Tween* fade = CreateTween(sound.world.factory->FindGameObjectByName("Box"));
        fade->TweenType = TweenType::ValueTo;
        // The address is stored, not the value, so the tween writes straight into the sound for as
        // long as this entry exists.
        fade->Targets["v"] = &hum->MaxVolume;
        fade->Amounts["v"] = level;
        fade->Duration = seconds;
        fade->Start();
    }

    /// Tweens, then audio, as the update thread runs them.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            tweens->Update(Frame);
            sound.Step();
        }
    }
};
}

TEST_F(SoundFade, ATweenOnMaxVolumeFadesThePlayingVoice)
{
    FadeTo(0.0f, 1.0f);
    Frames(30);
    EXPECT_NEAR(StateOf(voice).gain, 0.5f, 0.05f) << "half way";
    // Together with the first 30 frames this passes the end of the 1 s fade, so the last value is
    // fully reached.
    Frames(31);
    EXPECT_NEAR(StateOf(voice).gain, 0.0f, 1e-4f);
    EXPECT_TRUE(voice.IsPlaying()) << "a fade changes the volume only";
}

TEST_F(SoundFade, ASoundThatGoesAwayMidFadeIsNoLongerWritten)
{
    // The tween lives on another object, so it outlives the sound's AudioCmp.
    GameObject* keeper = sound.world.factory->NewGameObject(-1);
    keeper->Name = "Keeper";
    sound.world.Frame();
    Tween* fade = CreateTween(keeper);
    fade->TweenType = TweenType::ValueTo;
    fade->Targets["v"] = &hum->MaxVolume;
    fade->Amounts["v"] = 0.0f;
    fade->Duration = 2.0f;
    fade->Start();
    Frames(10);
    // Shows that the target is still bound in mid-fade, so that its absence below is due to the
    // destroyed sound and not to a finished tween.
    EXPECT_EQ(fade->Targets.count("v"), 1u);
    sound.world.factory->DestroyGameObject(sound.world.factory->FindGameObjectByName("Box"));
    sound.world.Frame();
    EXPECT_EQ(fade->Targets.count("v"), 0u) << "unbound when its sound went";
    Frames(200); // runs on and completes without writing anywhere
}
