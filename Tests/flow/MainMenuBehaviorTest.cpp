// The main menu on the real managers at 1/60 s, with keys, pad and mouse injected through the input system and
// the menu sounds played by the audio system: the wait for the loading screen, the fade-in, key navigation
// with its repeat, the option pages and the settings they change and save, the mouse hover, clicks and slider
// drags, the resolution list, the quit confirmation and the pictures.
#include "flow/MenuWorld.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "core/CheckpointFile.h"
#include "core/ConfigFile.h"
#include "core/KeyCodes.h"
#include "core/TempConfigHome.h"
#include "flow/LoadingBehavior.h"
#include "flow/MainMenuBehavior.h"
#include "objects/LevelManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Builds the menu object as level XML with one Sound element per name in MenuSounds. AutoPlay is
// 0, so a test that hears a sound can take it as started on request.
std::string MenuObject()
{
    std::string sounds;
    for (const char* name : MenuSounds)
        sounds += std::string("<Sound><Name string=\"") + name +
                  "\"/><AutoPlay bool=\"0\"/><Loop int=\"0\"/><Type int=\"2\"/></Sound>";
    return "<GameObject name=\"MainMenu\"><MainMenuBehavior/><AudioCmp>" + sounds + "</AudioCmp></GameObject>\n";
}

