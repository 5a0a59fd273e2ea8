// The pause menu on the real managers at 1/60 s, with keys and mouse injected through the input system and the
// menu sounds played by the audio system: the fader and the main column opening and closing frame by frame, the
// keys that do nothing meanwhile, the locked RESTART, RESUME and RESTART writing the settings, MAIN MENU, the
// option pages by keys and mouse, and what the menu keeps when it is opened again.
#include "flow/MenuWorld.h"
#include "flow/ShippedWorldObjects.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/ConfigFile.h"
#include "core/KeyCodes.h"
#include "core/TempConfigHome.h"
#include "flow/LoadingBehavior.h"
#include "flow/PauseMenuBehavior.h"
#include "objects/LevelInfo.h"
#include "objects/LevelManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// The three sounds carry the names that Playing and Quiet ask for, and none starts by itself, so a
// sound heard in a test was started by the menu.
std::string FaderObject()
{
    std::string sounds;
    for (const char* name : MenuSounds)
        sounds += std::string("<Sound><Name string=\"") + name +
                  "\"/><AutoPlay bool=\"0\"/><Loop int=\"0\"/><Type int=\"2\"/></Sound>";
    return "<GameObject name=\"Pause_Fader\"><Transform/><PauseMenuBehavior/><AudioCmp>" + sounds +
           "</AudioCmp></GameObject>\n";
}

// The tests watch the menu both from outside, through texts, pictures, sounds and the settings
// file, and through its own state and selections. Keys and mouse reach it only when a frame runs.
class PauseMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window size is one of the listed modes, and it is what the settings file ends with
        // in the tests below.
        engine().displayModes = {{800, 600}, {1024, 768}, {1280, 720}};
        engine().width = 1280;
        engine().height = 720;
        // The slider pictures and the cursor are loaded before the menu's object, so they are
        // already there when the menu looks for them.
        world.SliderPictures();
        world.Picture("Cursor");
        // As at the start of the game: the settings file, written with the defaults when there is none.
        engine().LoadConfig();
        world.Load(FaderObject());
        menu = PauseMenuBehavior::Find();
        ASSERT_NE(menu, nullptr);
        // The fader picture needs a GL context to initialise; the menu only drives its alpha.
        fader = static_cast<RenderableHUD*>(world.objects.factory->CreateComponent("RenderableHUD"));
        world.Find("Pause_Fader")->AddComponent("RenderableHUD", fader);
        fader->alpha = 0.0f;
        // The picture joins the object after it was loaded, so the menu is handed the pointer
        // directly.
        menu->fader = fader;
        AudioCmp* audio = world.Find("Pause_Fader")->Get<AudioCmp>();
        for (const char* name : MenuSounds)
        {
            bool loaded = false;
            // Sounds finish loading while frames run, so each gets up to 1000 frames with a short
            // sleep between them. The pointer is tested first because the sound itself may not
            // exist yet. Without this wait the checks for a playing sound would depend on loading
            // time.
            for (int i = 0; i < 1000 && !loaded; ++i)
            {
                world.Frame();
                loaded = audio->GetSound(name) && audio->GetSound(name)->HasLoadedAsset();
                if (!loaded)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ASSERT_TRUE(loaded) << name;
        }
    }

    /// P, and the frames until the menu is open; returns the frames counted from the press.
    int Open(int key = DIK_P)
    {
        world.Key(key, true);
        world.Frame();
        // The key goes up before the next frame, so the menu sees one press and not a held key.
        world.Key(key, false);
        int frames = 1;
        // The limit keeps a menu that never opens from hanging the test; the caller then sees 100
        // frames instead of 21.
        while (menu->state != PauseMenuBehavior::Open && frames < 100)
        {
            world.Frame();
            ++frames;
        }
        return frames;
    }
    /// Frames until the game is unpaused; returns them.
    int UntilUnpaused()
    {
        int frames = 0;
        while (engine().IsPaused() && frames < 100)
        {
            world.Frame();
            ++frames;
        }
        return frames;
    }
    /// Presses a key for one frame and releases it, without the release frame.
    void Press(int key)
    {
        // The game reads the release only in the next frame the test runs. That lets a test look
        // at the state right after the press, where Tap would already be one frame further.
        world.Key(key, true);
        world.Frame();
        world.Key(key, false);
    }
    void MouseTo(float x, float y)
    {
        world.MouseAt(x, y);
        world.Frames(2);
    }
    void ClickEntry(int textId)
    {
        const MenuOption* entry = menu->GetEntry(textId);
        // A fatal check ends only this helper, not the test that called it, but it keeps the null
        // entry from being used.
        ASSERT_NE(entry, nullptr);
        // The target is measured from the rest position, a little inside the box's lower left
        // corner, so it does not depend on how far the highlighted label has slid.
        MouseTo(entry->restX + 0.1f, entry->y + 0.03f);
        world.Click(0);
    }
    bool Playing(const char* name) { return world.MenuSoundPlaying("Pause_Fader", name); }
    void Quiet() { world.WaitForMenuQuiet("Pause_Fader"); }
    std::vector<int> Highlighted(MenuList list) { return HighlightedIds(*menu, list); }
    MenuOption& Entry(int textId) { return *menu->GetEntry(textId); }
    Engine& engine() { return *world.objects.engine; }
    std::string Settings() const { return TempConfigHome::Contents(home.ConfigFile()); }

    // Declared before the world, so the temporary settings folder exists before any system starts
    // and outlives them all.
    TempConfigHome home;
    MenuWorld world{false, true};
    PauseMenuBehavior* menu = nullptr;
    RenderableHUD* fader = nullptr;
};
}

