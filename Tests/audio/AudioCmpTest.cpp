/*
 * Checks sounds on game objects from level text to the state of the device channel. A typical test
 * writes a wave file into the scratch folder, reads objects that name it, waits for the loader
 * threads, and then steps the audio manager, since loaded assets and changed settings reach the
 * voices in that step. The results are read through voice handles and StateOf. Sound types 0, 1
 * and 2 stand for music, effects and pause sounds throughout.
 */
#include "AudioTestSupport.h"

#include "audio/AudioEffect.h"
#include "audio/Reverb.h"
#include "audio/ReverbCmp.h"
#include "audio/Voice.h"
#include "core/Engine.h"
#include "objects/Transform.h"

#include <gtest/gtest.h>

using namespace audiotest;

namespace
{
// The fixture is built anew for each test, so the scratch folder, the loader threads and the
// object world are not shared between tests.
struct AudioCmpWorld : testing::Test
{
    SoundWorld sound;

    // Gives the named sound of an object, ready to play: the wait covers the loader thread, and
    // the step after it lets the sound take up the loaded asset. Null when the object has no
    // AudioCmp, so callers assert on the result.
    Sound* Loaded(const std::string& object, const std::string& name)
    {
        EXPECT_TRUE(WaitForAsset(name));
        sound.Step();
        AudioCmp* cmp = sound.AudioOf(object);
        return cmp ? cmp->GetSound(name.c_str()) : nullptr;
    }
};
}

TEST_F(AudioCmpWorld, VolumeFollowsTheGroupRuleFromTheFirstFrame)
{
    sound.WriteSound("tone.wav", 1.0f);
    sound.Read(SoundObject("Box", SoundElement("tone.wav", 0, -1)));
    Sound* tone = Loaded("Box", "tone.wav");
    ASSERT_NE(tone, nullptr);
    sound.audio.MasterVolume = 0.8f;
    sound.audio.MusicVolume = 0.5f;
    sound.audio.EffectsVolume = 0.1f;
    tone->MaxVolume = 0.5f;
    const VoiceHandle voice = tone->Play();
    ASSERT_TRUE(voice);
    // Master 0.8 times music 0.5 times MaxVolume 0.5 is 0.2. No step has run since Play, so the
    // gain must be right from the start of the voice.
    EXPECT_NEAR(StateOf(voice).gain, 0.2f, 1e-5f);
    tone->MaxVolume = 1.0f;
    sound.Step();
    EXPECT_NEAR(StateOf(voice).gain, 0.4f, 1e-5f);
    // An effects sound takes the effects volume; a gain above 1 is held at 1.
    tone->Type = 1;
    // 0.8 * 0.1 * 40 is 3.2, well past the limit of 1; the 2.0 further down gives 0.16 and shows
    // that the limit applies to the product, not to MaxVolume.
    tone->MaxVolume = 40.0f;
    sound.Step();
    EXPECT_FLOAT_EQ(StateOf(voice).gain, 1.0f);
    tone->MaxVolume = 2.0f;
    sound.Step();
    EXPECT_NEAR(StateOf(voice).gain, 0.8f * 0.1f * 2.0f, 1e-5f);
}

