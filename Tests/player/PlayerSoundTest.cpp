/*
 * Checks that the player's movement starts, pauses and stops the right sounds on the real audio
 * system. PlayerSounds loads a player carrying an AudioCmp with four sounds and waits for the
 * loader threads before play begins. The tests then drive falls, jumps and steps frame by frame
 * and ask the Sound objects what they are doing.
 */
#include "PlayerWorld.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/KeyCodes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace PlayerLevels;

namespace
{
/// The player with its four sounds, as in the world level.
std::string PlayerWithSounds(float y)
{
    std::string player = Player(0, y, 0);
    const std::string sounds =
        "<AudioCmp>"
        "<Sound><Name string=\"player_footsteps.mp3\"/><Loop int=\"-1\"/><Type int=\"1\"/></Sound>"
        "<Sound><Name string=\"player_falling_air_sound.wav\"/><Loop int=\"-1\"/><Type int=\"1\"/></Sound>"
        "<Sound><Name string=\"player_fall.mp3\"/><Type int=\"1\"/></Sound>"
        "<Sound><Name string=\"player_jump.mp3\"/><Type int=\"1\"/></Sound>"
        "</AudioCmp>";
    // The sounds go in front of the last closing tag, so the AudioCmp becomes part of the Player
    // object and not a sibling.
    return player.insert(player.rfind("</GameObject>"), sounds);
}

class PlayerSounds : public ::testing::Test
{
protected:
    void Start(float y)
    {
        world.Load(Floor() + PlayerWithSounds(y));
        audio = world.Find("Player")->Get<AudioCmp>();
        ASSERT_NE(audio, nullptr);
        // The loader threads read the files in the background; a sound plays once its file is in.
        for (const char* name : {"player_footsteps.mp3", "player_falling_air_sound.wav", "player_fall.mp3",
                                 "player_jump.mp3"})
        {
            bool loaded = false;
            // Frames have to run while waiting, as they update the resources and the audio. A
            // sound gets at most 1000 tries with 5 ms of sleep, about 5 s.
            for (int i = 0; i < 1000 && !loaded; ++i)
            {
                world.Frame();
                loaded = audio->GetSound(name) && audio->GetSound(name)->HasLoadedAsset();
                if (!loaded)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ASSERT_TRUE(loaded) << name;
        }
        // Play starts after the files are in. The player is held still until then, so a fall is
        // not over before its sounds can play.
        player = world.StartPlaying();
    }
    Sound* SoundNamed(const char* name) { return audio->GetSound(name); }

    PlayerWorld world{false, true};
    AudioCmp* audio = nullptr;
    PlayerBehavior* player = nullptr;
};
}

TEST_F(PlayerSounds, AFallWhistlesInTheAirLandsWithAThudAndAJumpSounds)
{
    Start(40);
    world.Frames(3);
    ASSERT_TRUE(player->inAir);
    EXPECT_TRUE(SoundNamed("player_falling_air_sound.wav")->IsPlaying());
    EXPECT_EQ(SoundNamed("player_falling_air_sound.wav")->MaxVolume, 4.0f);
    int frames = 0;
    while (player->inAir && frames++ < 240)
        world.Frame();
    ASSERT_FALSE(player->inAir);
    EXPECT_TRUE(SoundNamed("player_fall.mp3")->IsPlaying()) << "a fall of more than five frames lands loudly";
    world.Frame();
    EXPECT_FALSE(SoundNamed("player_falling_air_sound.wav")->IsPlaying());

    // Let the landing end, then a jump: the jump sound plays.
    while (SoundNamed("player_fall.mp3")->IsPlaying() && frames++ < 2000)
    {
        // Frames can run faster than real time while the sound plays on the device's clock, so the
        // sleep gives it time to end.
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(SoundNamed("player_fall.mp3")->IsPlaying());
    world.Key(DIK_SPACE, true);
    world.Frame();
    world.Key(DIK_SPACE, false);
    EXPECT_TRUE(SoundNamed("player_jump.mp3")->IsPlaying());
}

TEST_F(PlayerSounds, FootstepsPlayWhileWalkingAndPauseWhenTheKeysAreLetGo)
{
    Start(5);
    ASSERT_TRUE(world.SettleOnGround());
    EXPECT_FALSE(SoundNamed("player_footsteps.mp3")->IsPlaying());
    world.Key(DIK_W, true);
    world.Frames(5);
    EXPECT_TRUE(SoundNamed("player_footsteps.mp3")->IsPlaying());
    EXPECT_FALSE(SoundNamed("player_footsteps.mp3")->IsPaused());
    // Five frames reach a speed of 20, which braking by 15 a frame brings to rest in two, so the
    // pause is checked with the player standing.
    world.Key(DIK_W, false);
    world.Frames(2);
    EXPECT_TRUE(SoundNamed("player_footsteps.mp3")->IsPaused());
    world.Key(DIK_W, true);
    world.Frames(3);
    EXPECT_FALSE(SoundNamed("player_footsteps.mp3")->IsPaused()) << "resumed where it stopped";
}