TEST_F(PauseMenu, POpensTheFaderThenTheColumnAndKeysDoNothingUntilItIsOpen)
{
    // SetUp created the cursor picture with alpha 1; the menu has hidden it by now.
    EXPECT_EQ(world.HUDOf("Cursor")->alpha, 0.0f);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Resume});
    Press(DIK_P);
    EXPECT_TRUE(engine().IsPaused());
    EXPECT_EQ(menu->state, PauseMenuBehavior::FaderIn);
    // Ten frames of fader up to 0.95, while ESCAPE and P do nothing.
    std::vector<float> alphas;
    // The key goes down in one frame and up in the next, a complete press that an open menu would
    // act on.
    for (int frame = 0; frame < 10; ++frame)
    {
        if (frame == 4)
            world.Key(DIK_ESCAPE, true);
        if (frame == 5)
            world.Key(DIK_ESCAPE, false);
        world.Frame();
        alphas.push_back(fader->alpha);
    }
    EXPECT_NEAR(alphas[0], 0.1f, 1e-6f);
    EXPECT_NEAR(alphas[8], 0.9f, 1e-6f);
    // The fader gains 0.1 a frame; the tenth step would reach 1.0 and is held at 0.95. The state
    // changes in that same frame.
    EXPECT_EQ(alphas[9], 0.95f);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Opening);
    // Ten frames of the main column fading in; then open, with the cursor shown.
    for (int frame = 0; frame < 10; ++frame)
    {
        // Checked before each of the ten frames, so the menu may become open only in the last of
        // them.
        ASSERT_NE(menu->state, PauseMenuBehavior::Open) << frame;
        if (frame == 3)
            world.Key(DIK_P, true);
        if (frame == 4)
            world.Key(DIK_P, false);
        world.Frame();
    }
    EXPECT_EQ(menu->state, PauseMenuBehavior::Open);
    EXPECT_EQ(Entry(MenuText::Resume).alpha, 1.0f);
    EXPECT_EQ(world.HUDOf("Cursor")->alpha, 1.0f);
    // One more frame gives a remembered key press the chance to close the menu, and queues the
    // texts of the open menu.
    world.Frame();
    EXPECT_TRUE(world.HasText("RESUME"));
    EXPECT_TRUE(world.HasText("MAIN MENU"));
    EXPECT_EQ(menu->state, PauseMenuBehavior::Open) << "the presses while it opened are not kept";
    EXPECT_TRUE(engine().IsPaused());
}

TEST_F(PauseMenu, EscapeOnResumeWritesTheSettingsFadesOutForTenFramesThenTheFaderForTenThenUnpauses)
{
    // One frame for the press, ten for the fader and ten for the column.
    EXPECT_EQ(Open(DIK_ESCAPE), 21);
    // Changed behind the menu's back, so the 2 at the start of the file shows that closing writes
    // the engine's current values.
    engine().language = 2;
    Press(DIK_ESCAPE);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Closing);
    // The file is written in the frame of the key press, before anything has faded.
    EXPECT_EQ(Settings(), "2,0,0,0.80,0.80,0.80,0.70,1,1280,720");
    EXPECT_EQ(world.HUDOf("Cursor")->alpha, 1.0f);
    world.Key(DIK_ESCAPE, false);
    int closing = 0;
    while (menu->state == PauseMenuBehavior::Closing && closing < 100)
    {
        world.Frame();
        ++closing;
        // The fader holds still until the column is gone; the two fades run one after the other.
        ASSERT_EQ(fader->alpha, 0.95f);
    }
    EXPECT_EQ(closing, 10);
    EXPECT_EQ(world.HUDOf("Cursor")->alpha, 0.0f);
    EXPECT_EQ(Entry(MenuText::Resume).alpha, 0.0f);
    EXPECT_TRUE(engine().IsPaused()) << "the game stays paused until the fader is clear";
    // One frame's wait, ten frames of fader, and the unpausing frame.
    EXPECT_EQ(UntilUnpaused(), 12);
    EXPECT_EQ(fader->alpha, 0.0f);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Closed);

    // Opened again: the main page with RESUME highlighted.
    EXPECT_EQ(Open(), 21);
    // Closing does not simply freeze the menu: a new opening starts over from the main page.
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Resume});
}