TEST_F(AudioCmpWorld, VoicesFollowTheObjectAndItsParentButPauseSoundsStayAtTheListener)
{
    sound.WriteSound("tone.wav", 1.0f);
    // The second element repeats the name but leaves out Type, so the lookup below meets the
    // default type.
    const std::string child =
        SoundObject("Child", SoundElement("tone.wav", 1, -1) + "<Sound><Name string=\"tone.wav\"/></Sound>", "1 2 3");
    sound.Read("<GameObject name=\"Parent\"><Transform><Pos X=\"10\" Y=\"0\" Z=\"0\"/></Transform>" + child +
               "</GameObject>" + SoundObject("Menu", SoundElement("tone.wav", 2, -1), "5 5 5"));
    Sound* placed = Loaded("Child", "tone.wav");
    Sound* menu = sound.AudioOf("Menu")->GetSound("tone.wav");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(placed->Type, 1) << "a sound without Type is an effect";
    const VoiceHandle a = placed->Play(), b = menu->Play();
    sound.Step();
    // The parent at (10, 0, 0) and the child at (1, 2, 3) add up to (11, 2, 3). The pause sound
    // ignores its object's place at (5, 5, 5) and sits at the origin relative to the listener.
    EXPECT_EQ(StateOf(a).position, glm::vec3(11, 2, 3));
    EXPECT_FALSE(StateOf(a).relative);
    EXPECT_EQ(StateOf(b).position, glm::vec3(0, 0, 0));
    EXPECT_TRUE(StateOf(b).relative);
    // Only the local x changes, from 1 to 4, so the voice that is already playing has to move to
    // 10 + 4 = 14.
    static_cast<Transform*>(sound.world.factory->FindGameObjectByName("Child")->has("Transform"))->position.x = 4;
    sound.Step();
    EXPECT_EQ(StateOf(a).position, glm::vec3(14, 2, 3)) << "placed again every frame";
}

TEST_F(AudioCmpWorld, PlayWhileLoadingGivesNothingAndAutoPlayStartsOnTheSwap)
{
    sound.WriteSound("auto.wav", 1.0f);
    sound.WriteSound("later.wav", 1.0f);
    sound.Read(SoundObject("Box", SoundElement("auto.wav", 1, -1, true) + SoundElement("later.wav", 1)));
    AudioCmp* cmp = sound.AudioOf("Box");
    Sound* later = cmp->GetSound("later.wav");
    Sound* autoPlay = cmp->GetSound("auto.wav");
    // Loading runs on other threads and may be over by now, so the refusal to play is checked only
    // while the asset is still missing.
    if (!later->HasLoadedAsset())
    {
        EXPECT_FALSE(later->Play());
        EXPECT_TRUE(later->Voices.empty());
    }
    EXPECT_EQ(cmp->GetSound("missing.wav"), nullptr);
    ASSERT_TRUE(WaitForAsset("auto.wav"));
    sound.Step();
    EXPECT_EQ(autoPlay->Voices.size(), 1u);
    EXPECT_TRUE(autoPlay->IsPlaying());
    // Further steps would add voices if the automatic start were repeated on each update.
    sound.Step(3);
    EXPECT_EQ(autoPlay->Voices.size(), 1u) << "started once";
}

TEST_F(AudioCmpWorld, StopEndsEveryVoiceAndTheirHandlesGoStale)
{
    sound.WriteSound("tone.wav", 2.0f);
    sound.Read(SoundObject("Box", SoundElement("tone.wav", 1)));
    Sound* tone = Loaded("Box", "tone.wav");
    ASSERT_NE(tone, nullptr);
    const VoiceHandle voices[3] = {tone->Play(), tone->Play(), tone->Play()};
    EXPECT_EQ(tone->Voices.size(), 3u);
    for (const VoiceHandle& voice : voices)
        EXPECT_NE(voice.Get(), nullptr);
    tone->Stop();
    // Stop ends the voices at once but leaves the list alone; the next step clears it.
    EXPECT_EQ(tone->Voices.size(), 3u) << "dropped at the next update";
    EXPECT_FALSE(tone->IsPlaying());
    sound.Step();
    EXPECT_TRUE(tone->Voices.empty());
    // Started after the old voices are gone, so it may get one of their channels. The stale
    // handles are then stopped, and this voice must go on playing.
    const VoiceHandle fresh = tone->Play();
    for (const VoiceHandle& voice : voices)
    {
        EXPECT_FALSE(voice.IsPlaying());
        EXPECT_EQ(voice.Get(), nullptr);
        voice.Stop(); // a stale handle does nothing, even where its channel is reused
    }
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_NE(fresh.Get(), nullptr);
}

