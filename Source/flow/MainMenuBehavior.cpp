/*
 * Runs the main menu over a 3D scene: it places the camera, fog and sky, builds the entry lists,
 * and then turns input into page and level changes. A frame passes through gates in a fixed order:
 * the loading screen must be hidden, then the main list fades in, and only after that is input
 * read. The current page decides which lists fade in, stay or fade out. The credits and
 * how-to-play pictures take over the input while they are up. Activate carries out a chosen entry,
 * and Back leaves a page.
 */
#include "flow/MainMenuBehavior.h"

#include "audio/AudioCmp.h"
#include "core/CheckpointFile.h"
#include "core/Engine.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "flow/LoadingBehavior.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableSkybox.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Transform.h"

#include <algorithm>

namespace
{
// A highlighted entry stands 0.05 further along x than a resting one.
constexpr float MainRestX = -0.8f;
constexpr float MainHighlightX = -0.75f;
constexpr float ColumnBoxWidth = 0.28f;
// Added or taken once per frame and not scaled by the frame time, so a full fade of a picture
// takes about ten frames.
constexpr float FadeStep = 0.1f;

const glm::vec3 MenuEye{925.5877f, 89.55408f, 295.05637f};
const glm::vec3 MenuTarget{924.7469f, 89.56618f, 294.5152f};
// Night over the menu scene: a dark blue haze that swallows the far scenery.
const glm::vec3 MenuFogColour{0.031f, 0.031f, 0.085f};
constexpr float MenuSkyNight = 0.9f;

GameObject* Named(const char* name)
{
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectByName(name) : nullptr;
}

Camera* CurrentCamera()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    return graphics ? &graphics->GetCurrentCamera() : nullptr;
}

void SetCursorFree(bool free)
{
    if (Camera* camera = CurrentCamera())
        camera->cursorFree = free;
}
}

// The number is kept even without a HUD, because StepPicture counts its fade on it; a missing
// picture would otherwise never finish fading in.
void MenuPicture::SetAlpha(float value)
{
    alpha = value;
    if (hud)
        hud->alpha = value;
}

void MainMenuBehavior::Init()
{
    Behavior::Init();
    PlaceCamera();
    keyRepeat = 0;
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        graphics->fog.minFogDistance = 10.0f;
        graphics->fog.maxFogDistance = 600.0f;
        graphics->fog.fogColor = MenuFogColour;
        graphics->fog.sunColor = MenuFogColour;
    }
    lastMouse = glm::vec2(0.0f);
    // Both pointers are dropped before the lists below are cleared and rebuilt, so neither carries
    // over from an earlier visit.
    clicked = nullptr;
    dragged = nullptr;
    // The order matters from here on: BuildQuitList reads the height of Exit and BuildOptionPages
    // gets that of Options, so the main list must exist first, and the picture resets below reuse
    // the hud pointers found here.
    FindLevelObjects();
    BuildMainList();
    BuildQuitList();
    BuildOptionPages(lists[MenuListMain][IndexOfEntry(lists[MenuListMain], MenuText::Options)].y);
    page = MenuPageMain;
    intro = true;
    // Drops the fade state of an earlier visit but keeps the hud pointer just found.
    credits = MenuPicture{false, false, false, 0.0f, credits.hud};
    howToPlay = MenuPicture{false, false, false, 0.0f, howToPlay.hud};
    if (GameObject* sky = Named("Skybox"))
        if (auto* skybox = sky->Get<RenderableSkybox>())
            skybox->night_alpha = MenuSkyNight;
}

void MainMenuBehavior::PlaceCamera()
{
    Camera* camera = CurrentCamera();
    if (!camera)
        return;
    camera->shaking = false;
    camera->SetPositionAndTarget(MenuEye, MenuTarget);
    camera->up = glm::vec3(0.0f, 1.0f, 0.0f);
    // The two points lie about 1 apart (differences 0.841, 0.012 and 0.541), so the difference
    // serves as a direction without being normalised.
    camera->direction = MenuTarget - MenuEye;
    // Look state left over from earlier play is cleared along with the new position.
    camera->accumulatedPitch = 0.0f;
    camera->previousYawStep = 0.0f;
    camera->previousPitchStep = 0.0f;
}

