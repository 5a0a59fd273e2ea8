/*
 * Drives the input manager frame by frame with made-up window, keyboard and mouse events, and
 * checks what its queries and raw arrays then show. A test pushes events, runs Frame() to carry
 * them through, and then asks; pushing alone changes no answer. Focus changes and loading events
 * are tested for how they silence input and how it comes back. The last test splits the frame over
 * two threads, with the main one pumping events and another updating the input manager.
 */
#include "core/Event.h"
#include "core/KeyCodes.h"
#include "core/Semaphore.h"
#include "core/WindowFixture.h"

#include <atomic>
#include <thread>

class InputManagerTest : public WindowFixture
{
};

class InputManagerEditorTest : public WindowFixture
{
protected:
    // Does not call the base SetUp, so SetUpSystems(true) is what prepares the systems for these
    // tests.
    void SetUp() override { SetUpSystems(true); }
};

TEST_F(InputManagerTest, KeyIsTriggeredInItsFirstFrameAndPressedFromTheNext)
{
    PushKey(DIK_W, true);
    Frame();
    EXPECT_TRUE(input->KeyIsTriggered(DIK_W));
    EXPECT_FALSE(input->KeyIsPressed(DIK_W));
    // The raw array marks a key that is down with 0x80, whether it was just pressed or is held.
    EXPECT_EQ(input->keys[DIK_W], 0x80);

    // Triggered and pressed exclude each other: a held key moves from the first to the second
    // after one frame and stays there.
    for (int frame = 0; frame < 3; ++frame)
    {
        Frame();
        EXPECT_FALSE(input->KeyIsTriggered(DIK_W));
        EXPECT_TRUE(input->KeyIsPressed(DIK_W));
    }
    PushKey(DIK_W, false);
    Frame();
    EXPECT_FALSE(input->KeyIsTriggered(DIK_W));
    EXPECT_FALSE(input->KeyIsPressed(DIK_W));
    EXPECT_FALSE(input->KeyIsPressed(DIK_S));
}

TEST_F(InputManagerTest, TheMainThreadHearsEachTriggerOnce)
{
    PushKey(DIK_F9, true);
    Frame();
    // Asking takes the trigger away, so a second call within the same frame gets false.
    EXPECT_TRUE(input->ConsumeTriggeredKey(DIK_F9));
    EXPECT_FALSE(input->ConsumeTriggeredKey(DIK_F9)) << "answered once";
    Frame();   // held, not triggered again
    EXPECT_FALSE(input->ConsumeTriggeredKey(DIK_F9));
    // A code outside the key range is answered with false.
    EXPECT_FALSE(input->ConsumeTriggeredKey(-1));
}

TEST_F(InputManagerTest, EveryNamedKeyArrivesUnderItsEngineCode)
{
    const int named[] = {DIK_R,  DIK_N,  DIK_F1, DIK_F2,  DIK_F3,       DIK_F5,  DIK_F6,   DIK_F7,    DIK_F8,
                         DIK_F9, DIK_F10, DIK_F11, DIK_F12, DIK_SPACE,   DIK_SUBTRACT, DIK_ADD, DIK_SYSRQ, DIK_ESCAPE,
                         DIK_RETURN, DIK_LSHIFT, DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT, DIK_W, DIK_A, DIK_S, DIK_D};
    for (int key : named)
    {
        SCOPED_TRACE(key);
        PushKey(key, true);
        Frame();
        EXPECT_TRUE(input->KeyIsTriggered(key));
        // The key is let go and a frame run, so that no earlier key is still down when the next
        // one is tried.
        PushKey(key, false);
        Frame();
    }
}

TEST_F(InputManagerTest, ATapBetweenTwoFramesStillTriggersOnce)
{
    // Both events are waiting before the frame runs, so the key is already up when it is read. The
    // trigger has to come from the press event, as the final key state would miss the tap.
    PushKey(DIK_SPACE, true);
    PushKey(DIK_SPACE, false);
    Frame();
    EXPECT_TRUE(input->KeyIsTriggered(DIK_SPACE));
    Frame();
    EXPECT_FALSE(input->KeyIsTriggered(DIK_SPACE));
    EXPECT_FALSE(input->KeyIsPressed(DIK_SPACE));
}

TEST_F(InputManagerTest, LosingTheFocusReleasesEverythingAndAHeldKeyReturnsAsJustPressed)
{
    PushKey(DIK_D, true);
    PushMouseButton(SDL_BUTTON_LEFT, true);
    Frame();
    Frame();
    ASSERT_TRUE(input->KeyIsPressed(DIK_D));

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Motion that follows the loss of focus in the same frame must be dropped, hence the x of 0
    // below.
    PushMotion(500, 500);
    Frame();
    EXPECT_FALSE(WindowManager::HasFocus());
    EXPECT_FALSE(input->KeyIsPressed(DIK_D));
    EXPECT_FALSE(input->KeyIsTriggered(DIK_D));
    EXPECT_EQ(input->keys[DIK_D], 0);
    EXPECT_EQ(input->mouseState.buttons[0], 0);
    EXPECT_EQ(input->mouseState.x, 0);

    // D and the left button were never released, so they are still down when the focus returns.
    // They count as new presses, triggered and not merely pressed.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(input->KeyIsTriggered(DIK_D));
    EXPECT_TRUE(MouseButtonIsTriggered(0));
    // Motion made elsewhere does not arrive on return.
    EXPECT_EQ(input->mouseState.x, 0);
}

TEST_F(InputManagerEditorTest, EditorModeKeepsReadingWithoutTheFocus)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey(DIK_F1, true);
    Frame();
    EXPECT_TRUE(WindowManager::HasFocus());
    EXPECT_TRUE(input->KeyIsTriggered(DIK_F1));
}