TEST_F(AudioCmpWorld, TheGamePausePausesMusicAndEffectsButNotPauseSounds)
{
    sound.WriteSound("tone.wav", 2.0f);
    // One object for each type, all with the same file, so that only the type can explain a
    // difference in how they react to the pause.
    sound.Read(SoundObject("Box", SoundElement("tone.wav", 0, -1)) +
               SoundObject("Fx", SoundElement("tone.wav", 1, -1)) + SoundObject("Menu", SoundElement("tone.wav", 2, -1)));
    ASSERT_TRUE(WaitForAsset("tone.wav"));
    sound.Step();
    const VoiceHandle music = sound.AudioOf("Box")->GetSound("tone.wav")->Play();
    const VoiceHandle effect = sound.AudioOf("Fx")->GetSound("tone.wav")->Play();
    const VoiceHandle menu = sound.AudioOf("Menu")->GetSound("tone.wav")->Play();
    Engine::Get()->SetPaused(true);
    sound.Step();
    EXPECT_FALSE(StateOf(music).sounding);
    EXPECT_FALSE(StateOf(effect).sounding);
    EXPECT_TRUE(StateOf(menu).sounding);
    // Updates drop voices that have ended, so several of them run here to show that a paused voice
    // is not taken for an ended one.
    sound.Step(5);
    EXPECT_TRUE(music.IsPlaying()) << "a paused voice still counts as playing";
    EXPECT_EQ(sound.AudioOf("Box")->GetSound("tone.wav")->Voices.size(), 1u);
    Engine::Get()->SetPaused(false);
    sound.Step();
    EXPECT_TRUE(StateOf(music).sounding);
    EXPECT_TRUE(StateOf(effect).sounding);
    // A voice paused by gameplay stays paused when the game resumes.
    effect.Pause();
    // The pause set on the voice and the pause of its group are separate: lifting the second must
    // not lift the first.
    Engine::Get()->SetPaused(true);
    sound.Step();
    Engine::Get()->SetPaused(false);
    sound.Step();
    EXPECT_FALSE(StateOf(effect).sounding);
    EXPECT_TRUE(effect.IsPaused());
}

TEST_F(AudioCmpWorld, MuteSilencesAllThreeGroups)
{
    sound.WriteSound("tone.wav", 2.0f);
    sound.Read(SoundObject("Box", SoundElement("tone.wav", 0, -1) ) + SoundObject("Fx", SoundElement("tone.wav", 1, -1)) +
               SoundObject("Menu", SoundElement("tone.wav", 2, -1)));
    ASSERT_TRUE(WaitForAsset("tone.wav"));
    sound.Step();
    std::vector<VoiceHandle> voices;
    for (const char* name : {"Box", "Fx", "Menu"})
        voices.push_back(sound.AudioOf(name)->GetSound("tone.wav")->Play());
    // Unlike the game pause, mute reaches pause sounds as well. It works through the gain, so the
    // voices are not ended and can be heard again afterwards.
    sound.audio.SetMute(true);
    sound.Step();
    for (const VoiceHandle& voice : voices)
        EXPECT_EQ(StateOf(voice).gain, 0.0f);
    sound.audio.SetMute(false);
    sound.Step();
    for (const VoiceHandle& voice : voices)
        EXPECT_GT(StateOf(voice).gain, 0.0f);
}

