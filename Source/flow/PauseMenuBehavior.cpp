/*
 * Runs the pause menu as a state machine that takes one step per Update. The pause key stops the
 * game, the fader darkens the screen and the main column fades in; only then do mouse and keys
 * reach the entries. Closing fades the entries, then the fader, and unpauses the game in its last
 * step. Activate, Back and the other overrides answer the player's choices by changing the page or
 * starting the closing. Settings are saved when the closing starts or when the player leaves for
 * the main menu level.
 */
#include "flow/PauseMenuBehavior.h"

#include "audio/AudioCmp.h"
#include "core/Engine.h"
#include "core/GameHooks.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "core/WindowManager.h"
#include "graphics/RenderableHUD.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/LevelManager.h"
#include "objects/Transform.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr float MainRestX = -0.8f;
constexpr float MainHighlightX = -0.75f;
constexpr float ColumnBoxWidth = 0.28f;
constexpr const char* MainMenuLevel = "lvl_MainMenu";

GameObject* Named(const char* name)
{
    Factory* factory = Factory::Get();
    return factory ? factory->FindGameObjectByName(name) : nullptr;
}

bool Triggered(int key)
{
    InputManager* input = InputManager::Get();
    return input && input->KeyIsTriggered(key);
}

void SaveSettings()
{
    if (Engine* engine = Engine::Get())
        engine->SaveConfig();
}

void SetPaused(bool paused)
{
    if (Engine* engine = Engine::Get())
        engine->SetPaused(paused);
}
}

PauseMenuBehavior::PauseMenuBehavior()
{
    // The pause menu must run while the game is paused.
    Pausable = false;
}

PauseMenuBehavior* PauseMenuBehavior::Find()
{
    GameObject* object = Named(ObjectName);
    return object ? object->Get<PauseMenuBehavior>() : nullptr;
}

void PauseMenuBehavior::Init()
{
    Behavior::Init();
    keyRepeat = 0;
    lastMouse = glm::vec2(0.0f);
    clicked = nullptr;
    dragged = nullptr;
    restartLocked = false;
    closingTimer = 0.0f;
    FindLevelObjects();
    // The main list must be built before the option pages, which take the height of its OPTIONS
    // entry: RESUME stands at 0.6 and each next entry 0.1 lower, so OPTIONS is at 0.4.
    BuildMainList();
    BuildOptionPages(lists[MenuListMain][IndexOfEntry(lists[MenuListMain], MenuText::Options)].y);
    lists[MenuListQuit].clear();
    page = MenuPageMain;
    state = Closed;
}

void PauseMenuBehavior::FindLevelObjects()
{
    GameObject* cursor = Named("Cursor");
    cursorTransform = cursor ? cursor->Get<Transform>() : nullptr;
    cursorHUD = cursor ? cursor->Get<RenderableHUD>() : nullptr;
    if (cursorHUD)
        cursorHUD->alpha = 0.0f;
    // The fader is the own object's picture; its alpha stays as the level file sets it.
    fader = owner->Get<RenderableHUD>();
    AudioCmp* audio = owner->Get<AudioCmp>();
    moveSound = audio ? audio->GetSound(MoveSoundName) : nullptr;
    inSound = audio ? audio->GetSound(InSoundName) : nullptr;
    backSound = audio ? audio->GetSound(BackSoundName) : nullptr;
}

void PauseMenuBehavior::BuildMainList()
{
    auto& main = lists[MenuListMain];
    main.clear();
    float y = 0.6f;
    for (int id : {MenuText::Resume, MenuText::Restart, MenuText::Options, MenuText::MainMenu})
    {
        main.emplace_back(id, MainHighlightX, MainRestX, y, ColumnBoxWidth, MenuOptionText);
        y -= 0.1f;
    }
    selected[MenuListMain] = 0;
    main[0].SetHighlight(MenuOption::Highlighted);
}