TEST_F(InputManagerTest, LoadingEventsDisableAndEnableEveryQuery)
{
    events->Send("ShowLoadingScreen");
    EXPECT_FALSE(input->InputEnabled());
    PushKey(DIK_N, true);
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    Frame();
    EXPECT_FALSE(input->KeyIsTriggered(DIK_N));
    EXPECT_FALSE(MouseButtonIsTriggered(1));
    EXPECT_EQ(input->keys[DIK_N], 0x80);   // the arrays still follow the devices
    // The second frame turns N from triggered into pressed while queries are disabled. That is why
    // KeyIsPressed is true straight after LoadingFinished, with no frame in between.
    Frame();
    EXPECT_FALSE(input->KeyIsPressed(DIK_N));

    events->Send("LoadingFinished");
    EXPECT_TRUE(input->InputEnabled());
    EXPECT_TRUE(input->KeyIsPressed(DIK_N));

    // An event with another name leaves the enabled state alone.
    events->Send("TEST");
    EXPECT_TRUE(input->InputEnabled());
}

TEST_F(InputManagerTest, ShutdownDropsBothSubscriptions)
{
    input->Shutdown();
    EXPECT_EQ(events->GetEvent("LoadingFinished").HandlerCount(), 0);
    EXPECT_EQ(events->GetEvent("ShowLoadingScreen").HandlerCount(), 0);
    // With the handlers gone, the event that normally disables input has no effect.
    events->Send("ShowLoadingScreen");
    EXPECT_TRUE(input->InputEnabled());
}

TEST_F(InputManagerTest, MouseMotionWheelAndButtons)
{
    // Motion within one frame adds up: 3 + 4 = 7 across and -2 + 7 = 5 down. Two wheel notches of
    // 120 each give 240.
    PushMotion(3, -2);
    PushMotion(4, 7);
    PushWheel(2);
    PushMouseButton(SDL_BUTTON_RIGHT, true);
    Frame();
    EXPECT_EQ(input->mouseState.x, 7);
    EXPECT_EQ(input->mouseState.y, 5);
    EXPECT_EQ(input->mouseState.wheel, 240);
    EXPECT_EQ(input->mouseState.buttons[1], 0x80);
    EXPECT_TRUE(MouseButtonIsTriggered(1));
    EXPECT_FALSE(MouseButtonIsTriggered(0));

    PushWheel(-1);
    // The flag marks a flipped wheel, whose direction is reversed: -1 and a flipped 1 make -2
    // notches, or -240.
    PushWheel(1, true);
    Frame();
    // Motion belongs to a single frame, so x is 0 again without a new event.
    EXPECT_EQ(input->mouseState.x, 0);
    EXPECT_EQ(input->mouseState.wheel, -240);
    EXPECT_FALSE(MouseButtonIsTriggered(1));

    // SDL numbers the buttons left, middle, right; the engine's order is left, right, middle.
    const struct
    {
        Uint8 sdl;
        int engine;
    } buttons[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}, {SDL_BUTTON_X1, 3}};
    // The right button is still held from above and could not trigger again in the loop without
    // this release.
    PushMouseButton(SDL_BUTTON_RIGHT, false);
    Frame();
    for (const auto& b : buttons)
    {
        PushMouseButton(b.sdl, true);
        Frame();
        EXPECT_TRUE(MouseButtonIsTriggered(b.engine)) << b.engine;
        PushMouseButton(b.sdl, false);
        Frame();
    }
}

TEST_F(InputManagerTest, HoldingF6SwitchesTheSemaphoreTrace)
{
    PushKey(DIK_F6, true);
    Frame();
    // The trace follows the pressed state, which begins in the key's second frame.
    EXPECT_FALSE(Semaphore::TraceEnabled());
    Frame();
    EXPECT_TRUE(Semaphore::TraceEnabled());
    PushKey(DIK_F6, false);
    Frame();
    EXPECT_FALSE(Semaphore::TraceEnabled());
}

TEST_F(InputManagerTest, BindingsComeFromTheShippedFile)
{
    ASSERT_EQ(input->bindings.actions.size(), 14u);
    EXPECT_EQ(input->bindings.actions["Up"].key1, DIK_W);
    EXPECT_EQ(input->bindings.actions["Up"].key2, DIK_UP);
    EXPECT_EQ(input->bindings.actions["Interact"].key1, input->bindings.actions["Interact"].key2);
    EXPECT_EQ(input->bindings.actions["OpenMap"].index, 13);
    EXPECT_EQ(input->GetName(), "");
}

class InputManagerThreaded : public WindowFixture
{
};

TEST_F(InputManagerThreaded, PumpOnTheMainThreadWhileTheUpdateThreadReads)
{
    constexpr int Frames = 300;
    std::atomic<bool> done{false};
    int triggers = 0;
    std::thread update([&] {
        while (!done.load())
        {
            input->Update(1.0f / 60.0f);
            if (input->KeyIsTriggered(DIK_R))
                ++triggers;
        }
        // One more update after the loop picks up a press pumped between the last pass and the
        // done flag.
        input->Update(1.0f / 60.0f);
        if (input->KeyIsTriggered(DIK_R))
            ++triggers;
    });
    for (int frame = 0; frame < Frames; ++frame)
    {
        PushKey(DIK_R, frame % 2 == 0);
        PushMotion(1, 1);
        window->Update(0.0f);
    }
    done = true;
    // The counter is a plain int, so it is read only after the join.
    update.join();
    EXPECT_GE(triggers, 1);
    // R goes down on even frames, 150 times in 300. Several pumps may fall between two updates and
    // merge their presses, so fewer triggers are fine but more than 150 would mean one was counted
    // twice.
    EXPECT_LE(triggers, Frames / 2);
}
