// The move sounds of columns and the first-shot sounds of special columns, on the real sound system
// (OpenAL Soft's null driver in tests) and the real tweens at 1/60 s.
#include "audio/AudioTestSupport.h"

#include "audio/Voice.h"
#include "core/EventManager.h"
#include "core/InputManager.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"
#include "tweens/TweenManager.h"

#include <gtest/gtest.h>

namespace
{
using audiotest::SoundElement;

/// Frames until a move of that many seconds has ended, and the frame after.
int ColumnWorldFrames(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)) + 2; }

// Builds the managers a column needs around the sound world and steps them by hand. The event
// manager is initialised before the input and tween managers are created, and is shut down after
// the tween manager is gone.
struct ColumnSoundsTest : ::testing::Test
{
    audiotest::SoundWorld sounds;
    std::unique_ptr<EventManager> events = std::make_unique<EventManager>();
    std::unique_ptr<InputManager> input;
    std::unique_ptr<TweenManager> tweens;

    ColumnSoundsTest()
    {
        events->Init();
        input = std::make_unique<InputManager>(false);
        tweens = std::make_unique<TweenManager>();
    }
    ~ColumnSoundsTest() override
    {
        // The objects are destroyed and one more frame is run while the tween manager still
        // exists, so that columns do not outlive the manager of their tweens.
        sounds.world.factory->DestroyAllGameObjects();
        sounds.world.Frame();
        tweens.reset();
        events->Shutdown();
    }
    /// A column of the kind whose AudioCmp holds the named sounds (written as short tones).
    ColumnBehavior* Column(const std::string& kind, const std::vector<std::string>& names, const std::string& extra = "")
    {
        std::string elements;
        for (const std::string& name : names)
        {
            // Names containing Loop become tones of 1 s that repeat, since a move lasts longer
            // than that. The others last 0.2 s and are played once.
            sounds.WriteSound(name, name.find("Loop") != std::string::npos ? 1.0f : 0.2f);
            elements += SoundElement(name, 1, name.find("Loop") != std::string::npos ? -1 : 0);
        }
        sounds.Read("<GameObject name=\"" + kind + "\"><NeedSpace bool=\"0\"/><Transform><Rot X=\"0\" Y=\"0\" Z=\"0\" "
                    "W=\"1\"/><Sca X=\"10\" Y=\"1\" Z=\"10\"/></Transform><AudioCmp>" + elements +
                    "</AudioCmp><ColumnBehavior/>" + extra + "</GameObject>");
        // Loading finishes in the background, so each asset is waited for before the frames that
        // swap it in. These are EXPECT checks because ASSERT macros cannot be used in a function
        // that returns a value.
        for (const std::string& name : names)
            EXPECT_TRUE(audiotest::WaitForAsset(name)) << name;
        sounds.Step(2);   // the loaded assets are swapped in
        return sounds.world.factory->FindGameObjectByName(kind)->Get<ColumnBehavior>();
    }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The tweens run first, then the columns, then the audio. A move that ends in a frame
            // is thus seen by the column and heard in that same frame.
            tweens->Update(audiotest::Frame);
            sounds.world.logic->Update(audiotest::Frame);
            sounds.Step();
        }
    }
    Sound* SoundOf(ColumnBehavior* column, const char* name) { return column->audio->GetSound(name); }
};
}

TEST_F(ColumnSoundsTest, ALoopStillPlayingIsKeptAndEachMoveEndsWithItsHit)
{
    ColumnBehavior* column = Column("ColumnS", {"Column_Standard_Grow_Shrink_Loop.ogg", "Column_Standard_Grow_Shrink_Hit.ogg"});
    Sound* loop = SoundOf(column, "Column_Standard_Grow_Shrink_Loop.ogg");
    Sound* hit = SoundOf(column, "Column_Standard_Grow_Shrink_Hit.ogg");
    ASSERT_NE(loop, nullptr);
    ASSERT_NE(hit, nullptr);

    column->Grow(0.0f);
    EXPECT_FLOAT_EQ(loop->MaxVolume, 0.3f);
    EXPECT_FLOAT_EQ(hit->MaxVolume, 0.5f);
    EXPECT_TRUE(column->loopVoice.IsPlaying());
    // One voice now, and still one after the two reversals below: the loop belongs to the move
    // under way and is not started again on top of itself.
    EXPECT_EQ(loop->Voices.size(), 1u);
    Step(30);
    column->Shrink(0.0f);   // reverses: no new move, no new loop
    column->Grow(0.0f);
    EXPECT_EQ(loop->Voices.size(), 1u);
    // 2.35 s are 141 frames, and ColumnWorldFrames adds 2, giving 143. The small amount it
    // subtracts before rounding up keeps float error from turning 141 into 142.
    Step(ColumnWorldFrames(2.35f));
    EXPECT_FALSE(column->loopVoice.IsPlaying()) << "the loop stops when the scale tween ends";
    // The hit lasts 12 frames and started when the move ended, so it has to be checked soon after.
    EXPECT_TRUE(hit->IsPlaying());
    // The voice handle reports the stop first; the sound itself is asked two frames later.
    Step(2);
    EXPECT_FALSE(loop->IsPlaying());
}

TEST_F(ColumnSoundsTest, ACrystalColumnPlaysTheCrystalLoopAndHit)
{
    ColumnBehavior* column = Column("ColumnC", {"Column_Crystal_Grow_Shrink_Loop.ogg", "Column_Crystal_Grow_Shrink_Hit.mp3"});
    Sound* loop = SoundOf(column, "Column_Crystal_Grow_Shrink_Loop.ogg");
    Sound* hit = SoundOf(column, "Column_Crystal_Grow_Shrink_Hit.mp3");
    column->Grow(0.0f);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_FALSE(hit->IsPlaying());
    // 3.525 s are 211.5 frames, rounded up to 212, plus 2.
    Step(ColumnWorldFrames(3.525f));
    EXPECT_TRUE(hit->IsPlaying());
}

TEST_F(ColumnSoundsTest, TheFirstRaiseOfASpecialColumnPlaysTheShrinkSoundAndTheFirstLoweringTheGrowSound)
{
    ColumnBehavior* column = Column("ColumnS", {"Column_Shrink_First_Time.mp3", "Column_Grow_First_Time.mp3"},
                                    "<SpecialColumnBehavior/>");
    auto* special = column->owner->Get<SpecialColumnBehavior>();
    ASSERT_NE(special->shrinkFirstSound, nullptr);
    // The sound comes from the report of the shot, before Grow is called. The field names run
    // opposite to the motion: a raising shot plays shrinkFirstSound and a lowering shot
    // growFirstSound.
    special->ReportRaisingShot();
    EXPECT_TRUE(special->shrinkFirstSound->IsPlaying());
    EXPECT_FALSE(special->growFirstSound->IsPlaying());
    column->Grow(0.0f);
    // Lets the raise finish, so that the lowering shot is reported for a column that is fully up.
    Step(ColumnWorldFrames(2.35f));
    special->ReportLoweringShot();
    EXPECT_TRUE(special->growFirstSound->IsPlaying());
}