void PauseMenuBehavior::Update(float)
{
    UpdateRestartEntry();
    // Copied from the Engine on each Update, so the mark stays right even when full screen is
    // changed outside the menu.
    if (MenuOption* fullScreen = GetEntry(MenuText::FullScreen))
        if (const Engine* engine = Engine::Get())
            fullScreen->checkValue = engine->fullScreen;

    switch (state)
    {
    case Closed:
        if (PauseKeyTriggered())
        {
            SetPaused(true);
            state = FaderIn;
            std::printf("GAME_PAUSED\n");
        }
        break;
    // From alpha 0 the fader passes 0.95 on the tenth frame (about 0.9, then 1.0) and is cut back
    // to 0.95. Without a fader the phase ends at once, so the menu still opens.
    case FaderIn:
        if (fader)
            fader->alpha += FadeStep;
        if (!fader || fader->alpha > FaderShown)
        {
            if (fader)
                fader->alpha = FaderShown;
            state = Opening;
        }
        break;
    case Opening:
        OpenMenu();
        if (state == Open)
            std::printf("PAUSE_MENU_SHOWN\n");
        break;
    // Input comes before the fades, so a page change shows in the same frame. If an entry starts
    // the closing here, the remaining steps still run and Closing takes over on the next Update.
    case Open:
        FollowMouse();
        HandleMouse();
        HandleKeys();
        FadePages();
        UpdateEntries();
        break;
    case Closing:
        if (cursorHUD)
            cursorHUD->alpha = 0.0f;
        if (cursorTransform)
            cursorTransform->position.x = cursorTransform->position.y = 0.0f;
        CloseMenu();
        break;
    case ClosedWait:
        state = FaderOut;
        break;
    // From 0.95 this takes ten steps: nine leave about 0.05, the tenth falls below 0 and is set to
    // 0.
    case FaderOut:
        if (fader)
            fader->alpha -= FadeStep;
        if (!fader || fader->alpha < 0.0f)
        {
            if (fader)
                fader->alpha = 0.0f;
            state = Unpause;
        }
        break;
    // On this way out the game resumes only once the fader has gone; going back to Closed lets the
    // pause key work again.
    case Unpause:
        SetPaused(false);
        state = Closed;
        SetCursorVisible(false);
        std::printf("GAME_UNPAUSED\n");
        break;
    default:
        break;
    }
}

bool PauseMenuBehavior::PauseKeyTriggered() const
{
    // Under the loading screen the menu could not be seen (no texts are drawn): the game would stop behind it.
    const auto& loading = GameHooks::Get().loadingScreenFlag;
    if (loading && loading() == 1)
        return false;
    return Triggered(DIK_P) || Triggered(DIK_ESCAPE);
}

void PauseMenuBehavior::UpdateRestartEntry()
{
    if (MenuOption* restart = GetEntry(MenuText::Restart))
    {
        restart->enabled = !restartLocked;
        restart->boxActive = !restartLocked;
    }
}

void PauseMenuBehavior::FollowMouse()
{
    if (!cursorTransform)
        return;
    const glm::vec2 mouse = MenuOption::MousePosition();
    cursorTransform->position.x = mouse.x;
    cursorTransform->position.y = mouse.y;
}

void PauseMenuBehavior::OpenMenu()
{
    for (MenuOption& entry : lists[MenuListMain])
    {
        entry.alpha += FadeStep;
        // Only an enabled entry can end the phase, so a locked RESTART has no say in it. The loop
        // goes on after the state change, so the whole column takes its step in this frame.
        if (entry.enabled && entry.alpha > 1.0f)
        {
            entry.alpha = 1.0f;
            state = Open;
            if (cursorHUD)
                cursorHUD->alpha = 1.0f;
        }
        entry.Update();
    }
}

void PauseMenuBehavior::CloseMenu()
{
    for (auto& list : lists)
        for (MenuOption& entry : list)
        {
            entry.SetHighlight(MenuOption::Normal);
            entry.alpha -= FadeStep;
            // A disabled entry may go below 0; it is then drawn invisible.
            if (entry.enabled)
                entry.alpha = std::max(entry.alpha, 0.0f);
            entry.Update();
        }
    // StartClosing sets the timer to 1, so steps of 0.1 give the entries ten frames to fade,
    // whatever alpha each began with.
    closingTimer -= FadeStep;
    if (closingTimer <= 0.0f)
        FinishClosing();
}

