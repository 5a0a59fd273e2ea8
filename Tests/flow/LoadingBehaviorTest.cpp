// The loading screen on the real managers at 1/60 s: its fades, the five loader reports, the marker's pulse,
// a screen shown again, and (threaded) the reports of real loader threads arriving while the logic runs.
#include "core/Event.h"
#include "core/EventHandler.h"
#include "flow/LoadingBehavior.h"
#include "graphics/RenderableHUD.h"
#include "objects/Factory.h"
#include "player/PlayerWorld.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>

namespace LoadingLevels
{
/// A HUD quad of the loading set at x with the alpha.
inline std::string Quad(const std::string& name, float x, float alpha, const std::string& extra = "")
{
    // The quad's name doubles as its texture's file name: Loading01 asks for Loading01.DDS.
    return "<GameObject name=\"" + name + "\"><NeedSpace bool=\"0\"/><Transform><Pos X=\"" + std::to_string(x) +
           "\" Y=\"0\" Z=\"0\"/></Transform><RenderableHUD><Mesh string=\"Quad.obj\"/><Texture string=\"" + name +
           ".DDS\"/><VertShader string=\"HUD.vert\"/><FragShader string=\"HUD.frag\"/><Alpha float=\"" +
           std::to_string(alpha) + "\"/></RenderableHUD>" + extra + "</GameObject>\n";
}

/// The four pictures (hidden), the marker with the behaviour, the plate and the fade that covers the view.
inline std::string LoadingSet()
{
    // Seven objects come out of this, four pictures and three more quads; the test that counts
    // frames until the last object starts relies on that number.
    std::string text;
    for (int k = 1; k <= 4; ++k)
        text += Quad("Loading0" + std::to_string(k), 0.0f, 0.0f);
    // The plate and the fade start opaque and the marker at 0, which is the state a screen shown
    // again has to return to.
    return text + Quad("Loading_Blue", LoadingBehavior::MarkerX, 0.0f, "<LoadingBehavior/>") +
           Quad("Loading_Solid", LoadingBehavior::MarkerX, 1.0f) + Quad("Loading_Fade", 0.0f, 1.0f);
}
}

namespace
{
using namespace LoadingLevels;

struct LoadingScreenTest : ::testing::Test
{
    PlayerWorld world{true};
    LoadingBehavior* screen = nullptr;
    EventCounter finished;

    void LoadScreen(const std::string& level = LoadingSet())
    {
        // The level must be loaded before the lookup, and the world owns the screen: the pointer
        // is dead once its object is destroyed.
        world.Load(level);
        screen = world.Find("Loading_Blue")->Get<LoadingBehavior>();
        ASSERT_NE(screen, nullptr);
        world.events->Register("LoadingFinished", new EventHandlerType<EventCounter>(&finished, &EventCounter::OnEvent));
    }
    /// What a resources manager sends for the idle loader thread (1 to 5).
    void Report(int threadNum)
    {
        // Thread 1 reports on ThreadFinishLoading0, thread 5 on ThreadFinishLoading4. The clamp
        // affects the event name alone: 0 and -1 still go out on the first event and 1000 on the
        // last, with the raw number in the parameters, so the screen has to reject it.
        const std::string name = "ThreadFinishLoading" + std::to_string(std::clamp(threadNum - 1, 0, 4));
        EventParams params;
        params["threadNum"].intValue = threadNum;
        world.events->SetParams(name, params);
        world.events->Send(name);
    }
    void ReportAllFive()
    {
        for (int thread = 1; thread <= 5; ++thread)
            Report(thread);
    }
    // The object must exist and carry a RenderableHUD, since neither lookup is checked; the test
    // without quads therefore does not call this.
    float Alpha(const char* name) { return world.Find(name)->Get<RenderableHUD>()->alpha; }
    float X(const char* name) { return world.TransformOf(name)->position.x; }
    /// Frames until the status is reached (at most the limit); the count.
    int FramesUntil(LoadingBehavior::LoadingStatus status, int limit = 200)
    {
        // If the status is never reached the result equals the limit, so callers that expect fewer
        // frames than that fail instead of looping on.
        int frames = 0;
        while (screen->GetStatus() != status && frames < limit)
        {
            world.Frame();
            ++frames;
        }
        return frames;
    }
};
}

