#pragma once

#include "flow/MenuNavigation.h"
#include "objects/PooledBehavior.h"

class AudioCmp;
class LoadingBehavior;
class RenderableHUD;
class Transform;

/// A full-screen picture of the main menu (the credits, how to play): fades in, stays until a click or a
/// confirm or back key, fades out.
struct MenuPicture
{
    bool fadingIn = false;
    bool shown = false;
    bool fadingOut = false;
    float alpha = 0.0f;
    RenderableHUD* hud = nullptr;

    bool Active() const { return fadingIn || shown || fadingOut; }
    void SetAlpha(float value);
};

/// The main menu of the level "lvl_MainMenu": places the camera and fog of the menu scene, waits for the
/// loading screen to be hidden, fades in the main column, then lets the player start a new game, continue the
/// saved one, change the settings on the option pages, see the credits or how to play, or quit.
class MainMenuBehavior : public PooledBehavior<MainMenuBehavior>, public MenuNavigation
{
public:
    static constexpr const char* TypeName = "MainMenuBehavior";
    static constexpr const char* MoveSoundName = "menu_up_down.mp3";
    static constexpr const char* InSoundName = "menu_in.mp3";
    static constexpr const char* BackSoundName = "menu_back.mp3";

    /// Camera, fog, the level's pictures and sounds, the seven lists; page 0 with the main column to fade in.
    void Init() override;
    /// Waits for the loading screen, fades in the main column, then reads the mouse and the keys and fades the
    /// pages (the frame time is not used).
    void Update(float dt) override;

    /// While set, the main column is still fading in.
    bool intro = false;
    MenuPicture credits;
    MenuPicture howToPlay;
    LoadingBehavior* loading = nullptr;
    GameObject* cursor = nullptr;
    Transform* cursorTransform = nullptr;
    RenderableHUD* cursorHUD = nullptr;
    AudioCmp* audio = nullptr;

protected:
    void Activate(int textId) override;
    void Back() override;
    void BackKeysOnMainPage() override;
    int MainParentOfPage(bool& becomesSelection) const override;

private:
    void PlaceCamera();
    void FindLevelObjects();
    void BuildMainList();
    void BuildQuitList();
    bool LoadingScreenHidden() const;
    void FadeInMainPage();
    void FollowMouse();
    void StepPicture(MenuPicture& picture);
    bool PictureClosed() const;
    void FadePages();
    void OpenQuitConfirmation();
    void LeaveMenu();
};