// SetUp loads only the pictures and the loading screen. The menu joins in Start and becomes usable
// after ShowMenu, which leaves a test room to prepare a save file, a level or the mode list in
// between.
class MainMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The current size, 1280x720, is the last of the three modes at index 2, so one step to
        // the right already wraps to 800x600 at index 0.
        engine().displayModes = {{800, 600}, {1024, 768}, {1280, 720}};
        engine().width = 1280;
        engine().height = 720;
        world.SliderPictures();
        for (const char* name : {"Cursor", "Credits", "HTP"})
            world.Picture(name);
        // Loaded here and not in Start, so that the loading screen stands before the menu in the
        // level; ShowMenu's frame count depends on that order.
        world.Load("<GameObject name=\"Loading_Blue\"><LoadingBehavior/></GameObject>\n");
        loading = world.Find("Loading_Blue")->Get<LoadingBehavior>();
        // As at the start of the game: the settings file, written with the defaults when there is none.
        engine().LoadConfig();
    }

    /// The menu object joins the level (after the pictures, as the level file lists it) and its sounds load.
    void Start()
    {
        world.Load(MenuObject());
        menu = world.Find("MainMenu")->Get<MainMenuBehavior>();
        ASSERT_NE(menu, nullptr);
        AudioCmp* audio = world.Find("MainMenu")->Get<AudioCmp>();
        for (const char* name : MenuSounds)
        {
            bool loaded = false;
            // Each sound gets up to 1000 frames with a 5 ms pause after each failed try, so a
            // sound that never loads fails the test after five seconds or more instead of hanging
            // it.
            for (int i = 0; i < 1000 && !loaded; ++i)
            {
                world.Frame();
                loaded = audio->GetSound(name) && audio->GetSound(name)->HasLoadedAsset();
                if (!loaded)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // A failed ASSERT leaves only this helper; the test that called it carries on.
            ASSERT_TRUE(loaded) << name;
        }
    }
    /// The five loader threads report, the loading screen fades out and hides; the main column fades in.
    /// Returns the frames the main column's fade took.
    int ShowMenu()
    {
        for (int thread = 1; thread <= 5; ++thread)
        {
            // The event names count from 0 while threadNum counts from 1: thread 1 sends
            // ThreadFinishLoading0, thread 5 sends ThreadFinishLoading4.
            const std::string name = "ThreadFinishLoading" + std::to_string(thread - 1);
            EventParams params;
            params["threadNum"].intValue = thread;
            // The parameters are stored under the event's name before it is sent, so that they are
            // in place when it is handled.
            world.events->SetParams(name, params);
            world.events->Send(name);
        }
        // The limit of 200 frames turns a screen that never hides into a failed check below
        // instead of an endless loop.
        for (int i = 0; i < 200 && loading->GetStatus() != LoadingBehavior::Hidden; ++i)
        {
            EXPECT_EQ(Entry(MenuText::NewGame).alpha, 0.0f) << "the menu waits for the hidden screen";
            world.Frame();
        }
        // EXPECT and not ASSERT, because a fatal assertion compiles only in a function returning
        // void and this one returns the frame count.
        EXPECT_EQ(loading->GetStatus(), LoadingBehavior::Hidden);
        // The screen object comes first in the level, so the menu's first step is in the frame that hid it.
        int frames = Entry(MenuText::NewGame).alpha > 0.0f ? 1 : 0;
        // The step counted above is included: a result of 10 that began at 1 means nine passes
        // through this loop.
        while (menu->intro && frames < 100)
        {
            world.Frame();
            ++frames;
        }
        // One more frame after the intro has ended, left out of the returned count.
        world.Frame();
        return frames;
    }
    /// The shipped level list, with the (empty) menu level running.
    LevelManager& InTheMenuLevel()
    {
        XMLSerializer list(OSTREL_GAME_DIR "/Assets/Levels/ListLevels.xml", XMLSerializer::Start::TopLevel);
        LevelManager& levels = *world.objects.levels;
        levels.ReadLevelList(list);
        levels.GoToLevel(levels.GetLevel("lvl_MainMenu"));
        levels.Shutdown();
        // The level's empty file is written into the world's own folder before Init starts the
        // level that GoToLevel chose. Only the list of levels comes from the shipped assets.
        world.folder.Write("lvl_MainMenu.xml", "<dummy>\n</dummy>\n");
        levels.Init();
        return levels;
    }
    // A test that needs a save file, a running level or another mode list sets it up before this
    // call.
    void StartAndShow()
    {
        Start();
        ShowMenu();
    }
    /// The path the keyboard takes to an option page: OPTIONS, then the page's entry of the options list.
    void OpenOptionPageByKeys(int downsInOptions)
    {
        world.Tap(DIK_DOWN);  // CONTINUE is skipped without a save
        world.Tap(RETURN());
        // The options list opens with its first entry highlighted, so 0 steps lead to audio, 1 to
        // video, 2 to controls and 3 to language.
        for (int i = 0; i < downsInOptions; ++i)
            world.Tap(DIK_DOWN);
        world.Tap(RETURN());
    }
    static int RETURN() { return DIK_RETURN; }
    /// Moves the mouse and lets two frames read it.
    void MouseTo(float x, float y)
    {
        world.MouseAt(x, y);
        world.Frames(2);
    }
    void ClickAt(float x, float y)
    {
        // The move gets its two frames before the press, so the entry under the mouse is already
        // hovered when the button goes down.
        MouseTo(x, y);
        world.Click(0);
    }
    /// The middle of an entry's hover box.
    void ClickEntry(int textId)
    {
        const MenuOption* entry = menu->GetEntry(textId);
        ASSERT_NE(entry, nullptr);
        ClickAt(entry->restX + 0.1f, entry->y + 0.03f);
    }
    bool Playing(const char* name) { return world.MenuSoundPlaying("MainMenu", name); }
    // Lets the sounds of earlier steps run out, so that a following Playing check can only be met
    // by a sound started since.
    void Quiet() { world.WaitForMenuQuiet("MainMenu"); }
    std::vector<int> Highlighted(MenuList list) { return HighlightedIds(*menu, list); }
    // Dereferences without a check: menu must have been set by Start and the id must belong to an
    // existing entry.
    MenuOption& Entry(int textId) { return *menu->GetEntry(textId); }
    Engine& engine() { return *world.objects.engine; }

    // Members are built in this order and destroyed in reverse, so the temporary config home
    // exists before the world and outlives it.
    TempConfigHome home;
    MenuWorld world{false, true};
    LoadingBehavior* loading = nullptr;
    // Null until Start has run. Like loading it points into the world's objects, and the fixture
    // never deletes it.
    MainMenuBehavior* menu = nullptr;
};
}

