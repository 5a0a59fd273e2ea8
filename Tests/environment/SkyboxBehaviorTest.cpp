// The sky box's music and ambience director on the real sound system (OpenAL Soft's null driver in tests), the
// real tweens, events and scene boxes, stepped at 1/60 s.
#include "audio/AudioTestSupport.h"

#include "audio/Voice.h"
#include "core/EventManager.h"
#include "environment/SkyboxBehavior.h"
#include "graphics/GraphicsManager.h"
#include "objects/SceneManager.h"
#include "objects/Transform.h"
#include "tweens/Tween.h"
#include "tweens/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using audiotest::SoundElement;

// Checks which loops the sky box starts, fades and stops, by moving the camera between scene boxes
// and sending zone and cue triggers. The fixture writes the scene list and the sound files, loads
// a Skybox and a Player, and steps tweens, logic and sound together; the tests then read each
// Sound's MaxVolume, its playing voices and the director's flags. Music cues act as soon as their
// event is sent, while zone triggers and scene starts are worked out in the next logic update.
// Fade checks therefore need one extra step after a zone or scene change.
const char* const Loops[] = {"ambience_indoors_generic_01.ogg", "wind_outside_1.ogg", "Tower_Constant_Loop.mp3",
                             "Tower_Special_Room_Loop.mp3", "lvl_05_01_intro.mp3", "Shrine_Transition_Loop.ogg",
                             "nexo_loop.mp3", "laserworld_loop.ogg", "shadows_loop.ogg", "maze_loop.ogg",
                             "ambience_indoors_generic_02.ogg", "elevator_loop.mp3"};

/// Frames of a fade of that many seconds, and one more so its completion has run.
int FadeFrames(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)) + 1; }

struct SkyboxTest : ::testing::Test
{
    audiotest::SoundWorld sounds;
    std::unique_ptr<EventManager> events = std::make_unique<EventManager>();
    std::unique_ptr<TweenManager> tweens = std::make_unique<TweenManager>();
    // Supplies the current camera, whose eye the tests move, without needing a graphics context.
    std::unique_ptr<GraphicsManager> graphics = std::make_unique<GraphicsManager>(GraphicsManager::WithoutContext);
    SkyboxBehavior* skybox = nullptr;