TEST_F(LoadingScreenTest, ReportsDuringTheFadeInCountAndTheScreenFadesAwayOnceItIsOver)
{
    LoadScreen();
    EXPECT_EQ(screen->GetLoadingFlag(), 1);
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::FadingIn);
    world.events->Send("ShowLoadingScreen");
    ASSERT_FALSE(world.input->InputEnabled()) << "a shown screen holds the input back";
    const std::string picture = screen->PictureName();
    // The string comparison alone would also let "Loading010" through; with the length fixed at 9,
    // just the four names Loading01 to Loading04 remain.
    ASSERT_TRUE(picture >= "Loading01" && picture <= "Loading04" && picture.size() == 9) << picture;
    EXPECT_EQ(Alpha(picture.c_str()), 1.0f) << "the chosen picture shows";
    for (int k = 1; k <= 4; ++k)
    {
        const std::string other = "Loading0" + std::to_string(k);
        if (other != picture)
        {
            EXPECT_EQ(Alpha(other.c_str()), 0.0f) << other;
        }
    }

    // Five frames into a fade of about twenty, the reports arrive early and must be remembered
    // until it is over.
    world.Frames(5);
    ReportAllFive();
    EXPECT_TRUE(screen->IsLoaded());
    EXPECT_EQ(finished.calls, 0) << "not while the fade-in runs";

    // The fade quad loses 0.05 a frame: twenty frames from 1 to 0 (the twenty-first when float steps stay above 0).
    const int fadeIn = 5 + FramesUntil(LoadingBehavior::Waiting);
    EXPECT_NEAR(fadeIn, 20, 1);
    EXPECT_EQ(Alpha("Loading_Fade"), 0.0f);
    EXPECT_EQ(finished.calls, 0);

    // Reaching Waiting and announcing are separate updates: the fade-in ends in one frame, and the
    // next one finds the five reports and sends LoadingFinished.
    world.Frame();
    EXPECT_EQ(finished.calls, 1) << "announced in the first update that finds the screen faded in";
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::FadingOut);
    EXPECT_TRUE(world.input->InputEnabled()) << "the input manager hears the announcement";

    int fadeOut = 0;
    while (screen->GetStatus() == LoadingBehavior::FadingOut && fadeOut < 100)
    {
        // While fading out, the marker gives up its own pulse and shares one alpha with the
        // picture and the plate; a marker still pulsing would differ from them here.
        EXPECT_FLOAT_EQ(Alpha("Loading_Blue"), Alpha(picture.c_str()));
        EXPECT_FLOAT_EQ(Alpha("Loading_Solid"), Alpha(picture.c_str()));
        // The flag stays up until the quads are hidden, not just until loading is announced.
        EXPECT_EQ(screen->GetLoadingFlag(), 1);
        world.Frame();
        ++fadeOut;
    }
    EXPECT_NEAR(fadeOut, 20, 1);
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::Hiding);
    for (const char* name : {picture.c_str(), "Loading_Blue", "Loading_Solid"})
        EXPECT_EQ(Alpha(name), 0.0f) << name;

    // Hiding lasts one update. The quads are already transparent when it begins; this frame moves
    // them out of view and lowers the loading flag.
    world.Frame();
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::Hidden);
    EXPECT_EQ(screen->GetLoadingFlag(), 0);
    for (const char* name : {picture.c_str(), "Loading_Blue", "Loading_Solid", "Loading_Fade"})
        EXPECT_EQ(X(name), LoadingBehavior::HiddenX) << name << " is outside the view";

    // The frames before and after the late reports are longer than a whole fade, which leaves time
    // for a wrongly restarted screen to show itself.
    world.Frames(30);
    ReportAllFive();
    world.Frames(30);
    EXPECT_EQ(finished.calls, 1) << "reports after the screen was hidden are ignored";
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::Hidden);
}