TEST_F(MainMenu, PlacesTheSceneWaitsForTheLoadingScreenThenFadesInTheMainColumn)
{
    Start();
    const Camera& camera = world.CurrentCamera();
    EXPECT_EQ(camera.eye, glm::vec3(925.5877f, 89.55408f, 295.05637f));
    // The direction is expected as the plain difference between the point looked at and the eye,
    // not scaled to length 1.
    EXPECT_EQ(camera.direction, glm::vec3(924.7469f, 89.56618f, 294.5152f) - camera.eye);
    EXPECT_EQ(world.graphics->fog.fogColor, glm::vec3(0.031f, 0.031f, 0.085f));
    EXPECT_EQ(world.graphics->fog.maxFogDistance, 600.0f);
    EXPECT_EQ(world.HUDOf("Cursor")->alpha, 0.0f);
    EXPECT_EQ(world.HUDOf("Credits")->alpha, 0.0f);

    // Until the loading screen is hidden nothing shows and no key counts.
    world.Tap(DIK_DOWN);
    world.Frames(5);
    EXPECT_TRUE(world.Texts().empty());
    // Had the key counted, the highlight would now be at 2, because DOWN from NEW GAME skips
    // CONTINUE when there is no save.
    EXPECT_EQ(menu->selected[MenuListMain], 0);
    EXPECT_EQ(Entry(MenuText::NewGame).alpha, 0.0f);

    // Ten frames at 1/60 s make a fade of about 0.17 s.
    EXPECT_EQ(ShowMenu(), 10);
    EXPECT_EQ(Entry(MenuText::NewGame).alpha, 1.0f);
    EXPECT_TRUE(world.HasText("NEW GAME"));
    EXPECT_TRUE(world.HasText("EXIT"));
    // Asserted, because the next line looks the label up with at() and needs it to be there.
    ASSERT_TRUE(world.HasText("AUDIO"));
    EXPECT_EQ(world.Texts().at("AUDIO").colour.a, 0.0f) << "the options list is drawn, but invisible";
    // Without a save CONTINUE is grey and dimmed.
    ASSERT_TRUE(world.HasText("CONTINUE"));
    EXPECT_EQ(world.Texts().at("CONTINUE").colour, glm::vec4(0.4f, 0.4f, 0.4f, 0.8f));
    EXPECT_FLOAT_EQ(world.Texts().at("NEW GAME").colour.r, 1.0f);

    // The cursor follows the mouse, and the camera leaves the system cursor free.
    MouseTo(0.25f, -0.5f);
    EXPECT_EQ(world.HUDOf("Cursor")->alpha, 1.0f);
    Transform* cursor = world.TransformOf("Cursor");
    EXPECT_FLOAT_EQ(cursor->position.x, 0.25f);
    EXPECT_FLOAT_EQ(cursor->position.y, -0.5f);
    EXPECT_TRUE(camera.cursorFree);
}

// Positions in the main column: 0 NEW GAME, 1 CONTINUE, 2 OPTIONS, 3 HOW TO PLAY, 4 CREDITS, 5
// EXIT. Without a save the keys pass over 1 in both directions, so DOWN goes from 0 to 2 and UP
// from 2 to 0.
TEST_F(MainMenu, WithoutASaveContinueIsSkippedByTheKeysAndNotHitByTheMouse)
{
    StartAndShow();
    world.Tap(DIK_DOWN);
    EXPECT_EQ(menu->selected[MenuListMain], 2);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Options});
    world.Tap(DIK_UP);
    EXPECT_EQ(menu->selected[MenuListMain], 0);
    world.Tap(DIK_UP);
    EXPECT_EQ(menu->selected[MenuListMain], 5) << "UP from the first entry wraps to EXIT";

    MouseTo(-0.7f, Entry(MenuText::Continue).y + 0.03f);
    EXPECT_FALSE(Entry(MenuText::Continue).IsHighlighted());
    // Hovering the disabled entry leaves the earlier selection where it was instead of clearing
    // it.
    EXPECT_EQ(menu->selected[MenuListMain], 5);
    // The same x over CREDITS does select, which shows that the mouse was placed correctly and
    // that CONTINUE itself refused the hit.
    MouseTo(-0.7f, Entry(MenuText::Credits).y + 0.03f);
    EXPECT_EQ(menu->selected[MenuListMain], 4);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Credits});
}

TEST_F(MainMenu, WithASaveContinueStartsTheSavedGameAndKeepsTheSettings)
{
    std::filesystem::create_directories(home.SaveFile().parent_path());
    WriteSaveFile(1, 2, 3, 1, 0, 0, 600, 10, 0.1f, 0.1f, 0.1f, 0.5f, 0.5f, 0.5f, -1, -0.5f, 0);
    ASSERT_TRUE(SaveFileExists());
    // Choosing CONTINUE sets the next level on the level manager, so the shipped list has to be
    // read and a level has to be running.
    LevelManager& levels = InTheMenuLevel();

    StartAndShow();
    EXPECT_TRUE(Entry(MenuText::Continue).enabled);
    world.Tap(DIK_DOWN);
    EXPECT_EQ(menu->selected[MenuListMain], 1);
    // Changed in memory only. Finding 3 at the start of the config file later proves that starting
    // the saved game writes the settings.
    engine().language = 3;
    // The key is held for a single frame, so the checks see the state directly after the frame
    // that read the press.
    world.Key(DIK_RETURN, true);
    world.Frame();
    EXPECT_TRUE(engine().continueSavedGame);
    ASSERT_NE(levels.GetNextLevel(), nullptr);
    EXPECT_EQ(levels.GetNextLevel()->name, "lvl_World01");
    EXPECT_FALSE(world.CurrentCamera().cursorFree);
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()).substr(0, 2), "3,");
    world.Key(DIK_RETURN, false);
}

