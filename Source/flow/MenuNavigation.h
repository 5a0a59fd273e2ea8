#pragma once

#include "flow/MenuOption.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

class Sound;

/// The pages of the menus: the main column, the options list, the four option pages, the quit confirmation
/// and the two pictures. Pages 0 to 6 show the list of the same number.
enum MenuPage : int
{
    MenuPageMain = 0,
    MenuPageOptions = 1,
    MenuPageLanguage = 2,
    MenuPageControls = 3,
    MenuPageAudio = 4,
    MenuPageVideo = 5,
    MenuPageQuit = 6,
    MenuPageCredits = 7,
    MenuPageHowToPlay = 8
};

/// The entry lists of a menu, in the order of the pages that show them.
enum MenuList : int
{
    MenuListMain = 0,
    MenuListOptions,
    MenuListLanguage,
    MenuListControls,
    MenuListAudio,
    MenuListVideo,
    MenuListQuit,
    MenuListCount
};

/// What the main menu and the pause menu share: their entry lists, the option pages (audio, controls, video,
/// language) and the navigation over them by keyboard, pad and mouse, with the sliders, check marks and the
/// resolution list applied to the Engine's settings. A menu derives from it and answers what differs: its own
/// entries, the parent entries it keeps highlighted, the back keys on its first page and its Back.
class MenuNavigation
{
public:
    /// Frames before a held direction repeats, then between repeats (up and down, left and right).
    static constexpr int FirstRepeatDelay = 30;
    static constexpr int VerticalRepeatDelay = 10;
    static constexpr int HorizontalRepeatDelay = 2;
    static constexpr int SliderStep = 4;

    virtual ~MenuNavigation();

    /// The options list below the parent entry's y, and the four option pages below each of its entries, with
    /// the Engine's settings as their values.
    void BuildOptionPages(float optionsY);

    /// The first active entry under the mouse, marked hovered (those tested before it lose the mark); or null.
    MenuOption* HitTest(MenuList list);
    /// Highlights the entry at the index (the move sound when it was not), makes every other entry normal but
    /// the parent entry of the open page.
    void Select(MenuList list, int index);
    void MoveDown();
    void MoveUp();
    /// Keys and pad: moves, slider and resolution steps with their repeat, confirm and back.
    void HandleKeys();
    /// Hover, click, slider drag and the right button's back.
    void HandleMouse();
    /// The selected entry of the page's list (the in sound first on pages 0 to 2).
    void ConfirmByKeyboard();
    /// The entry under the mouse, the lists tested in the order main, options, audio, video, controls,
    /// language, quit confirmation.
    void ConfirmByMouse();
    /// One step of the selected slider of the audio or controls page.
    void ChangeSlider(bool up);
    /// The slider's value from the mouse; with the inside test only while the mouse is on its slider box.
    void DragSlider(MenuOption& slider, bool insideTest);
    /// Steps the video page's resolution entry through the mode list and applies it.
    void CycleResolution(bool up);
    /// Asks for the window size of the resolution entry's mode; nothing when there is no such mode.
    void ApplyResolution(const MenuOption& entry);
    /// The arrows of the resolution entry under the mouse.
    void ClickResolutionArrows(MenuOption& entry);
    /// The entry the mouse last hit goes back to the keyboard's selection; every hovered mark goes.
    void ClearMouseFocus();
    /// Page fade of one list: in (up to 1, boxes of enabled entries active) or out (down to 0, boxes inactive,
    /// highlights off).
    static void FadeMenuList(std::vector<MenuOption>& list, bool in);
    /// MenuOption::Update on every entry of every list.
    void UpdateEntries();

    /// The entry of that text id in any list, or null.
    MenuOption* GetEntry(int textId);
    /// The page whose list holds the text id, or -1.
    int PageOfEntry(int textId) const;
    /// The position of the text id in a list, or -1.
    static int IndexOfEntry(const std::vector<MenuOption>& list, int textId);

    /// Changes the page; leaving the option pages for a page outside them writes the settings file.
    void SetPage(int newPage);
    int GetPage() const { return page; }

    std::array<std::vector<MenuOption>, MenuListCount> lists;
    std::array<int, MenuListCount> selected{};
    MenuOption* clicked = nullptr;
    MenuOption* dragged = nullptr;
    glm::vec2 lastMouse{0.0f};
    int keyRepeat = 0;
    Sound* moveSound = nullptr;
    Sound* inSound = nullptr;
    Sound* backSound = nullptr;

protected:
    /// The menu's reaction to an entry; the shared entries (option pages, settings) go to ActivateShared.
    virtual void Activate(int textId) = 0;
    /// One page back, by the back keys or the right mouse button, on pages other than 0.
    virtual void Back() = 0;
    /// The back keys on page 0.
    virtual void BackKeysOnMainPage() = 0;
    /// The text id of the entry of the main list that stays highlighted on the current page (or -1), and
    /// whether it also becomes the main selection.
    virtual int MainParentOfPage(bool& becomesSelection) const = 0;
    /// A click on an entry of the options list (the main menu closes a page by its own entry).
    virtual void ClickOptionsEntry(MenuOption& entry);

    /// Opens the options list, the option pages, sets the language and applies the check marks; false for
    /// other ids.
    bool ActivateShared(int textId);
    /// Page 1 with AUDIO highlighted; every main entry but OPTIONS normal.
    void OpenOptionsList();
    /// An option page with its first entry highlighted; every options entry but its parent normal.
    void OpenOptionPage(int newPage);
    /// From an option page back to the options list, its entries made normal.
    void BackToOptionsList();
    /// Highlights that entry and makes every other entry of the list normal (no sound).
    static void HighlightOnly(std::vector<MenuOption>& list, int textId);
    /// Makes the entries of these ids normal.
    static void MakeNormal(std::vector<MenuOption>& list, std::initializer_list<int> textIds);
    static void Play(Sound* sound);
    /// The list shown by the current page, or null on the picture pages.
    std::vector<MenuOption>* PageList();
    /// The entry of the options list whose page is open, or -1.
    int OptionsParentOfPage() const;

    int page = MenuPageMain;

private:
    void ClickMainEntry(MenuOption& entry);
    void ClickAudioEntry(MenuOption& entry);
    void ClickVideoEntry(MenuOption& entry);
    void ClickControlsEntry(MenuOption& entry);
    void HoverByPage();
    MenuOption* HoverList(MenuList list);
    void NormaliseAllBut(MenuList list, int keptIndex);
    void Move(int step);
    void Step(bool up);
    void ApplySlider(const MenuOption& slider);
    void ToggleCheck(int textId);
    bool KeyTriggered(int key, int padButton) const;
    bool KeyHeld(int key, int padButton) const;
};