TEST_F(LoadingScreenTest, OnlyFiveDistinctLoaderNumbersCompleteTheLoading)
{
    struct Case
    {
        const char* what;
        std::vector<int> reports;
        bool loaded;
    };
    // The last case separates rejecting a number from clamping it: 2, 3, 4 and 5 are valid, so a
    // screen that took 0 for thread 1 or went by the event's name would count five and call itself
    // loaded.
    const Case cases[] = {
        {"threads 1 to 5", {1, 2, 3, 4, 5}, true},
        {"any order", {4, 2, 5, 1, 3}, true},
        {"repeats do not matter", {1, 1, 2, 3, 3, 4, 5}, true},
        {"one thread five times", {3, 3, 3, 3, 3}, false},
        {"four threads", {1, 2, 3, 5}, false},
        {"numbers outside 1 to 5 are ignored", {0, 6, -1, 1000, 2, 3, 4, 5}, false},
    };
    LoadScreen();
    for (const Case& c : cases)
    {
        // Showing the screen again clears the reports of the previous case; without it the first
        // complete case would make the later ones read as loaded. No frame runs in this test, so
        // reports are counted in the event handlers and not in the update.
        screen->OnShowLoadingScreen();
        for (int thread : c.reports)
            Report(thread);
        EXPECT_EQ(screen->IsLoaded(), c.loaded) << c.what;
    }
    // A report that carries no number reads 0 and is ignored like any other stray number.
    screen->OnShowLoadingScreen();
    // Threads 2 to 5 are in, so the missing 1 is all that keeps the screen from being loaded when
    // the report without a number arrives.
    for (int thread = 2; thread <= 5; ++thread)
        Report(thread);
    // The final case left -1 as the last number on this event; an empty set is passed so that the
    // handler looks for a threadNum nobody gave.
    world.events->SetParams("ThreadFinishLoading0", EventParams{});
    world.events->Send("ThreadFinishLoading0");
    EXPECT_FALSE(screen->IsLoaded());
    // A proper report from thread 1 completes the set, which shows that the four before it were
    // kept and the stray one did no harm.
    Report(1);
    EXPECT_TRUE(screen->IsLoaded());
}

TEST_F(LoadingScreenTest, TheMarkerPulsesBetweenDarkAndFullInStepsOfOneFiftiethWhileLoading)
{
    LoadScreen();
    float previous = Alpha("Loading_Blue");
    int rising = 0;
    while (screen->IsPulseRising() && rising < 100)
    {
        world.Frame();
        ++rising;
        // The step is measured only while the pulse still rises. In the frame that turns it, the
        // alpha is cut back to 1 and the difference is smaller than a full step.
        if (screen->IsPulseRising())
        {
            ASSERT_NEAR(Alpha("Loading_Blue") - previous, LoadingBehavior::PulseStep, 1e-5f) << rising;
        }
        previous = Alpha("Loading_Blue");
    }
    // Fifty steps of 0.02 bring the alpha to about 1, and the turn needs the sum to go above it,
    // which happens in frame 51. The fall works the same way against 0.
    EXPECT_EQ(rising, 51) << "0.02 a frame, turned once above 1";
    EXPECT_EQ(Alpha("Loading_Blue"), 1.0f);
    int falling = 0;
    while (!screen->IsPulseRising() && falling < 100)
    {
        world.Frame();
        ++falling;
    }
    EXPECT_EQ(falling, 51);
    EXPECT_EQ(Alpha("Loading_Blue"), 0.0f);
    // Rise and fall take 102 frames, far beyond the fade-in, so Waiting here means that time alone
    // does not end the loading.
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::Waiting) << "no reports: still waiting";
}

TEST_F(LoadingScreenTest, ShowingTheScreenAgainWhileItFadesOutBringsItBackAndWaitsForFiveNewReports)
{
    LoadScreen();
    ReportAllFive();
    FramesUntil(LoadingBehavior::FadingOut);
    // Eight frames at 0.05 each leave the quads partly transparent, roughly at 0.6, so the new
    // show has something to restore.
    world.Frames(8);
    ASSERT_EQ(screen->GetStatus(), LoadingBehavior::FadingOut);
    ASSERT_LT(Alpha("Loading_Solid"), 1.0f);

    world.events->Send("ShowLoadingScreen");
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::FadingIn);
    EXPECT_EQ(screen->GetLoadingFlag(), 1);
    EXPECT_FALSE(screen->IsLoaded());
    // Asked for after the second show, because that show may choose a different picture from the
    // first.
    const std::string picture = screen->PictureName();
    // Expected are the places and alphas of a fresh screen. The marker is back at 0, to begin its
    // pulse anew, and the fade covers the view again.
    const struct
    {
        const char* name;
        float x, alpha;
    } expected[] = {{picture.c_str(), 0.0f, 1.0f},
                    {"Loading_Blue", LoadingBehavior::MarkerX, 0.0f},
                    {"Loading_Solid", LoadingBehavior::MarkerX, 1.0f},
                    {"Loading_Fade", 0.0f, 1.0f}};
    for (const auto& quad : expected)
    {
        EXPECT_FLOAT_EQ(X(quad.name), quad.x) << quad.name;
        EXPECT_FLOAT_EQ(Alpha(quad.name), quad.alpha) << quad.name;
    }

    // Sixty frames are three times the fade-in. Had the first five reports survived, the screen
    // would have announced a second time by now.
    world.Frames(60);
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::Waiting);
    EXPECT_EQ(finished.calls, 1) << "the old reports do not count again";
    ReportAllFive();
    // One frame for the announcement, about twenty for the fade-out and one for the hiding stay
    // below 30.
    EXPECT_LT(FramesUntil(LoadingBehavior::Hidden), 30);
    EXPECT_EQ(finished.calls, 2);
}