TEST_F(MainMenu, HoldingDownMovesAtOnceAfter31FramesAndThenEvery11)
{
    StartAndShow();
    std::vector<int> moves;
    int last = menu->selected[MenuListMain];
    world.Key(DIK_DOWN, true);
    for (int frame = 0; frame < 60; ++frame)
    {
        world.Frame();
        if (menu->selected[MenuListMain] != last)
            moves.push_back(frame);
        last = menu->selected[MenuListMain];
    }
    world.Key(DIK_DOWN, false);
    // Frames count from 0: the press moves at once, the repeat begins at 31 and goes on at 31 + 11
    // = 42 and 53. The next move would be at 64, after the loop has ended. The four moves run 2,
    // 3, 4, 5 and do not wrap.
    EXPECT_EQ(moves, (std::vector<int>{0, 31, 42, 53}));
}

TEST_F(MainMenu, TheVolumeStepsByFourWithinItsRangeAndRepeatsEveryThreeFrames)
{
    StartAndShow();
    OpenOptionPageByKeys(0);
    ASSERT_EQ(menu->GetPage(), MenuPageAudio);
    EXPECT_EQ(Highlighted(MenuListAudio), std::vector<int>{MenuText::MainVolume});
    EXPECT_EQ(Highlighted(MenuListOptions), std::vector<int>{MenuText::Audio});
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Options});
    MenuOption& volume = Entry(MenuText::MainVolume);
    EXPECT_EQ(volume.sliderValue, 80);

    world.Tap(DIK_RIGHT);
    EXPECT_EQ(volume.sliderValue, 84);
    EXPECT_FLOAT_EQ(engine().masterVolume, 0.84f);
    EXPECT_FLOAT_EQ(world.audio->MasterVolume, 0.84f);

    struct Case
    {
        int from;
        int key;
        int to;
    };
    // A step that would leave the range stops at its end: 98 + 4 becomes 100 and 2 - 4 becomes 0,
    // while 50 - 4 gives the plain 46.
    for (const Case& c : {Case{98, DIK_RIGHT, 100}, Case{100, DIK_RIGHT, 100}, Case{2, DIK_LEFT, 0},
                          Case{0, DIK_LEFT, 0}, Case{50, DIK_LEFT, 46}})
    {
        // The step starts from the entry's own sliderValue, so writing that field is enough to set
        // up a case.
        volume.sliderValue = c.from;
        world.Tap(c.key);
        EXPECT_EQ(volume.sliderValue, c.to) << c.from;
    }

    volume.sliderValue = 0;
    std::vector<int> changes;
    int last = 0;
    world.Key(DIK_RIGHT, true);
    for (int frame = 0; frame < 40; ++frame)
    {
        world.Frame();
        if (volume.sliderValue != last)
            changes.push_back(frame);
        last = volume.sliderValue;
    }
    world.Key(DIK_RIGHT, false);
    // The wait before the first repeat is the same 31 frames as in the lists, then a step follows
    // every 3. Four steps of 4 from 0 give the 16 checked next; the fifth would fall on frame 40,
    // just outside the loop.
    EXPECT_EQ(changes, (std::vector<int>{0, 31, 34, 37}));
    EXPECT_EQ(volume.sliderValue, 16);

    // The music and effects sliders and the mouse sensitivity write their own settings.
    world.Tap(DIK_DOWN);
    // Music goes down from 80 to 76 and effects go up from 80 to 84, so a slider that wrote to the
    // wrong setting would be noticed.
    world.Tap(DIK_LEFT);
    EXPECT_FLOAT_EQ(engine().musicVolume, 0.76f);
    EXPECT_FLOAT_EQ(world.audio->MusicVolume, 0.76f);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RIGHT);
    EXPECT_FLOAT_EQ(engine().effectsVolume, 0.84f);
}

