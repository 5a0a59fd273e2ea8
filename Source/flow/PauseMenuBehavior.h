#pragma once

#include "flow/MenuNavigation.h"
#include "objects/PooledBehavior.h"

class RenderableHUD;
class Transform;

/// The in-game pause menu on the object "Pause_Fader", whose full-screen HUD picture darkens the screen while the
/// menu is open. P or ESCAPE pauses the game and opens RESUME, RESTART, OPTIONS and MAIN MENU; the option pages
/// (audio, video, controls, language) are the main menu's. It keeps running while the game is paused.
class PauseMenuBehavior : public PooledBehavior<PauseMenuBehavior>, public MenuNavigation
{
public:
    static constexpr const char* TypeName = "PauseMenuBehavior";
    static constexpr const char* ObjectName = "Pause_Fader";
    static constexpr const char* MoveSoundName = "menu_up_down.mp3";
    static constexpr const char* InSoundName = "menu_in.mp3";
    static constexpr const char* BackSoundName = "menu_back.mp3";
    /// The fader's alpha while the menu is open.
    static constexpr float FaderShown = 0.95f;
    static constexpr float FadeStep = 0.1f;

    /// The menu's phases, from the key that opens it to the frame that unpauses the game.
    enum State : int
    {
        Closed = 0,
        FaderIn = 1,
        Opening = 2,
        Open = 3,
        Closing = 4,
        ClosedWait = 5,
        FaderOut = 6,
        Unpause = 7
    };

    PauseMenuBehavior();

    /// Finds the cursor, the fader and the sounds, builds the six lists; closed, on the main page.
    void Init() override;
    /// The RESTART entry by the lock, then the state's step (the frame time is not used).
    void Update(float dt) override;

    /// The pause menu of the level (on "Pause_Fader"), or null when the level has none.
    static PauseMenuBehavior* Find();
    /// While locked, RESTART is unavailable: set and cleared by the closing sequences, which must not be restarted.
    void SetRestartLocked(bool locked) { restartLocked = locked; }
    bool IsRestartLocked() const { return restartLocked; }

    /// The main column fades in; open once an enabled entry is fully shown.
    void OpenMenu();
    /// Every entry fades out for ten frames; then the menu is reset to its main page.
    void CloseMenu();
    /// The option pages fade by page; the main column is left to OpenMenu and CloseMenu.
    void FadePages();

    int state = Closed;
    float closingTimer = 0.0f;
    RenderableHUD* fader = nullptr;
    Transform* cursorTransform = nullptr;
    RenderableHUD* cursorHUD = nullptr;

protected:
    void Activate(int textId) override;
    void Back() override;
    void BackKeysOnMainPage() override;
    int MainParentOfPage(bool& becomesSelection) const override;
    /// Every entry of the options list opens its page, the open one too.
    void ClickOptionsEntry(MenuOption& entry) override;

private:
    void FindLevelObjects();
    void BuildMainList();
    void UpdateRestartEntry();
    bool PauseKeyTriggered() const;
    void FollowMouse();
    void StartClosing();
    void FinishClosing();
    void GoToMainMenu();

    bool restartLocked = false;
};