TEST_F(AudioCmpWorld, FileFormReadsClampsSkipsAndWritesBack)
{
    RecordedBoxes boxes;
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        sound.WriteSound(name, 0.5f);
    // One element for each rule of the reader: a volume outside 0 to 1 becomes 1, even the
    // negative one, while 0.25 is kept; Loop -5 is stored as it is; an unknown field is passed
    // over without a box; a repeated effect is ignored; and an unknown effect shows a box.
    sound.Read(SoundObject(
        "Box", "<Sound><Name string=\"a.wav\"/><MaxVolume float=\"1.5\"/><AutoPlay bool=\"1\"/><Loop int=\"-5\"/>"
               "<Type int=\"0\"/><Bogus int=\"3\"/>"
               "<Effect><Type string=\"Reverb\"/><Active bool=\"0\"/></Effect>"
               "<Effect><Type string=\"Reverb\"/><Active bool=\"1\"/></Effect>"
               "<Effect><Type string=\"Echo\"/></Effect></Sound>"
               "<Sound><Name string=\"b.wav\"/><MaxVolume float=\"-0.5\"/></Sound>"
               "<Sound><Name string=\"c.wav\"/><MaxVolume float=\"0.25\"/></Sound>"));
    AudioCmp* cmp = sound.AudioOf("Box");
    ASSERT_NE(cmp, nullptr);
    Sound* a = cmp->GetSound("a.wav");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->MaxVolume, 1.0f);
    EXPECT_TRUE(a->AutoPlay);
    EXPECT_EQ(a->Loop, -5);
    EXPECT_EQ(a->Type, 0);
    ASSERT_EQ(a->Effects.size(), 1u) << "one prototype per effect name";
    EXPECT_FALSE(static_cast<Reverb*>(a->Effects["Reverb"].get())->Active) << "the first one holds";
    EXPECT_FLOAT_EQ(cmp->GetSound("b.wav")->MaxVolume, 1.0f);
    EXPECT_FLOAT_EQ(cmp->GetSound("c.wav")->MaxVolume, 0.25f);
    {
        // The block limits the lock to these checks, so it is not held during the save and the
        // second read.
        std::lock_guard<std::mutex> guard(boxes.lock);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "Echo Audio Effect Creator not found./n");
    }

    const std::string saved = (std::filesystem::current_path() / "saved.xml").string();
    ASSERT_TRUE(sound.world.factory->WriteLevel(saved, true));
    // The first Box has to be gone before the level is read again, or the lookup by name could
    // find it instead of the one from the file. The frame after the call completes the removal.
    sound.world.factory->DestroyAllGameObjects();
    sound.world.Frame();
    XMLSerializer reader(saved);
    sound.world.factory->ReadGameObjects(reader, -1, nullptr);
    sound.world.Frame();
    AudioCmp* again = sound.AudioOf("Box");
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->Sounds.size(), 3u);
    Sound* readA = again->GetSound("a.wav");
    EXPECT_EQ(readA->Loop, -5);
    EXPECT_EQ(readA->Type, 0);
    EXPECT_TRUE(readA->AutoPlay);
    ASSERT_EQ(readA->Effects.count("Reverb"), 1u);
    EXPECT_FALSE(static_cast<Reverb*>(readA->Effects["Reverb"].get())->Active);
    EXPECT_FLOAT_EQ(again->GetSound("c.wav")->MaxVolume, 0.25f);
}

TEST_F(AudioCmpWorld, LoopBelowMinusOnePlaysForever)
{
    // At 0.05 s the file would run through about eight times in the 0.4 s below, so a voice that
    // still plays must be looping. PlayFor keeps real time because the output does not follow the
    // stepped time.
    sound.WriteSound("short.wav", 0.05f);
    sound.Read(SoundObject("Box", SoundElement("short.wav", 1, -5)));
    Sound* tone = Loaded("Box", "short.wav");
    ASSERT_NE(tone, nullptr);
    const VoiceHandle voice = tone->Play();
    sound.PlayFor(0.4f);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_EQ(tone->Voices.size(), 1u);
}

TEST_F(AudioCmpWorld, AFileThatCannotBeOpenedShowsItsBoxAndNeverPlays)
{
    RecordedBoxes boxes;
    std::ofstream("Assets/Sounds/broken.wav") << "not a sound";
    sound.Read(SoundObject("Box", SoundElement("broken.wav", 1, 0, true)));
    // The wait ends once the asset is no longer the default, which also happens for a file that
    // cannot be decoded.
    ASSERT_TRUE(WaitForAsset("broken.wav"));
    // The sound is set to start by itself, so these steps cover both the attempt to play and the
    // removal of the voice.
    sound.Step(2);
    Sound* broken = sound.AudioOf("Box")->GetSound("broken.wav");
    EXPECT_TRUE(broken->Voices.empty()) << "its voice had no channel and was dropped";
    std::lock_guard<std::mutex> guard(boxes.lock);
    ASSERT_EQ(boxes.captions.size(), 1u);
    EXPECT_EQ(boxes.captions[0], " Sound Loading Error");
    EXPECT_EQ(boxes.texts[0], "./Assets/Sounds/broken.wav: Impossible to open the file :(");
}