TEST_F(MainMenu, TheBackKeysReturnPageByPageAndLeavingTheOptionsWritesTheSettings)
{
    StartAndShow();
    OpenOptionPageByKeys(3);
    ASSERT_EQ(menu->GetPage(), MenuPageLanguage);
    EXPECT_EQ(Highlighted(MenuListLanguage), std::vector<int>{MenuText::Deutsch});
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RETURN);
    // Two steps below DEUTSCH, where the page opened, stands ESPANOL, and confirming it sets
    // language 2.
    EXPECT_EQ(engine().language, 2);
    world.Frame();
    EXPECT_TRUE(world.HasText("NUEVO JUEGO")) << "every label in the new language on the next frame";
    EXPECT_TRUE(world.HasText("ESPANOL"));
    EXPECT_FALSE(world.HasText("NEW GAME"));

    world.Tap(DIK_ESCAPE);
    EXPECT_EQ(menu->GetPage(), MenuPageOptions);
    EXPECT_EQ(Highlighted(MenuListOptions), std::vector<int>{MenuText::Language});
    // Going back from a page to the options list saves nothing yet, so the file still holds the
    // defaults. The step from the options to the main page writes it, with the new language as the
    // first value.
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), ConfigFile::DefaultLine);
    world.Tap(DIK_BACK);
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
    EXPECT_EQ(TempConfigHome::Contents(home.ConfigFile()), "2,0,0,0.80,0.80,0.80,0.70,1,1280,720");

    // What was saved is what the next start reads.
    engine().language = 1;
    engine().LoadConfig();
    EXPECT_EQ(engine().language, 2);

    world.Tap(DIK_ESCAPE);
    EXPECT_EQ(menu->selected[MenuListMain], 0) << "ESCAPE on page 0 brings the highlight back to NEW GAME";
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::NewGame});
    // After the fade-out the option lists take no mouse hits.
    world.Frames(12);
    for (const MenuOption& entry : menu->lists[MenuListOptions])
    {
        EXPECT_FALSE(entry.boxActive);
        EXPECT_EQ(entry.alpha, 0.0f);
    }
}

TEST_F(MainMenu, TheChecksToggleTheirSettingsWithTheirSounds)
{
    StartAndShow();
    OpenOptionPageByKeys(0);
    for (int i = 0; i < 3; ++i)
        world.Tap(DIK_DOWN);
    ASSERT_EQ(menu->selected[MenuListAudio], 3);
    // Walking through the menu makes sounds of its own; they must end first, or the checks below
    // could not tell them from the sound of the toggle.
    Quiet();
    world.Key(DIK_RETURN, true);
    world.Frame();
    EXPECT_TRUE(engine().mute);
    EXPECT_TRUE(Entry(MenuText::Mute).checkValue);
    EXPECT_TRUE(Playing("menu_in.mp3"));
    EXPECT_FALSE(Playing("menu_back.mp3"));
    world.Key(DIK_RETURN, false);
    // The label is checked one frame after the setting has changed, when the texts have been drawn
    // again.
    world.Frame();
    EXPECT_TRUE(world.HasText("MUTE  [YES]"));
    Quiet();
    world.Tap(DIK_RETURN);
    EXPECT_FALSE(engine().mute);
    EXPECT_TRUE(Playing("menu_back.mp3"));

    // The controls page inverts the camera's axes.
    world.Tap(DIK_ESCAPE);
    // Back in the options list the highlight is still on AUDIO, so two steps down reach CONTROLS.
    world.Tap(DIK_DOWN);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RETURN);
    ASSERT_EQ(menu->GetPage(), MenuPageControls);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RETURN);
    EXPECT_TRUE(engine().invertMouseX);
    // Inversion is held as a factor on the camera's axis, with -1 for inverted.
    EXPECT_EQ(world.CurrentCamera().invertX, -1.0f);
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RETURN);
    EXPECT_TRUE(engine().invertMouseY);
    EXPECT_EQ(world.CurrentCamera().invertY, -1.0f);
}