void MainMenuBehavior::FindLevelObjects()
{
    GameObject* screen = Named("Loading_Blue");
    // The loading behaviour sits on the screen's marker object. If either is missing, loading is
    // null and the menu does not wait.
    loading = screen ? screen->Get<LoadingBehavior>() : nullptr;
    cursor = Named("Cursor");
    cursorTransform = cursor ? cursor->Get<Transform>() : nullptr;
    cursorHUD = cursor ? cursor->Get<RenderableHUD>() : nullptr;
    // Stays invisible until FollowMouse shows it, which first happens after the intro.
    if (cursorHUD)
        cursorHUD->alpha = 0.0f;
    GameObject* creditsObject = Named("Credits");
    GameObject* howToPlayObject = Named("HTP");
    credits.hud = creditsObject ? creditsObject->Get<RenderableHUD>() : nullptr;
    howToPlay.hud = howToPlayObject ? howToPlayObject->Get<RenderableHUD>() : nullptr;
    credits.SetAlpha(0.0f);
    howToPlay.SetAlpha(0.0f);
    audio = owner ? owner->Get<AudioCmp>() : nullptr;
    moveSound = audio ? audio->GetSound(MoveSoundName) : nullptr;
    inSound = audio ? audio->GetSound(InSoundName) : nullptr;
    backSound = audio ? audio->GetSound(BackSoundName) : nullptr;
}

void MainMenuBehavior::BuildMainList()
{
    auto& main = lists[MenuListMain];
    main.clear();
    const int ids[] = {MenuText::NewGame, MenuText::Continue, MenuText::Options,
                       MenuText::HowToPlay, MenuText::Credits, MenuText::Exit};
    // Rows go down by 0.1, which puts New Game at 0.6, Options at 0.4 and Exit at 0.1.
    float y = 0.6f;
    for (int id : ids)
    {
        main.emplace_back(id, MainHighlightX, MainRestX, y, ColumnBoxWidth, MenuOptionText);
        y -= 0.1f;
    }
    // Without a save, Continue keeps its row but is disabled and loses its box, so the other
    // entries do not move.
    if (!SaveFileExists())
    {
        MenuOption& resume = main[IndexOfEntry(main, MenuText::Continue)];
        resume.enabled = false;
        resume.boxActive = false;
    }
    // Index and highlight are set together; the selection logic expects them to name the same
    // entry.
    selected[MenuListMain] = 0;
    main[0].SetHighlight(MenuOption::Highlighted);
}

void MainMenuBehavior::BuildQuitList()
{
    auto& quit = lists[MenuListQuit];
    quit.clear();
    // Yes stands level with Exit at 0.1 and No one row below at 0.0, so this list must be built
    // after the main one.
    const float exitY = lists[MenuListMain][IndexOfEntry(lists[MenuListMain], MenuText::Exit)].y;
    quit.emplace_back(MenuText::Yes, -0.45f, -0.5f, exitY, ColumnBoxWidth, MenuOptionText);
    quit.emplace_back(MenuText::No, -0.45f, -0.5f, exitY - 0.1f, ColumnBoxWidth, MenuOptionText);
    selected[MenuListQuit] = 0;
    // The menu opens on the main page, so the boxes of this list start inactive.
    for (MenuOption& entry : quit)
        entry.boxActive = false;
}

bool MainMenuBehavior::LoadingScreenHidden() const
{
    // A level without a loading screen has nothing to wait for.
    return !loading || loading->GetStatus() == LoadingBehavior::Hidden;
}

void MainMenuBehavior::Update(float)
{
    // Done ahead of the gates below, so the check box follows the engine's mode even while the
    // loading screen is up.
    if (MenuOption* fullScreen = GetEntry(MenuText::FullScreen))
        if (Engine* engine = Engine::Get())
            fullScreen->checkValue = engine->fullScreen;
    if (!LoadingScreenHidden())
        return;
    if (intro)
    {
        FadeInMainPage();
        return;
    }
    FollowMouse();
    // While a picture is up the entries get no input, so the click that closes it cannot also
    // press an entry behind it.
    if (credits.Active() || howToPlay.Active())
    {
        StepPicture(credits);
        StepPicture(howToPlay);
    }
    else
    {
        HandleMouse();
        HandleKeys();
    }
    // Runs after the input, so a page changed in this frame starts its fades at once.
    FadePages();
    UpdateEntries();
}

