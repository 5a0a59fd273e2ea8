/*
 * Loads sound files from the shipped game folder and checks what the audio code makes of them. Two
 * tests open single files through FMODSound and look at decoding, length and streaming. The other
 * two build a WorldLevel, wait for the humming stone's file and step the audio to look at
 * playback, reverb and stereo balance. The working folder belongs to the whole process, so a guard
 * object changes it and puts it back.
 */
#include "AudioTestSupport.h"

#include "audio/FMODSound.h"
#include "audio/ReverbCmp.h"
#include "objects/AssetType.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <memory>

using namespace audiotest;

namespace
{
/// Works from the shipped game folder for one test.
struct InGameFolder
{
    // Filled before the constructor body runs, so it holds the folder from before the change.
    std::filesystem::path previous = std::filesystem::current_path();
    InGameFolder() { std::filesystem::current_path(OSTREL_GAME_DIR); }
    ~InGameFolder() { std::filesystem::current_path(previous); }
};

/// The shipped world level's sounds, read by the real managers from the game folder.
struct WorldLevel
{
    // Declared first so that relative asset paths resolve while the other members are built, and
    // so that the old folder returns after they are gone.
    InGameFolder folder;
    ResourcesManager resources;
    AudioManager audio;
    ObjectWorld world;

    WorldLevel()
    {
        resources.StartLoaderThreads();
        audio.Init();
        XMLSerializer reader("Assets/Levels/lvl_World01.xml");
        world.factory->ReadGameObjects(reader, -1, nullptr);
        // The Factory initialises a few objects per frame.
        for (int i = 0; i < 10; ++i)
            world.Frame();
        // The start camera's place and view.
        audio.SetListener({180.0f, 238.0f, 259.0f}, {-0.957f, -0.062f, -0.283f}, {0, 1, 0});
    }
    ~WorldLevel()
    {
        world.factory->DestroyAllGameObjects();
        world.Frame();
        // Counts from 0 to UnloadFrames + 1 inclusive, two updates more than UnloadFrames, so that
        // assets get the frames they need to unload.
        for (int i = 0; i <= Asset::UnloadFrames + 1; ++i)
            resources.Update(Frame);
        // As the engine does: the loaders end before the engine they read goes.
        resources.StopLoaderThreads();
    }
};

// Every sound file the game plays by name.
const char* const gameSounds[] = {
    "Column_Crystal_Grow_Shrink_Hit.mp3", "Column_Crystal_Grow_Shrink_Loop.ogg", "Column_Crystal_Light_Bounce.wav",
    "Column_Grow_First_Time.mp3", "Column_Shrink_First_Time.mp3", "Column_Standard_Grow_Shrink_Hit.ogg",
    "Column_Standard_Grow_Shrink_Loop.ogg", "DefaultEmpty.wav", "LD_closing.ogg", "LD_opening.mp3",
    "LRS_activation_01.mp3", "LRS_activation_02.mp3", "LRS_activation_03.mp3", "LRS_activation_generic.mp3",
    "Laser_Final_Room_Music.mp3", "Shrine_Transition_Loop.ogg", "Tower_Constant_Loop.mp3",
    "Tower_Special_Room_Loop.mp3", "ambience_indoors_generic_01.ogg", "ambience_indoors_generic_02.ogg",
    "elevator_loop.mp3", "ending.ogg", "ending_light.wav", "ending_loop.ogg", "laser_ending_light_sound.wav",
    "laserworld_loop.ogg", "lvl_05_01_intro.mp3", "lvl_05_01_resolve.mp3", "maze_loop.ogg", "menu_back.mp3",
    "menu_in.mp3", "menu_up_down.mp3", "nexo_loop.mp3", "player_fall.mp3", "player_falling_air_sound.wav",
    "player_footsteps.mp3", "player_jump.mp3", "player_shoot_generic.mp3", "shadows_loop.ogg", "tower_moving.ogg",
    "wind_outside_1.ogg"};
}