    SkyboxTest()
    {
        events->Init();
        // Two scene boxes side by side along x: the world's first hall and the laser world.
        std::ofstream("scenes.xml")
            << "<Scene><Name string=\"lvl_01_00.xml\"/><Pos X=\"0\" Y=\"0\" Z=\"0\"/><Width float=\"100\"/>"
               "<Height float=\"100\"/><Depth float=\"100\"/></Scene>"
               "<Scene><Name string=\"lvl_05_00.xml\"/><Pos X=\"100\" Y=\"0\" Z=\"0\"/><Width float=\"100\"/>"
               "<Height float=\"100\"/><Depth float=\"100\"/></Scene>";
        XMLSerializer list("scenes.xml", XMLSerializer::Start::TopLevel);
        sounds.world.scenes->ReadScenes(list);
        // Set before the first step: inside a box, the steps at the end of this constructor would
        // already use up that scene's one-time start.
        CameraAt(glm::vec3(0.0f, 0.0f, 500.0f));   // outside every box
        std::string elements;
        for (const char* name : Loops)
        {
            // Two seconds are shorter than the fades under test, so a loop still heard after 5.5
            // or 6 s must really be repeating. AutoPlay is off, so a playing loop was started by
            // the director or by the test itself.
            sounds.WriteSound(name, 2.0f);
            // The loops keep their XML volume of 0.8 until the director changes it.
            elements += "<Sound><Name string=\"" + std::string(name) +
                        "\"/><MaxVolume float=\"0.8\"/><AutoPlay bool=\"0\"/><Loop int=\"-1\"/><Type int=\"0\"/></Sound>";
        }
        sounds.WriteSound("player_footsteps.mp3", 1.0f);
        sounds.Read(audiotest::SoundObject("Skybox", elements, "0 0 0", "<SkyboxBehavior/>") +
                    audiotest::SoundObject("Player", SoundElement("player_footsteps.mp3", 1, -1)));
        // Waits until the loops have loaded, so that a late file is not mistaken for a cue that
        // failed to start its sound.
        for (const char* name : Loops)
            EXPECT_TRUE(audiotest::WaitForAsset(name)) << name;
        // Lets the sky box run its Init, which saves and silences volumes, before a test reads its
        // fields.
        sounds.Step(2);
        skybox = sounds.world.factory->FindGameObjectByName("Skybox")->Get<SkyboxBehavior>();
    }
    ~SkyboxTest() override
    {
        // Objects go first, with a world frame to carry the destruction through, while the tween
        // and event managers they work with still exist.
        sounds.world.factory->DestroyAllGameObjects();
        sounds.world.Frame();
        tweens.reset();
        events->Shutdown();
    }
    void CameraAt(const glm::vec3& eye) { graphics->GetCurrentCamera().eye = eye; }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Tweens run before the logic, so a fade begun by the logic has its first update in
            // the next frame, while one begun by a trigger between two steps already moves in this
            // one.
            tweens->Update(audiotest::Frame);
            sounds.world.logic->Update(audiotest::Frame);
            sounds.Step();
        }
    }
    void Trigger(int eventType, int id)
    {
        EventParams params;
        params["EventType"].intValue = eventType;
        params["ID"].intValue = id;
        events->SetParams("TriggerActivate", params);
        events->Send("TriggerActivate");
    }
    Sound* SoundOf(const char* name) { return skybox->audio->GetSound(name); }
    // Counts the voices of one sound that are playing. IsPlaying cannot tell one from two, but a
    // cue that acted twice would show here as a second voice.
    size_t Voices(const char* name)
    {
        const Sound* sound = SoundOf(name);
        return size_t(std::count_if(sound->Voices.begin(), sound->Voices.end(),
                                    [](const auto& voice) { return voice->IsPlaying(); }));
    }
    /// A linear fade of that length from `from` to `to`, read frame by frame for its whole length.
    void ExpectLinearFade(const char* name, float from, float to, float seconds)
    {
        // One frame longer than the fade, with time clamped to its length, so the last pass also
        // checks that the end value holds. From 0.8 to 0 over 6 s, frame 90 stands at 1.5 s and
        // expects 0.6. A failed ASSERT leaves this helper but not the test that called it.
        const int frames = FadeFrames(seconds);
        for (int frame = 1; frame <= frames; ++frame)
        {
            Step();
            const float t = std::min(float(frame) * audiotest::Frame, seconds);
            ASSERT_NEAR(SoundOf(name)->MaxVolume, from + (to - from) * t / seconds, 1e-4f)
                << name << " frame " << frame;
        }
    }
};
}

TEST_F(SkyboxTest, InitSavesTheCueVolumesAndSilencesTheirSoundsTheWindWithThem)
{
    // The volumes have to be saved before the sounds are silenced; taken afterwards, they would be
    // 0 and later fades would have no level to rise to.
    EXPECT_FLOAT_EQ(skybox->laserWorldVolume, 0.8f);
    EXPECT_FLOAT_EQ(skybox->windCueVolume, 0.8f);
    EXPECT_FLOAT_EQ(skybox->nexoVolume, 0.8f);
    for (const char* silent : {"laserworld_loop.ogg", "shadows_loop.ogg", "ambience_indoors_generic_02.ogg",
                               "wind_outside_1.ogg"})
        EXPECT_EQ(SoundOf(silent)->MaxVolume, 0.0f) << silent;
    EXPECT_FLOAT_EQ(SoundOf("nexo_loop.mp3")->MaxVolume, 0.8f) << "the nexo loop keeps its volume";
    // Its file is not in the list of loops above, so the director has to cope with a null sound.
    EXPECT_EQ(skybox->resolveSound, nullptr) << "absent from this sky box";
}