// The modes form a ring. From index 2, 1280x720, RIGHT goes to index 0, 800x600, and LEFT goes
// back to 2. Each step updates the engine's size and asks the graphics for the new one without a
// separate confirmation.
TEST_F(MainMenu, TheResolutionStepsThroughTheModesWrapsAndRequestsTheSizeAtOnce)
{
    StartAndShow();
    OpenOptionPageByKeys(1);
    ASSERT_EQ(menu->GetPage(), MenuPageVideo);
    world.Tap(DIK_DOWN);
    MenuOption& resolution = Entry(MenuText::Resolution);
    EXPECT_EQ(resolution.modeIndex, 2);
    world.Key(DIK_RIGHT, true);
    world.Frame();
    EXPECT_EQ(resolution.modeIndex, 0);
    EXPECT_TRUE(world.graphics->resizeRequested);
    EXPECT_EQ(world.graphics->requestedWidth, 800);
    EXPECT_EQ(world.graphics->requestedHeight, 600);
    EXPECT_EQ(engine().width, 800);
    world.Key(DIK_RIGHT, false);
    world.Frame();
    EXPECT_TRUE(world.HasText("RESOLUTION    <     800x600"));
    world.Tap(DIK_LEFT);
    EXPECT_EQ(resolution.modeIndex, 2);
    EXPECT_EQ(engine().height, 720);

    // FULL SCREEN asks the window manager to switch; a switch made elsewhere shows on the next frame.
    world.Tap(DIK_UP);
    // Cleared so that a set flag afterwards can only come from the key press that follows.
    world.graphics->fullScreenRequested = false;
    world.Tap(DIK_RETURN);
    EXPECT_FALSE(engine().fullScreen);
    EXPECT_TRUE(world.graphics->fullScreenRequested);
    // Written straight to the engine, past the menu, to stand for a switch made elsewhere; the
    // check box has to follow the engine's value.
    engine().fullScreen = true;
    world.Frame();
    EXPECT_TRUE(Entry(MenuText::FullScreen).checkValue);
}

TEST_F(MainMenu, AnEmptyModeListChangesNoSize)
{
    // Emptied before the menu starts, so it never sees a mode.
    engine().displayModes.clear();
    StartAndShow();
    OpenOptionPageByKeys(1);
    world.graphics->resizeRequested = false;
    world.Tap(DIK_RIGHT);
    world.Tap(DIK_LEFT);
    EXPECT_FALSE(world.graphics->resizeRequested);
    EXPECT_EQ(engine().width, 1280);
}

TEST_F(MainMenu, ClicksOpenAndCloseTheColumnsByTheirOwnEntries)
{
    StartAndShow();
    ClickEntry(MenuText::Options);
    ASSERT_EQ(menu->GetPage(), MenuPageOptions);
    EXPECT_EQ(menu->selected[MenuListMain], 2);
    // Gives the opening column time to fade in before the next click.
    world.Frames(12);
    ClickEntry(MenuText::Options);
    EXPECT_EQ(menu->GetPage(), MenuPageMain) << "OPTIONS closes the open options list";

    ClickEntry(MenuText::Options);
    world.Frames(12);
    ClickEntry(MenuText::Audio);
    ASSERT_EQ(menu->GetPage(), MenuPageAudio);
    EXPECT_EQ(Highlighted(MenuListAudio), std::vector<int>{MenuText::MainVolume});
    world.Frames(12);
    // The clicks so far made sounds too; after this wait menu_back.mp3 can only belong to the
    // closing click.
    Quiet();
    ClickEntry(MenuText::Audio);
    EXPECT_EQ(menu->GetPage(), MenuPageOptions) << "AUDIO closes the open audio page";
    EXPECT_TRUE(Playing("menu_back.mp3"));

    // The right button goes one page back.
    world.Frames(12);
    ClickEntry(MenuText::Video);
    ASSERT_EQ(menu->GetPage(), MenuPageVideo);
    // Button 1 is the right one. The mouse still rests on VIDEO, and the click goes back all the
    // same.
    world.Click(1);
    EXPECT_EQ(menu->GetPage(), MenuPageOptions);
}