TEST(ShippedSounds, EveryNamedFileDecodesMp3sIncluded)
{
    InGameFolder folder;
    std::vector<std::string> boxes;
    // The hook holds a reference to boxes, so it must be cleared before boxes goes out of scope.
    SetMessageBoxHook([&](const std::string&, const std::string& text) { boxes.push_back(text); });
    for (const char* name : gameSounds)
    {
        FMODSound sound(name);
        EXPECT_TRUE(sound.IsLoaded()) << name;
        EXPECT_GT(sound.GetSeconds(), 0.05f) << name;
    }
    SetMessageBoxHook(nullptr);
    // The text after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST(ShippedSounds, TheMusicCuesAreLongEnoughToStream)
{
    InGameFolder folder;
    for (const char* name : {"lvl_05_01_intro.mp3", "lvl_05_01_resolve.mp3", "Laser_Final_Room_Music.mp3",
                             "Tower_Constant_Loop.mp3", "Tower_Special_Room_Loop.mp3", "elevator_loop.mp3",
                             "nexo_loop.mp3", "Shrine_Transition_Loop.ogg", "tower_moving.ogg", "ending.ogg",
                             "ending_loop.ogg"})
    {
        FMODSound sound(name);
        EXPECT_TRUE(sound.IsStreamed()) << name;
        EXPECT_GT(sound.GetSeconds(), FMODSound::StreamSeconds) << name;
    }
}

TEST(WorldLevelSound, TheHummingStonePlaysInsideTheCaveReverb)
{
    WorldLevel level;
    AudioCmp* stone = static_cast<AudioCmp*>(level.world.factory->FindGameObjectByName("World01_HummingStone")->has("AudioCmp"));
    ASSERT_NE(stone, nullptr);
    // The file loads on another thread, so the test waits here before the update that starts the
    // sound.
    ASSERT_TRUE(WaitForAsset("nexo_loop.mp3"));
    level.audio.Update(Frame);
    Sound* hum = stone->GetSound("nexo_loop.mp3");
    ASSERT_TRUE(hum->IsPlaying()) << "plays by itself once loaded";
    ASSERT_EQ(level.audio.ReverbZones.size(), 1u);
    EXPECT_EQ(level.audio.ReverbZones[0]->Preset, "CAVE");
    level.audio.Update(Frame);
    // A weight of 1 means the zone's preset is not thinned by anything else, so the decay time
    // must equal that of CAVE.
    ReverbProperties blended;
    EXPECT_FLOAT_EQ(SoundDevice::Instance().BlendedReverb(blended), 1.0f) << "the start place is inside the zone";
    EXPECT_FLOAT_EQ(blended.decayTime, level.audio.GetReverbPreset("CAVE").decayTime);
}

TEST(WorldLevelSound, TheStartViewHearsTheStoneOnItsLeft)
{
    const std::string file = WaveFolder() + "/world.wav";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The sound runs in a child process that writes the wave file. The inner block ends before
    // std::exit because exit does not destroy local objects, and the level must shut down first.
    // The exit code carries ok back to the parent.
    EXPECT_EXIT(
        {
            UseWaveOutput(file);
            bool ok = false;
            {
                WorldLevel level;
                ok = WaitForAsset("nexo_loop.mp3");
                const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
                while (std::chrono::steady_clock::now() < end)
                {
                    level.audio.Update(Frame);
                    std::this_thread::sleep_for(std::chrono::milliseconds(16));
                }
            }
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const SoundSamples out = ReadOutput(file);
    const double start = Onset(out);
    ASSERT_GE(start, 0.0) << "the world level is not silent";
    // Channel 0 must be over 20 percent louder than channel 1 from the onset to the end: with 0.10
    // on channel 1, channel 0 needs more than 0.12.
    EXPECT_GT(Rms(out, 0, start, Seconds(out)), 1.2 * Rms(out, 1, start, Seconds(out)));
}