TEST_F(PauseMenu, EscapeWithAnotherEntrySelectedFirstSelectsResume)
{
    Open();
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    // The list runs RESUME, RESTART, OPTIONS, MAIN MENU from index 0.
    EXPECT_EQ(menu->selected[MenuListMain], 2);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Options});
    // Leaving takes two presses from here: the first only moves the selection to RESUME, and the
    // next one closes.
    world.Tap(DIK_ESCAPE);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Open);
    EXPECT_EQ(menu->selected[MenuListMain], 0);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Resume});
    // BACKSPACE steps back just as ESCAPE does.
    world.Tap(DIK_BACK);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Closing);
}

TEST_F(PauseMenu, ALockedRestartIsGreySkippedAndNotHitAndAnUnlockedOneRequestsTheRestart)
{
    menu->SetRestartLocked(true);
    Open();
    world.Frame();
    ASSERT_TRUE(world.HasText("RESTART"));
    const glm::vec4 grey = world.Texts().at("RESTART").colour;
    EXPECT_EQ(glm::vec3(grey), glm::vec3(0.4f));
    // A disabled entry's fade is not capped at 1, so its dimmed alpha may pass 0.8 by a rounding step.
    EXPECT_NEAR(grey.a, 0.8f, 1e-6f);
    world.Tap(DIK_DOWN);
    EXPECT_EQ(menu->selected[MenuListMain], 2) << "DOWN from RESUME goes to OPTIONS";
    // The pointer rests on the locked entry, which neither lights up nor takes the click. The
    // click does not fall through to the selected OPTIONS either.
    MouseTo(-0.7f, Entry(MenuText::Restart).y + 0.03f);
    EXPECT_FALSE(Entry(MenuText::Restart).IsHighlighted());
    world.Click(0);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Open);
    EXPECT_FALSE(engine().restartRequested);

    menu->SetRestartLocked(false);
    // The pointer is already on RESTART, so it is first moved away and then enters the unlocked
    // entry anew.
    MouseTo(-0.7f, Entry(MenuText::Resume).y + 0.03f);
    MouseTo(-0.7f, Entry(MenuText::Restart).y + 0.03f);
    EXPECT_TRUE(Entry(MenuText::Restart).IsHighlighted());
    engine().language = 4;
    world.Click(0);
    // The request is set at the click while the menu is still closing, and the settings are
    // written then too, as with RESUME.
    EXPECT_TRUE(engine().restartRequested);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Closing);
    EXPECT_EQ(Settings().substr(0, 2), "4,");
}

TEST_F(PauseMenu, MainMenuLeavesAtOnceUnpausedAndWithoutTheMenuLevelTheGameStaysPaused)
{
    Open();
    // RESTART is not locked here, so three steps down reach index 3.
    for (int i = 0; i < 3; ++i)
        world.Tap(DIK_DOWN);
    ASSERT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::MainMenu});
    // A level list without the main menu: the menu stays open over the paused game.
    world.Tap(DIK_RETURN);
    EXPECT_TRUE(engine().IsPaused());
    EXPECT_EQ(menu->state, PauseMenuBehavior::Open);

    auto* level = new LevelInfo;
    level->name = "lvl_MainMenu";
    world.objects.levels->AddLevel(level);
    engine().language = 3;
    // The failed attempt left MAIN MENU selected, so the same key now finds the level.
    world.Tap(DIK_RETURN);
    ASSERT_NE(world.objects.levels->GetNextLevel(), nullptr);
    EXPECT_EQ(world.objects.levels->GetNextLevel()->name, "lvl_MainMenu");
    // Leaving skips the fades: RESUME would keep the game paused for another 22 frames.
    EXPECT_FALSE(engine().IsPaused());
    EXPECT_EQ(Settings().substr(0, 2), "3,") << "what was set on this visit is kept";
}