TEST_F(SkyboxTest, TheSkyBoxRidesWithTheCameraAndKeepsTheLastSceneOutsideEveryBox)
{
    CameraAt(glm::vec3(120.0f, 10.0f, 5.0f));
    Step();
    EXPECT_EQ(sounds.world.factory->FindGameObjectByName("Skybox")->Get<Transform>()->position,
              glm::vec3(120.0f, 10.0f, 5.0f));
    EXPECT_EQ(skybox->sceneName, "lvl_05_00.xml");
    // Outside both boxes no scene is found, and that must not clear the name.
    CameraAt(glm::vec3(0.0f, 0.0f, 900.0f));
    Step();
    EXPECT_EQ(skybox->sceneName, "lvl_05_00.xml");
}

TEST_F(SkyboxTest, TheLaserWorldStartFadesItsLoopInOverFiveAndAHalfSecondsOnce)
{
    CameraAt(glm::vec3(100.0f, 0.0f, 0.0f));
    Step();
    EXPECT_TRUE(skybox->lvl0500StartDone);
    EXPECT_EQ(skybox->currentSound, SoundOf("laserworld_loop.ogg"));
    EXPECT_TRUE(SoundOf("laserworld_loop.ogg")->IsPlaying());
    // The start frame's tween is first updated in the next frame.
    ExpectLinearFade("laserworld_loop.ogg", 0.0f, 0.8f, 5.5f);
    // The camera stayed in the laser world for the whole fade, so a start repeated on each frame
    // would have added voices.
    EXPECT_EQ(Voices("laserworld_loop.ogg"), 1u) << "the start acts once";
}

TEST_F(SkyboxTest, ZonesCrossFadeIndoorAmbienceAndWindBothWays)
{
    // The hall's start takes the wind's volume of that moment as its level (0 unless raised before; a wind
    // already playing is left alone).
    SoundOf("wind_outside_1.ogg")->MaxVolume = 0.8f;
    CameraAt(glm::vec3(0.0f, 0.0f, 0.0f));
    Step();
    ASSERT_TRUE(skybox->lvl0100StartDone);
    EXPECT_TRUE(SoundOf("ambience_indoors_generic_01.ogg")->IsPlaying());
    // The level is taken before the wind is set to 0, in that order, so that the cross-fades below
    // know how loud the wind should become.
    EXPECT_FLOAT_EQ(skybox->windVolume, 0.8f);
    EXPECT_EQ(SoundOf("wind_outside_1.ogg")->MaxVolume, 0.0f);

    // Indoors (type 4) then outdoors (type 5): the wind takes over in 0.7 s.
    Trigger(4, 1);
    Step();
    Trigger(5, 1);
    // The logic notices the change of zone in this step and creates the fades, so their first
    // movement belongs to frame 1 of the loop below.
    Step();
    EXPECT_TRUE(skybox->windAudible);
    for (int frame = 1; frame <= FadeFrames(0.7f); ++frame)
    {
        // If each repeated trigger restarted the fade, the volumes would fall behind the straight
        // line. At frame 21, 0.35 s, both sounds should pass 0.4.
        Trigger(5, 1);   // the trigger sends every frame of contact
        Step();
        const float t = std::min(float(frame) / 60.0f, 0.7f);
        ASSERT_NEAR(SoundOf("wind_outside_1.ogg")->MaxVolume, 0.8f * t / 0.7f, 1e-4f) << frame;
        ASSERT_NEAR(SoundOf("ambience_indoors_generic_01.ogg")->MaxVolume, 0.8f * (1.0f - t / 0.7f), 1e-4f) << frame;
    }
    // And back indoors.
    Trigger(4, 1);
    Step();
    EXPECT_TRUE(skybox->indoorAudible);
    Step(FadeFrames(0.7f));
    EXPECT_FLOAT_EQ(SoundOf("ambience_indoors_generic_01.ogg")->MaxVolume, 0.8f);
    EXPECT_FLOAT_EQ(SoundOf("wind_outside_1.ogg")->MaxVolume, 0.0f);
}