TEST_F(AudioCmpWorld, TerminateGivesBackEveryAssetReference)
{
    sound.WriteSound("a.wav", 0.5f);
    // Both elements name the same file, so the second replaces the first and one reference must
    // remain, not two.
    sound.Read(SoundObject("Box", SoundElement("a.wav", 1) + SoundElement("a.wav", 1)));
    EXPECT_EQ(sound.resources.GetReferenceCount("a.wav"), 1) << "the replaced sound gave its reference back";
    sound.world.factory->DestroyAllGameObjects();
    sound.world.Frame();
    EXPECT_EQ(sound.resources.GetReferenceCount("a.wav"), 0);
    EXPECT_TRUE(sound.audio.AudioComponents.empty());
}

// Runs on a bare component without the sound world, as the text form needs no loaded assets.
// Sounds are written in name order, a.wav before b.wav, though b.wav was added first.
TEST(AudioCmpEditorText, WrittenAndAppliedWithoutLimits)
{
    AudioCmp cmp;
    cmp.AddSound("b.wav")->MaxVolume = 0.5f;
    cmp.GetSound("b.wav")->Loop = -1;
    cmp.AddSound("a.wav")->AutoPlay = true;
    EXPECT_EQ(cmp.GetEditorText(), "Audio#audioVolume#1#Sound#name#a.wav#volume#1#autoplay#1#loop#1#type#1#"
                                   "Sound#name#b.wav#volume#0.5#autoplay#0#loop#-1#type#1#");
    const std::string text = "Audio#audioVolume#0.75#Sound#name#b.wav#volume#1.5#autoplay#2#loop#3#type#0#"
                             "Sound#name#new.wav#volume#0.25#autoplay#0#loop#-1#type#2#";
    // Reading starts at offset 6, just after the "Audio#" tag. Here the volume 1.5 is kept, while
    // the level file form would make it 1; autoplay 2 counts as true, and a name not yet present
    // adds a sound.
    cmp.ApplyEditorText(text, std::string("Audio#").size());
    EXPECT_FLOAT_EQ(cmp.volume, 0.75f);
    Sound* b = cmp.GetSound("b.wav");
    EXPECT_FLOAT_EQ(b->MaxVolume, 1.5f);
    EXPECT_TRUE(b->AutoPlay);
    EXPECT_EQ(b->Loop, 3);
    EXPECT_EQ(b->Type, 0);
    Sound* added = cmp.GetSound("new.wav");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Type, 2) << "the last field of the text applies";
    EXPECT_EQ(added->Loop, -1);
}

TEST_F(AudioCmpWorld, PauseAndResumeActOnEveryVoiceOfTheSound)
{
    sound.WriteSound("tone.wav", 1.0f);
    sound.Read(SoundObject("Box", SoundElement("tone.wav", 1, -1, false,
                                               "<Effect><Type string=\"Reverb\"/><Active bool=\"0\"/></Effect>")));
    Sound* tone = Loaded("Box", "tone.wav");
    ASSERT_NE(tone, nullptr);
    const VoiceHandle a = tone->Play(), b = tone->Play();
    EXPECT_FALSE(StateOf(a).wet) << "an inactive Reverb keeps the voice dry";
    EXPECT_FALSE(tone->IsPaused());
    tone->Pause();
    EXPECT_TRUE(tone->IsPaused());
    EXPECT_TRUE(a.IsPaused() && b.IsPaused());
    sound.Step(3);
    EXPECT_TRUE(tone->IsPlaying());
    EXPECT_EQ(tone->Voices.size(), 2u) << "paused voices are kept";
    tone->Resume();
    EXPECT_FALSE(tone->IsPaused());
    // No step runs after Resume, so both voices must sound again at once.
    EXPECT_TRUE(StateOf(a).sounding && StateOf(b).sounding);
    EXPECT_EQ(tone->GetName(), "tone.wav");
}