TEST_F(LoadingScreenTest, AScreenWithoutItsQuadsStillRunsThroughToHiddenAndAnnouncesOnce)
{
    // With no quad to fade there is no alpha to wait for, so the states follow each other within a
    // few frames instead of the usual forty or so. The single announcement shows that no state is
    // passed twice.
    LoadScreen("<GameObject name=\"Loading_Blue\"><NeedSpace bool=\"0\"/><LoadingBehavior/></GameObject>\n");
    ReportAllFive();
    EXPECT_LT(FramesUntil(LoadingBehavior::Hidden), 10);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_EQ(screen->GetLoadingFlag(), 0);
}

TEST_F(LoadingScreenTest, TerminatedScreenHearsNoMoreReports)
{
    LoadScreen();
    // The count is compared with its earlier value, not with a fixed number, as other listeners
    // may be registered for the event.
    const int before = world.events->GetEvent("ThreadFinishLoading2").HandlerCount();
    // From here on the fixture's screen pointer must not be used. The remaining lines go through
    // the events alone, and a handler left registered would be called on the destroyed object.
    world.objects.factory->DestroyGameObject(world.Find("Loading_Blue"));
    world.Frame();
    EXPECT_EQ(world.events->GetEvent("ThreadFinishLoading2").HandlerCount(), before - 1);
    ReportAllFive();   // would reach a freed screen
    world.events->Send("ShowLoadingScreen");
}

// The engine's two frame loops: the main thread's resources update (which sends the loader reports) runs while
// the update thread steps the tweens and the game logic; the Factory step runs while the update thread waits.
TEST(LoadingScreenThreaded, RealLoaderReportsArriveOnTheMainThreadWhileTheLogicFadesTheScreen)
{
    PlayerWorld world(true, true);
    world.resources->ConnectLoadingScreen();   // the engine's query: the game's loading-screen flag
    world.Load(LoadingSet());
    LoadingBehavior* screen = world.Find("Loading_Blue")->Get<LoadingBehavior>();
    ASSERT_NE(screen, nullptr);
    EventCounter finished;
    world.events->Register("LoadingFinished", new EventHandlerType<EventCounter>(&finished, &EventCounter::OnEvent));
    // The loaders have work to do while the screen fades in.
    const char* sounds[] = {"LD_opening.mp3", "LD_closing.ogg", "Column_Grow_First_Time.mp3",
                            "Column_Standard_Grow_Shrink_Loop.ogg", "Column_Crystal_Light_Bounce.wav"};
    // Each GetAsset is matched by a ReleaseAsset at the end of the test.
    for (const char* sound : sounds)
        world.resources->GetAsset(SoundAsset, sound);

    // Two threads meet here twice a frame, once to begin the logic phase and once to end it. After
    // the second meeting the update thread blocks at its next first one, so the main thread can
    // run the factory and read the loading flag without the logic running beside it.
    std::barrier frame(2);
    std::atomic<bool> stop{false};
    std::thread update([&] {
        while (true)
        {
            frame.arrive_and_wait();   // the logic phase begins
            // The flag is read right after the first meeting and nowhere else, so the thread
            // leaves between frames and never with a phase half done.
            if (stop)
                return;
            world.tweens->Update(PlayerWorld::Dt);
            world.objects.logic->Update(PlayerWorld::Dt);
            frame.arrive_and_wait();   // the logic phase ends
        }
    });
    int frames = 0;
    // The limit of 600 ends the test with a failed flag check if a loader never reports.
    for (; frames < 600 && screen->GetLoadingFlag() == 1; ++frames)
    {
        frame.arrive_and_wait();
        // The reports are sent from this call, on the main thread, while the other thread may be
        // inside the screen's update; that overlap is what the test is about.
        world.resources->Update(PlayerWorld::Dt);
        world.graphics->ProcessTask();   // the uploads of what the loaders read
        frame.arrive_and_wait();
        world.objects.factory->Update(PlayerWorld::Dt);
        // Let the loaders finish their reads in real time; the frames only count.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The order matters: the update thread is waiting at the barrier, so stop is set first and one
    // more arrival wakes it to see the flag. Joining without that arrival would wait forever.
    stop = true;
    frame.arrive_and_wait();
    update.join();

    EXPECT_EQ(screen->GetLoadingFlag(), 0) << "hidden after " << frames << " frames";
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::Hidden);
    EXPECT_EQ(finished.calls, 1);
    EXPECT_GE(frames, 41) << "twenty frames of fade-in, twenty of fade-out (from the frame of the announcement), the hiding";
    for (const char* sound : sounds)
    {
        Asset* asset = world.resources->FindAsset(sound);
        EXPECT_TRUE(asset && !asset->isDefault) << sound << " was read before the screen went";
        world.resources->ReleaseAsset(sound);
    }
}