TEST_F(SkyboxTest, ZoneEdgeCases)
{
    CameraAt(glm::vec3(0.0f, 0.0f, 0.0f));
    Step();
    // Both kinds in one frame: no cross-fade, the indoor zone is remembered.
    Trigger(4, 1);
    Trigger(5, 1);
    Step();
    EXPECT_TRUE(skybox->indoorAudible);
    EXPECT_TRUE(skybox->wasInZone4);
    // Another ID changes nothing.
    Trigger(5, 2);
    Step();
    EXPECT_TRUE(skybox->indoorAudible);
    EXPECT_TRUE(skybox->wasInZone4);
}

TEST_F(SkyboxTest, EachMusicCueActsOnceAndEarlyLeaveCuesWait)
{
    // 6/3 with the tower loop silent: done, and the special room loop never starts.
    Trigger(6, 3);
    Step();
    EXPECT_TRUE(skybox->musicCueDone[2]);
    // 8/1 before 6/1: not taken.
    Trigger(8, 1);
    EXPECT_FALSE(skybox->leaveCueDone[0]);
    // Three rounds of the same cues: one voice for each loop afterwards shows that the repeats
    // were ignored.
    for (int i = 0; i < 3; ++i)
    {
        Trigger(6, 1);
        Trigger(6, 9);
        Trigger(6, 2);
        Step();
    }
    EXPECT_EQ(Voices("Tower_Constant_Loop.mp3"), 1u);
    EXPECT_EQ(Voices("maze_loop.ogg"), 1u);
    EXPECT_EQ(Voices("lvl_05_01_intro.mp3"), 1u);
    EXPECT_FLOAT_EQ(SoundOf("maze_loop.ogg")->MaxVolume, 0.8f) << "the maze loop starts at its XML volume";
    EXPECT_EQ(skybox->currentSound, SoundOf("maze_loop.ogg"));
    Trigger(6, 3);
    Step();
    EXPECT_FALSE(SoundOf("Tower_Special_Room_Loop.mp3")->IsPlaying());

    // Now 8/1 fades the tower loop out over 6 s.
    Trigger(8, 1);
    EXPECT_TRUE(skybox->leaveCueDone[0]);
    // The cue created its tween inside the trigger call, so the fade is measured from the very
    // next step, without an extra one.
    ExpectLinearFade("Tower_Constant_Loop.mp3", 0.8f, 0.0f, 6.0f);
    EXPECT_TRUE(SoundOf("Tower_Constant_Loop.mp3")->IsPlaying()) << "a faded sound keeps playing";
}

TEST_F(SkyboxTest, ShadowCuesSwapTheSecondAmbienceAndTheShadowsLoop)
{
    // Unlike 8/1 above, this leave cue is accepted here with no earlier cue. Init had silenced the
    // ambience, so its fade starts at 0 and rises to the saved 0.8.
    Trigger(8, 3);   // the elevator fades, the second ambience comes in
    EXPECT_TRUE(SoundOf("ambience_indoors_generic_02.ogg")->IsPlaying());
    ExpectLinearFade("ambience_indoors_generic_02.ogg", 0.0f, 0.8f, 5.5f);
    Trigger(6, 5);
    // One step to spare after the 331 frames. Both sounds fade over the same 5.5 s, so by now one
    // must have reached its saved volume and the other 0.
    Step(FadeFrames(5.5f) + 1);
    EXPECT_FLOAT_EQ(SoundOf("shadows_loop.ogg")->MaxVolume, 0.8f);
    EXPECT_FLOAT_EQ(SoundOf("ambience_indoors_generic_02.ogg")->MaxVolume, 0.0f);
    EXPECT_EQ(skybox->currentSound, SoundOf("shadows_loop.ogg"));
    Trigger(6, 7);
    Step(FadeFrames(5.5f) + 1);
    EXPECT_FLOAT_EQ(SoundOf("shadows_loop.ogg")->MaxVolume, 0.0f);
    EXPECT_FLOAT_EQ(SoundOf("ambience_indoors_generic_02.ogg")->MaxVolume, 0.8f);
    EXPECT_EQ(skybox->currentSound, SoundOf("ambience_indoors_generic_02.ogg"));
}