TEST_F(MainMenu, DraggingASliderSetsTheVolumeFromTheMouse)
{
    StartAndShow();
    OpenOptionPageByKeys(0);
    world.Frames(80);  // the entry has slid out and the page faded in
    MenuOption& music = Entry(MenuText::MusicVolume);
    // Hovering the entry highlights it; it slides out, its value column with it.
    MouseTo(-0.1f, music.y + 0.03f);
    world.Frames(80);
    ASSERT_TRUE(music.IsHighlighted());
    // English: the music column starts 0.23 right of the label; the box spans 0.25 around the frame.
    EXPECT_NEAR(music.sliderBox.corner0.x, -0.15f + 0.23f + 0.025f, 1e-4f);
    const float x0 = music.sliderBox.corner0.x;
    const float x1 = music.sliderBox.corner1.x;
    ASSERT_NEAR(x1 - x0, 0.25f, 1e-5f);
    const float y = music.y + 0.03f;

    // A quarter of the box's width from its left edge stands for the value 25. The checks allow 1
    // either way for rounding.
    MouseTo(x0 + 0.25f * 0.25f, y);
    world.Button(0, true);
    world.Frame();
    EXPECT_NEAR(music.sliderValue, 25, 1);
    EXPECT_EQ(menu->selected[MenuListAudio], 1);
    // The entry is held in dragged from the press to the release, so the slider can follow a mouse
    // that has left its box.
    EXPECT_EQ(menu->dragged, &music);
    // While the button is held the slider follows the mouse, even outside its box.
    world.MouseAt(x1 + 0.2f, y + 0.3f);
    world.Frames(2);
    // The mouse is 0.2 past the right edge, and the value stops at 100.
    EXPECT_EQ(music.sliderValue, 100);
    EXPECT_FLOAT_EQ(engine().musicVolume, 1.0f);
    world.MouseAt(x0 + 0.5f * 0.25f, y);
    world.Frames(2);
    EXPECT_NEAR(music.sliderValue, 50, 1);
    world.Button(0, false);
    world.Frame();
    EXPECT_EQ(menu->dragged, nullptr);
    const int kept = music.sliderValue;
    // Left of the box a slider still being dragged would drop to 0, so an unchanged value proves
    // that the release ended the drag.
    MouseTo(x0 - 0.05f, y);
    EXPECT_EQ(music.sliderValue, kept);

    // A press beside the box does not grab the slider.
    world.Click(0);
    EXPECT_EQ(music.sliderValue, kept);
}

TEST_F(MainMenu, TheResolutionArrowsStepByMouse)
{
    StartAndShow();
    OpenOptionPageByKeys(1);
    world.Frames(80);
    MenuOption& resolution = Entry(MenuText::Resolution);
    const float y = resolution.y + 0.03f;
    ClickAt((resolution.rightArrowBox.corner0.x + resolution.rightArrowBox.corner1.x) / 2, y);
    EXPECT_EQ(resolution.modeIndex, 0);
    world.Frames(80);
    // The corners are read again for this click, because the value column moves along when its
    // entry slides.
    ClickAt((resolution.leftArrowBox.corner0.x + resolution.leftArrowBox.corner1.x) / 2, y);
    EXPECT_EQ(resolution.modeIndex, 2);
    EXPECT_EQ(world.graphics->requestedWidth, 1280);
}

TEST_F(MainMenu, NoInTheQuitConfirmationReturnsToExitAndYesQuits)
{
    // YES acts on the level manager, so a level must be running for its state to change to Quit.
    InTheMenuLevel();
    StartAndShow();
    // UP from NEW GAME wraps straight to EXIT, the last entry.
    world.Tap(DIK_UP);
    world.Tap(DIK_RETURN);
    ASSERT_EQ(menu->GetPage(), MenuPageQuit);
    EXPECT_EQ(Highlighted(MenuListQuit), std::vector<int>{MenuText::Yes});
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Exit});
    world.Tap(DIK_DOWN);
    world.Tap(DIK_RETURN);
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
    EXPECT_EQ(menu->selected[MenuListMain], 5);
    EXPECT_EQ(Highlighted(MenuListMain), std::vector<int>{MenuText::Exit});

    world.Tap(DIK_RETURN);
    ASSERT_EQ(menu->GetPage(), MenuPageQuit);
    // The confirmation opens on YES again, although NO was chosen the last time.
    EXPECT_EQ(menu->selected[MenuListQuit], 0);
    ASSERT_EQ(world.objects.levels->GetState(), LevelManager::Running);
    world.Tap(DIK_NUMPADENTER);
    EXPECT_EQ(world.objects.levels->GetState(), LevelManager::Quit) << "YES quits";
    EXPECT_TRUE(std::filesystem::exists(home.ConfigFile()));
}