void MainMenuBehavior::FadeInMainPage()
{
    for (MenuOption& entry : lists[MenuListMain])
    {
        entry.alpha += FadeStep;
        // Only an enabled entry can end the intro. The loop still finishes, so the remaining
        // entries get their step in this last frame too.
        if (entry.enabled && entry.alpha > 1.0f)
        {
            entry.alpha = 1.0f;
            intro = false;
        }
        entry.Update();
    }
}

void MainMenuBehavior::FollowMouse()
{
    SetCursorFree(true);
    if (cursorHUD)
        cursorHUD->alpha = 1.0f;
    if (cursorTransform)
    {
        const glm::vec2 mouse = MenuOption::MousePosition();
        cursorTransform->position.x = mouse.x;
        cursorTransform->position.y = mouse.y;
    }
}

bool MainMenuBehavior::PictureClosed() const
{
    InputManager* input = InputManager::Get();
    // Without an input manager the picture simply stays open.
    if (!input)
        return false;
    return input->MouseIsTriggered(0) || input->MouseIsTriggered(1) || input->KeyIsTriggered(DIK_NUMPADENTER) ||
           input->KeyIsTriggered(DIK_BACK) || input->KeyIsTriggered(DIK_RETURN) ||
           input->KeyIsTriggered(DIK_ESCAPE) || input->XboxIsTriggered(InputManager::PadA) ||
           input->XboxIsTriggered(InputManager::PadB);
}

// Takes one picture through fading in, shown and fading out. The three checks follow each other
// without else, so a picture that reaches full alpha can be closed in the same frame, and a closed
// one takes its first step down at once. Closing input during the fade-in has no effect, since
// shown is still false.
void MainMenuBehavior::StepPicture(MenuPicture& picture)
{
    if (picture.fadingIn)
    {
        picture.SetAlpha(picture.alpha + FadeStep);
        if (picture.alpha > 1.0f)
        {
            picture.SetAlpha(1.0f);
            picture.fadingIn = false;
            picture.shown = true;
        }
    }
    if (picture.shown && PictureClosed())
    {
        Play(backSound);
        picture.shown = false;
        picture.fadingOut = true;
        // The page changes as the fade-out begins, so the main list comes back while the picture
        // is still leaving.
        SetPage(MenuPageMain);
    }
    if (picture.fadingOut)
    {
        picture.SetAlpha(picture.alpha - FadeStep);
        if (picture.alpha < 0.0f)
        {
            picture.SetAlpha(0.0f);
            picture.fadingOut = false;
        }
    }
}

void MainMenuBehavior::FadePages()
{
    // Per page: the lists that fade in; every list not named and not kept fades out.
    bool in[MenuListCount] = {};
    bool kept[MenuListCount] = {};
    switch (page)
    {
    case MenuPageMain:
        in[MenuListMain] = true;
        break;
    case MenuPageOptions:
        // A kept list is skipped by the loop below and holds its alpha, which leaves the parent
        // column visible beside the open one.
        kept[MenuListMain] = true;
        in[MenuListOptions] = true;
        break;
    case MenuPageLanguage:
    case MenuPageControls:
    case MenuPageAudio:
    case MenuPageVideo:
        kept[MenuListMain] = kept[MenuListOptions] = true;
        // Uses the page number as a list index, so these four pages must have the same values as
        // their lists.
        in[page] = true;
        break;
    case MenuPageQuit:
        kept[MenuListMain] = true;
        in[MenuListQuit] = true;
        break;
    // The credits and how-to-play pages name no list, so all lists fade out behind the picture.
    default:
        break;
    }
    for (int list = 0; list < MenuListCount; ++list)
        if (!kept[list])
            FadeMenuList(lists[list], in[list]);
}