TEST_F(LoadingScreenTest, StartingFirstItAnnouncesTheEndOfLoadingOnlyOnceTheLevelsLastObjectTheLastPlayerHasStarted)
{
    // The screen first, then more objects than start during its fade-in (20 a frame), the player last.
    std::string level = LoadingSet();
    // At 20 starts a frame the fillers alone take 25 frames, longer than the fade-in, so the
    // screen is faded in and has its reports while objects are still waiting to start.
    for (int i = 0; i < 500; ++i)
        level += "<GameObject name=\"Filler\"><NeedSpace bool=\"0\"/></GameObject>\n";
    world.Add(level + PlayerLevels::Floor() + PlayerLevels::Player(0, 5, 0));
    world.Frame();
    screen = world.Find("Loading_Blue")->Get<LoadingBehavior>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetStatus(), LoadingBehavior::FadingIn) << "started in the level's first frame";
    EXPECT_EQ(Alpha(screen->PictureName().c_str()), 1.0f) << "its picture shows at once";
    world.events->Register("LoadingFinished", new EventHandlerType<EventCounter>(&finished, &EventCounter::OnEvent));
    int frames = 0;
    for (; finished.calls == 0 && frames < 200; ++frames)
    {
        // Repeating the reports each frame is harmless, as each number counts once, and it leaves
        // the objects not yet started as the one thing that can hold back the announcement.
        ReportAllFive(); // the loaders are idle from the start
        world.Frame();
    }
    ASSERT_EQ(finished.calls, 1);
    // The division rounds up: 7 for the loading set, 500 fillers and 2 for floor and player make
    // 509, and (509 + 19) / 20 = 26 frames.
    const int objects = 7 + 500 + 2, framesToStartThem = (objects + Factory::InitsPerFrame - 1) / Factory::InitsPerFrame;
    // The 1 is the frame run before the handler was registered, which already started the first
    // batch.
    EXPECT_GE(1 + frames, framesToStartThem) << "not before the last objects started";
    ASSERT_NE(world.Player(), nullptr);
    EXPECT_EQ(world.Player()->state, PlayerBehavior::Playing) << "the player heard it";
}

TEST(ShippedLoadingScreen, TheWorldsLoadingSetIsAmongTheObjectsItsFirstFrameStarts)
{
    tinyxml2::XMLDocument document;
    const std::string path = std::string(OSTREL_GAME_DIR) + "/Assets/Levels/lvl_World01.xml";
    ASSERT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    std::vector<std::string> firstFrame;
    // Walks the GameObject elements in file order and stops after as many as the factory starts in
    // one frame. The level is only parsed here, not loaded.
    for (auto* object = document.RootElement()->FirstChildElement("GameObject");
         object && static_cast<int>(firstFrame.size()) < Factory::InitsPerFrame;
         object = object->NextSiblingElement("GameObject"))
        firstFrame.push_back(object->Attribute("name") ? object->Attribute("name") : "");
    for (const char* name : {"Loading01", "Loading02", "Loading03", "Loading04", "Loading_Solid", "Loading_Blue",
                             "Loading_Fade"})
        EXPECT_NE(std::find(firstFrame.begin(), firstFrame.end(), name), firstFrame.end()) << name;
}