void PauseMenuBehavior::FinishClosing()
{
    state = ClosedWait;
    keyRepeat = 0;
    lastMouse = glm::vec2(0.0f);
    clicked = nullptr;
    dragged = nullptr;
    selected[MenuListMain] = 0;
    // CloseMenu has just made every entry normal, so the first one is highlighted again to match
    // the selection of 0.
    lists[MenuListMain][0].SetHighlight(MenuOption::Highlighted);
    // The language page keeps its selection.
    for (MenuList list : {MenuListOptions, MenuListAudio, MenuListControls, MenuListVideo})
        selected[list] = 0;
    page = MenuPageMain;
}

void PauseMenuBehavior::FadePages()
{
    if (page == MenuPageMain)
        FadeMenuList(lists[MenuListOptions], false);
    else if (page == MenuPageOptions)
        FadeMenuList(lists[MenuListOptions], true);
    // Comparing a page with a list needs both enums to give these four the same numbers. While one
    // of these pages is open, the options list gets no fade call here and keeps the alpha it had.
    for (MenuList list : {MenuListLanguage, MenuListControls, MenuListAudio, MenuListVideo})
        FadeMenuList(lists[list], page == list);
}

void PauseMenuBehavior::StartClosing()
{
    SaveSettings();
    closingTimer = 1.0f;
    state = Closing;
}

void PauseMenuBehavior::Activate(int textId)
{
    switch (textId)
    {
    case MenuText::Restart:
        // Checked here as well as in the entry's flags, so activating a locked RESTART neither
        // requests a restart nor closes the menu.
        if (restartLocked)
            return;
        if (Engine* engine = Engine::Get())
            engine->restartRequested = true;
        StartClosing();
        return;
    case MenuText::Resume:
        StartClosing();
        return;
    case MenuText::MainMenu:
        GoToMainMenu();
        return;
    default:
        ActivateShared(textId);
        return;
    }
}

void PauseMenuBehavior::GoToMainMenu()
{
    LevelManager* levels = LevelManager::Get();
    // Without the menu level the game stays paused under the open menu rather than running behind it.
    if (!levels || !levels->GoToLevel(levels->GetLevel(MainMenuLevel)))
        return;
    // What the player set on this visit is kept, as on every other way out of the menu.
    SaveSettings();
    SetPaused(false);
}

// Goes one level up and does nothing on the main page. The range test relies on the page enum
// keeping the pages below OPTIONS together, from Language to Video.
void PauseMenuBehavior::Back()
{
    if (page == MenuPageOptions)
    {
        MakeNormal(lists[MenuListOptions],
                   {MenuText::Audio, MenuText::Video, MenuText::Controls, MenuText::Language});
        SetPage(MenuPageMain);
    }
    else if (page >= MenuPageLanguage && page <= MenuPageVideo)
        BackToOptionsList();
}

// Works in two steps: with MAIN MENU selected, the first press moves the selection to RESUME and
// the next one closes the menu. An index outside the list counts as not being on RESUME.
void PauseMenuBehavior::BackKeysOnMainPage()
{
    const auto& main = lists[MenuListMain];
    const int index = selected[MenuListMain];
    if (index >= 0 && index < static_cast<int>(main.size()) && main[index].textId == MenuText::Resume)
    {
        StartClosing();
        return;
    }
    selected[MenuListMain] = 0;
    Select(MenuListMain, 0);
}

// Every page but the main one hangs below OPTIONS, so that is the parent entry; -1 means there is
// none.
int PauseMenuBehavior::MainParentOfPage(bool& becomesSelection) const
{
    becomesSelection = false;
    return page != MenuPageMain ? MenuText::Options : -1;
}

void PauseMenuBehavior::ClickOptionsEntry(MenuOption& entry)
{
    Play(inSound);
    Activate(entry.textId);
}