TEST_F(SkyboxTest, FadeOutAllFadesTheCurrentSoundStopsTheAmbienceAndTheFootsteps)
{
    CameraAt(glm::vec3(0.0f, 0.0f, 0.0f));
    Step();
    // Makes the tower loop the current sound, while the hall's start in the step before has set
    // the indoor ambience playing. FadeOutAll treats the two differently: it fades both but stops
    // just the ambience.
    Trigger(6, 1);
    AudioCmp* playerAudio = sounds.AudioOf("Player");
    playerAudio->GetSound("player_footsteps.mp3")->Play();
    Step();
    ASSERT_TRUE(playerAudio->GetSound("player_footsteps.mp3")->IsPlaying());
    skybox->FadeOutAll(true);
    // The footsteps belong to the Player object and stop inside the call, without a fade.
    EXPECT_FALSE(playerAudio->GetSound("player_footsteps.mp3")->IsPlaying());
    for (int frame = 1; frame <= FadeFrames(5.5f); ++frame)
    {
        Step();
        const float t = std::min(float(frame) / 60.0f, 5.5f);
        ASSERT_NEAR(SoundOf("Tower_Constant_Loop.mp3")->MaxVolume, 0.8f * (1.0f - t / 5.5f), 1e-4f) << frame;
        // The shrine loop's volume rises to 1 although the sound is not playing, so the volume
        // alone does not tell what is heard. At frame 165, 2.75 s, the tower loop stands at 0.4
        // and this one at 0.9.
        ASSERT_NEAR(SoundOf("Shrine_Transition_Loop.ogg")->MaxVolume, 0.8f + 0.2f * t / 5.5f, 1e-4f) << frame;
    }
    Step();
    EXPECT_TRUE(SoundOf("Tower_Constant_Loop.mp3")->IsPlaying()) << "the current sound is faded, not stopped";
    EXPECT_FALSE(SoundOf("ambience_indoors_generic_01.ogg")->IsPlaying()) << "stopped at the end of its fade";
    EXPECT_FALSE(SoundOf("Shrine_Transition_Loop.ogg")->IsPlaying()) << "the shrine loop is not started here";
}

TEST_F(SkyboxTest, FadeOutAllWithFalseAlternatesStoppingAndRestartingTheNexoLoop)
{
    SoundOf("nexo_loop.mp3")->Play();
    skybox->FadeOutAll(false);
    EXPECT_FALSE(skybox->shrineToggle);
    Step(FadeFrames(5.5f) + 1);
    EXPECT_FALSE(SoundOf("nexo_loop.mp3")->IsPlaying());
    // The loop is stopped yet its volume is back at 0.8, so the next call can restart it at its
    // usual level.
    EXPECT_FLOAT_EQ(SoundOf("nexo_loop.mp3")->MaxVolume, 0.8f);
    // Each call flips the toggle, so this second one takes the other branch: it starts the loop
    // again and makes it the current sound.
    skybox->FadeOutAll(false);
    EXPECT_TRUE(skybox->shrineToggle);
    Step(FadeFrames(5.5f) + 1);
    EXPECT_TRUE(SoundOf("nexo_loop.mp3")->IsPlaying());
    EXPECT_EQ(skybox->currentSound, SoundOf("nexo_loop.mp3"));
}