int MainMenuBehavior::MainParentOfPage(bool& becomesSelection) const
{
    becomesSelection = true;
    // The range test relies on the option pages being numbered without a gap from MenuPageOptions
    // to MenuPageVideo. On the audio page, for example, the parent is Options; a page without a
    // parent gives -1.
    if (page >= MenuPageOptions && page <= MenuPageVideo)
        return MenuText::Options;
    if (page == MenuPageQuit)
        return MenuText::Exit;
    return -1;
}

void MainMenuBehavior::LeaveMenu()
{
    // The free cursor is a setting of the current camera, so it is ended before the level change
    // is asked for.
    SetCursorFree(false);
    if (LevelManager* levels = LevelManager::Get())
        levels->NextLevel();
}

void MainMenuBehavior::OpenQuitConfirmation()
{
    SetPage(MenuPageQuit);
    selected[MenuListQuit] = 0;
    HighlightOnly(lists[MenuListQuit], MenuText::Yes);
    auto& main = lists[MenuListMain];
    // Exit keeps its highlight as the parent of the open question, while another entry that was
    // highlighted goes back to normal; the index then follows to Exit.
    for (MenuOption& entry : main)
        if (entry.textId != MenuText::Exit && entry.IsHighlighted())
            entry.SetHighlight(MenuOption::Normal);
    selected[MenuListMain] = IndexOfEntry(main, MenuText::Exit);
}

void MainMenuBehavior::Activate(int textId)
{
    Engine* engine = Engine::Get();
    switch (textId)
    {
    case MenuText::NewGame:
        if (engine)
            engine->SaveConfig();
        LeaveMenu();
        break;
    case MenuText::Continue:
        if (engine)
        {
            // Set before LeaveMenu asks for the next level, so the flag is already in place when
            // that level is prepared.
            engine->continueSavedGame = true;
            // The settings changed in this visit are kept for the next start on this way out too.
            engine->SaveConfig();
        }
        LeaveMenu();
        break;
    case MenuText::Credits:
        SetPage(MenuPageCredits);
        // Only the flag is raised here; StepPicture does the fading and later returns to the main
        // page.
        credits.fadingIn = true;
        break;
    case MenuText::HowToPlay:
        SetPage(MenuPageHowToPlay);
        howToPlay.fadingIn = true;
        break;
    case MenuText::Exit:
        OpenQuitConfirmation();
        break;
    case MenuText::Yes:
        // The settings are saved while the menu's level is still current, before QuitLevel and
        // NextLevel are called.
        if (engine)
            engine->SaveConfig();
        if (LevelManager* levels = LevelManager::Get())
        {
            levels->QuitLevel();
            levels->NextLevel();
        }
        break;
    case MenuText::No:
        Play(backSound);
        SetPage(MenuPageMain);
        // Returns to the entry that opened the question, with index and highlight on Exit again.
        selected[MenuListMain] = IndexOfEntry(lists[MenuListMain], MenuText::Exit);
        HighlightOnly(lists[MenuListMain], MenuText::Exit);
        break;
    default:
        // Entries that are not particular to the main and quit lists are handled by the shared
        // code.
        ActivateShared(textId);
        break;
    }
}

void MainMenuBehavior::Back()
{
    switch (page)
    {
    case MenuPageOptions:
        // The entries lose their highlight before the page closes, so the list shows none when it
        // is opened again.
        MakeNormal(lists[MenuListOptions], {MenuText::Audio, MenuText::Video, MenuText::Controls, MenuText::Language});
        SetPage(MenuPageMain);  // leaving the option pages writes the settings file
        break;
    case MenuPageLanguage:
    case MenuPageControls:
    case MenuPageAudio:
    case MenuPageVideo:
        BackToOptionsList();
        break;
    case MenuPageQuit:
        MakeNormal(lists[MenuListQuit], {MenuText::Yes, MenuText::No});
        SetPage(MenuPageMain);
        break;
    // The picture pages are closed by StepPicture, and the main page has no parent to go back to.
    default:
        break;
    }
}

void MainMenuBehavior::BackKeysOnMainPage()
{
    // From another entry the selection jumps to New Game at index 0; when it is there already,
    // Select is not run again.
    if (selected[MenuListMain] == 0)
        return;
    selected[MenuListMain] = 0;
    Select(MenuListMain, 0);
}