TEST_F(PauseMenu, TheOptionPagesByKeysKeepTheirParentsHighlightedAndStepBackPageByPage)
{
    Open();
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RETURN);
    ASSERT_EQ(menu->GetPage(), MenuPageOptions);
    // A page opens with its first entry selected, while the entries that led to it stay
    // highlighted in their own lists.
    EXPECT_EQ(Highlighted(MenuListOptions), std::vector<int>{MenuText::Audio});
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Options});
    world.Tap(DIK_RETURN);
    ASSERT_EQ(menu->GetPage(), MenuPageAudio);
    EXPECT_EQ(Highlighted(MenuListAudio), std::vector<int>{MenuText::MainVolume});
    EXPECT_EQ(Highlighted(MenuListOptions), std::vector<int>{MenuText::Audio});
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Options});
    world.Tap(DIK_RIGHT);
    // One press adds 0.04 to the default 0.80. The engine keeps the setting and the audio system
    // gets it at once, so both are checked.
    EXPECT_FLOAT_EQ(engine().masterVolume, 0.84f);
    EXPECT_FLOAT_EQ(world.audio->MasterVolume, 0.84f);
    // Ten frames bring the page to full alpha, which the exact 1.0 below needs.
    world.Frames(10);
    EXPECT_TRUE(world.HasText("MAIN VOLUME"));
    EXPECT_EQ(world.Texts().at("MAIN VOLUME").colour.a, 1.0f);

    world.Tap(DIK_ESCAPE);
    EXPECT_EQ(menu->GetPage(), MenuPageOptions);
    EXPECT_EQ(Highlighted(MenuListOptions), std::vector<int>{MenuText::Audio});
    // On a subpage P steps back one page like ESCAPE instead of closing the menu.
    world.Tap(DIK_P);
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Open);
    // OPTIONS is still selected on the main page, so this press goes to RESUME and the next one
    // closes.
    world.Tap(DIK_ESCAPE);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Resume});
    world.Tap(DIK_ESCAPE);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Closing);
    // Only the fourth value, the main volume, differs from the defaults.
    EXPECT_EQ(Settings(), "1,0,0,0.84,0.80,0.80,0.70,1,1280,720");
}

TEST_F(PauseMenu, ClicksOpenThePagesAndAClickOnTheOpenPagesEntryOpensItAgain)
{
    Open();
    ClickEntry(MenuText::Options);
    ASSERT_EQ(menu->GetPage(), MenuPageOptions);
    // The page gets time to fade in before its entries are clicked.
    world.Frames(10);
    ClickEntry(MenuText::Audio);
    ASSERT_EQ(menu->GetPage(), MenuPageAudio);
    world.Frames(10);
    // The selection is moved off the first entry so that the reset by the second click can be
    // seen.
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    EXPECT_EQ(Highlighted(MenuListAudio), std::vector<int>{MenuText::FxVolume});
    // Opening the pages played the same sound, so it must have ended before the next click is
    // checked for it.
    Quiet();
    ClickEntry(MenuText::Audio);
    EXPECT_EQ(menu->GetPage(), MenuPageAudio);
    EXPECT_EQ(menu->selected[MenuListAudio], 0);
    EXPECT_EQ(Highlighted(MenuListAudio), std::vector<int>{MenuText::MainVolume});
    EXPECT_TRUE(Playing("menu_in.mp3"));

    // The main column's OPTIONS closes an option page to the options list, and the options list to the main page.
    ClickEntry(MenuText::Options);
    EXPECT_EQ(menu->GetPage(), MenuPageOptions);
    EXPECT_EQ(Highlighted(MenuListOptions), std::vector<int>{MenuText::Audio});
    ClickEntry(MenuText::Options);
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
    // The right button steps back from an option page.
    ClickEntry(MenuText::Options);
    ClickEntry(MenuText::Language);
    ASSERT_EQ(menu->GetPage(), MenuPageLanguage);
    world.Click(1);
    EXPECT_EQ(menu->GetPage(), MenuPageOptions);
}