TEST_F(MainMenu, ThePicturesCloseOnAClickOrAConfirmOrBackKeyButNotOnP)
{
    StartAndShow();
    // Three steps reach CREDITS at 4, because the first one jumps from 0 to 2.
    for (int i = 0; i < 3; ++i)
        world.Tap(DIK_DOWN);
    ASSERT_EQ(menu->selected[MenuListMain], 4);
    world.Tap(DIK_RETURN);
    EXPECT_EQ(menu->GetPage(), MenuPageCredits);
    world.Frames(10);
    EXPECT_EQ(world.HUDOf("Credits")->alpha, 1.0f);
    EXPECT_TRUE(menu->credits.shown);
    world.Tap(DIK_P);
    world.Tap(DIK_DOWN);
    EXPECT_TRUE(menu->credits.shown);
    EXPECT_EQ(menu->selected[MenuListMain], 4) << "no other input while a picture shows";
    for (const MenuOption& entry : menu->lists[MenuListMain])
        EXPECT_EQ(entry.alpha, 0.0f);

    world.Tap(DIK_ESCAPE);
    EXPECT_FALSE(menu->credits.shown);
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
    world.Frames(12);
    EXPECT_EQ(world.HUDOf("Credits")->alpha, 0.0f);
    EXPECT_FALSE(menu->credits.Active());

    // With mouse set, code is a button number; otherwise it is a key code.
    struct Closer
    {
        bool mouse;
        int code;
    };
    for (const Closer closer : {Closer{true, 0}, Closer{true, 1}, Closer{false, DIK_NUMPADENTER},
                                Closer{false, DIK_BACK}, Closer{false, DIK_RETURN}})
    {
        menu->selected[MenuListMain] = 3;
        // The mouse is parked in a corner away from the entries, so that no hover replaces the
        // selection set above.
        world.MouseAt(0.9f, -0.9f);
        world.Frames(2);
        world.Tap(DIK_RETURN);
        ASSERT_EQ(menu->GetPage(), MenuPageHowToPlay);
        // The picture needs some frames to come up before a closing input is tried on it.
        world.Frames(11);
        ASSERT_TRUE(menu->howToPlay.shown);
        closer.mouse ? world.Click(closer.code) : world.Tap(closer.code);
        EXPECT_FALSE(menu->howToPlay.shown) << closer.code;
        // Lets the picture fade out, so that the next round starts from the plain main page.
        world.Frames(12);
    }
}

// The menu object stands alone in this level. It has to find its intro finished, open pages and
// change values without the optional objects; the volume still steps from 80 to 84 with no slider
// picture to move.
TEST(MainMenuLevel, AMenuWithoutItsPicturesSlidersOrLoadingScreenRunsAndNavigates)
{
    TempConfigHome home;
    MenuWorld world;
    world.Load("<GameObject name=\"MainMenu\"><MainMenuBehavior/></GameObject>\n");
    auto* menu = world.Find("MainMenu")->Get<MainMenuBehavior>();
    world.Frames(12);
    EXPECT_FALSE(menu->intro) << "without a loading screen there is nothing to wait for";
    world.Tap(DIK_DOWN);
    // The first RETURN opens the options and the second opens AUDIO, the entry highlighted there.
    world.Tap(DIK_RETURN);
    world.Tap(DIK_RETURN);
    ASSERT_EQ(menu->GetPage(), MenuPageAudio);
    world.Tap(DIK_RIGHT);
    EXPECT_EQ(menu->GetEntry(MenuText::MainVolume)->sliderValue, 84);
    world.Frames(3);
    EXPECT_TRUE(world.HasText("MAIN VOLUME"));
}

TEST_F(MainMenu, ThePadMovesConfirmsAndGoesBackLikeTheKeys)
{
    StartAndShow();
    // One frame with the button down and one with it up make each call a new press and not a held
    // button. The pad stays connected throughout, so the second frame is a release and not a lost
    // pad.
    auto press = [&](int button) {
        PadReading pad;
        pad.connected = true;
        // PadButtonBits turns the button's index into the bit that the pad reading carries.
        pad.buttons = InputManager::PadButtonBits[button];
        world.Pad(pad);
        world.Frame();
        pad.buttons = 0;
        world.Pad(pad);
        world.Frame();
    };
    press(InputManager::PadDown);
    EXPECT_EQ(menu->selected[MenuListMain], 2);
    press(InputManager::PadA);
    ASSERT_EQ(menu->GetPage(), MenuPageOptions);
    press(InputManager::PadDown);
    EXPECT_EQ(menu->selected[MenuListOptions], 1);
    press(InputManager::PadB);
    EXPECT_EQ(menu->GetPage(), MenuPageMain);
}