TEST_F(PauseMenu, ReopenedTheMenuKeepsOnlyTheLanguageSelection)
{
    Open();
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RETURN);
    // UP from the first entry, AUDIO, wraps round to the last, LANGUAGE.
    world.Tap(DIK_UP);
    world.Tap(DIK_RETURN);
    ASSERT_EQ(menu->GetPage(), MenuPageLanguage);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    // The position in this list equals the language number, so 3 is Basque.
    EXPECT_EQ(menu->selected[MenuListLanguage], 3);
    Quiet();
    world.Tap(DIK_RETURN);
    EXPECT_EQ(engine().language, 3);
    EXPECT_TRUE(Playing("menu_in.mp3"));
    // Four presses: from the languages to the options, to the main page, to RESUME, and out.
    world.Tap(DIK_ESCAPE);
    world.Tap(DIK_ESCAPE);
    world.Tap(DIK_ESCAPE);
    world.Tap(DIK_ESCAPE);
    ASSERT_EQ(menu->state, PauseMenuBehavior::Closing);
    // The menu must be fully closed before P can open it again.
    UntilUnpaused();

    Open();
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
    EXPECT_EQ(menu->selected[MenuListMain], 0);
    // The options list was left on LANGUAGE and starts over at AUDIO; the language list alone
    // stays where it was.
    EXPECT_EQ(menu->selected[MenuListOptions], 0);
    EXPECT_EQ(menu->selected[MenuListLanguage], 3);
    world.Frame();
    EXPECT_TRUE(world.HasText("JARRAITU")) << "RESUME in Basque";
}

TEST_F(PauseMenu, UnderTheLoadingScreenPDoesNothing)
{
    world.Load("<GameObject name=\"Loading_Blue\"><LoadingBehavior/></GameObject>\n");
    LoadingBehavior* loading = world.Find("Loading_Blue")->Get<LoadingBehavior>();
    // The test means something only while the loading screen is up, so its flag is checked before
    // P is pressed.
    ASSERT_EQ(loading->GetLoadingFlag(), 1);
    world.Tap(DIK_P);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Closed);
    EXPECT_FALSE(engine().IsPaused());
    loading->Hide();
    world.Frame();
    world.Tap(DIK_P);
    EXPECT_TRUE(engine().IsPaused());
}

TEST(PauseMenuWorld, TheWorldLevelsMenuFindsItsSlidersPausesThePlayerAndLetsItWalkOnAfterResume)
{
    TempConfigHome home;
    MenuWorld world;
    // Only the named objects of the shipped world are loaded, enough for the menu and a player on
    // a floor.
    const std::string objects = ShippedWorldObjects(
        {"Player", "Floor", "Pause_Fader", "Cursor", "Menu_Slider_Bar_MainVol", "Menu_Slider_Frame_MainVol",
         "Menu_Slider_Bar_MusicVol", "Menu_Slider_Frame_MusicVol", "Menu_Slider_Bar_FXVol",
         "Menu_Slider_Frame_FXVol", "Menu_Slider_Bar_Mouse", "Menu_Slider_Frame_Mouse"});
    ASSERT_FALSE(objects.empty());
    world.Load(objects);
    PauseMenuBehavior* menu = PauseMenuBehavior::Find();
    ASSERT_NE(menu, nullptr);
    for (int id : {MenuText::MainVolume, MenuText::MusicVolume, MenuText::FxVolume, MenuText::MouseSensitivity})
    {
        ASSERT_NE(menu->GetEntry(id), nullptr);
        EXPECT_NE(menu->GetEntry(id)->barObject, nullptr) << id;
        EXPECT_NE(menu->GetEntry(id)->frameObject, nullptr) << id;
    }
    EXPECT_NE(menu->cursorTransform, nullptr);
    PlayerBehavior* player = world.StartPlaying();
    // The player has to stand still before the pause, or falling could mix with the movement
    // measured later.
    ASSERT_TRUE(world.SettleOnGround());

    world.Tap(DIK_P);
    ASSERT_TRUE(world.objects.engine->IsPaused());
    const glm::vec3 start = world.TransformOf("Player")->position;
    // W is held through the whole pause, so a player that still read the keys would show a forward
    // speed.
    world.Key(DIK_W, true);
    world.Frames(30);
    EXPECT_EQ(menu->state, PauseMenuBehavior::Open);
    EXPECT_TRUE(world.HasText("RESUME"));
    EXPECT_EQ(player->forwardSpeed, 0.0f) << "the player waits while the game is paused";
    // W is released before RESUME, so the walk below comes from a new press and not from a key
    // held over the pause.
    world.Key(DIK_W, false);
    world.Tap(DIK_RETURN);
    // Closing takes 22 frames after the press: ten for the column, then twelve until the game
    // runs. The release frame of Tap and these 25 cover that with some to spare.
    world.Frames(25);
    ASSERT_FALSE(world.objects.engine->IsPaused());
    world.Key(DIK_W, true);
    world.Frames(30);
    world.Key(DIK_W, false);
    EXPECT_GT(world.TransformOf("Player")->position.x, start.x + 1.0f) << "walking on after RESUME";
}
