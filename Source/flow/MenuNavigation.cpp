/*
 * Runs a paged menu by keyboard, pad and mouse and carries the chosen settings to the engine, the
 * audio, the camera and the graphics. A page number doubles as the index of its entry list and of
 * its remembered selection, so page, lists and selected have to agree. HandleKeys and HandleMouse
 * move that selection or confirm an entry through the virtual Activate; ActivateShared does the
 * work for the entries of the option pages. Settings are applied at once, while SetPage writes the
 * configuration when the player leaves the option pages. BuildOptionPages has to fill the lists
 * before these pages can be used.
 */
#include "flow/MenuNavigation.h"

#include "audio/AudioManager.h"
#include "audio/Sound.h"
#include "core/Engine.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "graphics/GraphicsManager.h"

#include <algorithm>

namespace
{
// Marks a key without a pad counterpart; KeyTriggered and KeyHeld test for it first, so that -1 is
// never used as a button number.
constexpr int NoPadButton = -1;
constexpr std::uint8_t ButtonDown = 0x80;

// Second and third column: x where the labels rest and where they slide to, and the hover box widths.
constexpr float OptionsRestX = -0.5f;
constexpr float OptionsHighlightX = -0.45f;
constexpr float ListBoxWidth = 0.28f;
constexpr float PageRestX = -0.2f;
constexpr float PageHighlightX = -0.15f;
constexpr float PageBoxWidth = 0.7f;
constexpr float RowStep = 0.1f;

Engine* TheEngine() { return Engine::Get(); }

// Null while there is no graphics manager, so callers test the result before they use the camera.
Camera* CurrentCamera()
{
    GraphicsManager* graphics = GraphicsManager::Get();
    return graphics ? &graphics->GetCurrentCamera() : nullptr;
}

// This is a range test, so the numbers of the option pages must stay together, with
// MenuPageOptions lowest and MenuPageVideo highest. A page placed outside that range would make
// SetPage save at the wrong moment.
bool IsOptionPage(int page) { return page >= MenuPageOptions && page <= MenuPageVideo; }

// Gives the entries of the third column their common x positions and box width, so that a row
// differs only in text, height, kind and slider name.
MenuOption PageEntry(int textId, float y, MenuOptionKind kind, const char* sliderName = "")
{
    return MenuOption(textId, PageHighlightX, PageRestX, y, PageBoxWidth, kind, sliderName);
}
}

MenuNavigation::~MenuNavigation() = default;

// Rebuilds the options column and its four pages, then loads the current settings into them. Each
// page starts at the height of the options entry that opens it: with optionsY 0.2 the Video entry
// lies at 0.1, so FullScreen lies at 0.1 and Resolution at 0.0.
void MenuNavigation::BuildOptionPages(float optionsY)
{
    Engine* engine = TheEngine();
    auto& options = lists[MenuListOptions];
    options.clear();
    int row = 0;
    // The order of these ids fixes the rows: the heights below are read by position, so a
    // reordered id would put its page beside the wrong entry.
    for (int id : {MenuText::Audio, MenuText::Video, MenuText::Controls, MenuText::Language})
        options.emplace_back(id, OptionsHighlightX, OptionsRestX, optionsY - RowStep * row++, ListBoxWidth,
                             MenuOptionText);
    const float audioY = options[0].y;
    const float videoY = options[1].y;
    const float controlsY = options[2].y;
    const float languageY = options[3].y;

    auto& audio = lists[MenuListAudio];
    audio.clear();
    audio.push_back(PageEntry(MenuText::MainVolume, audioY, MenuOptionSlider, "MainVol"));
    audio.push_back(PageEntry(MenuText::MusicVolume, audioY - RowStep, MenuOptionSlider, "MusicVol"));
    audio.push_back(PageEntry(MenuText::FxVolume, audioY - 2 * RowStep, MenuOptionSlider, "FXVol"));
    audio.push_back(PageEntry(MenuText::Mute, audioY - 3 * RowStep, MenuOptionCheck));

    auto& controls = lists[MenuListControls];
    controls.clear();
    controls.push_back(PageEntry(MenuText::MouseSensitivity, controlsY, MenuOptionSlider, "Mouse"));
    controls.push_back(PageEntry(MenuText::InvertX, controlsY - RowStep, MenuOptionCheck));
    controls.push_back(PageEntry(MenuText::InvertY, controlsY - 2 * RowStep, MenuOptionCheck));

    auto& video = lists[MenuListVideo];
    video.clear();
    video.push_back(PageEntry(MenuText::FullScreen, videoY, MenuOptionCheck));
    video.push_back(PageEntry(MenuText::Resolution, videoY - RowStep, MenuOptionResolution));

    auto& language = lists[MenuListLanguage];
    language.clear();
    row = 0;
    // Walks the ids from Deutsch to Francais by counting, so the language ids must be consecutive.
    // ActivateShared relies on the same order when it turns an id into a language number.
    for (int id = MenuText::Deutsch; id <= MenuText::Francais; ++id)
        language.push_back(PageEntry(id, languageY - RowStep * row++, MenuOptionText));

    // The positions used here follow the order of the push_back calls above, so a new row in the
    // middle of a page shifts them. Without an engine the entries keep the values their
    // constructor gave them.
    if (engine)
    {
        audio[0].sliderValue = MenuOption::SliderValueOf(engine->masterVolume);
        audio[1].sliderValue = MenuOption::SliderValueOf(engine->musicVolume);
        audio[2].sliderValue = MenuOption::SliderValueOf(engine->effectsVolume);
        audio[3].checkValue = engine->mute;
        controls[0].sliderValue = MenuOption::SliderValueOf(engine->mouseSensitivity);
        controls[1].checkValue = engine->invertMouseX;
        controls[2].checkValue = engine->invertMouseY;
        video[0].checkValue = engine->fullScreen;
    }
    for (MenuList list : {MenuListOptions, MenuListAudio, MenuListControls, MenuListVideo})
        selected[list] = 0;
    // The language list opens on the language in effect (a language outside the list on its first entry).
    const int languageIndex = engine ? engine->language : 0;
    selected[MenuListLanguage] =
        languageIndex >= 0 && languageIndex < static_cast<int>(language.size()) ? languageIndex : 0;
    // Hidden pages take no part in the mouse tests until they fade in.
    for (MenuList list : {MenuListOptions, MenuListAudio, MenuListControls, MenuListVideo, MenuListLanguage})
        for (MenuOption& entry : lists[list])
            entry.boxActive = false;
}

// Returns the first entry under the mouse, or null. Entries with an inactive box are skipped,
// which keeps a faded-out page from catching clicks meant for what is visible.
MenuOption* MenuNavigation::HitTest(MenuList list)
{
    for (MenuOption& entry : lists[list])
    {
        if (!entry.boxActive)
            continue;
        if (entry.IsUnderMouse())
        {
            entry.hovered = true;
            return &entry;
        }
        entry.hovered = false;
    }
    return nullptr;
}

// Highlights one entry and returns the others to normal, except the entry whose page is open. With
// the Audio page open and the mouse on Video, both Video and Audio are lit in the options column.
// The move sound plays only when the entry was not yet lit, so resting on it stays silent.
void MenuNavigation::Select(MenuList list, int index)
{
    bool parentBecomesSelection = false;
    int keptParent = -1;
    if (list == MenuListMain)
        keptParent = MainParentOfPage(parentBecomesSelection);
    else if (list == MenuListOptions)
        keptParent = OptionsParentOfPage();
    auto& entries = lists[list];
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
    {
        MenuOption& entry = entries[i];
        // Tested before the kept parent: if the chosen entry is itself the parent, it is handled
        // as the choice and selected is left to the caller.
        if (i == index)
        {
            if (!entry.IsHighlighted())
            {
                Play(moveSound);
                entry.SetHighlight(MenuOption::Highlighted);
            }
        }
        else if (entry.textId == keptParent)
        {
            if (!entry.IsHighlighted())
                entry.SetHighlight(MenuOption::Highlighted);
            // Only MainParentOfPage can set this flag, so in the options column the parent stays
            // lit without becoming the selection.
            if (parentBecomesSelection)
                selected[list] = i;
        }
        else if (entry.IsHighlighted())
            entry.SetHighlight(MenuOption::Normal);
    }
}

// Names the options entry that opened the current page. The -1 for other pages is compared with
// text ids in Select and OpenOptionPage, so no entry may use -1 as its id.
int MenuNavigation::OptionsParentOfPage() const
{
    switch (page)
    {
    case MenuPageAudio:
        return MenuText::Audio;
    case MenuPageVideo:
        return MenuText::Video;
    case MenuPageControls:
        return MenuText::Controls;
    case MenuPageLanguage:
        return MenuText::Language;
    default:
        return -1;
    }
}

// Works because pages and lists share their numbering; a page outside the range from main to quit
// gives null, which callers must test.
std::vector<MenuOption>* MenuNavigation::PageList()
{
    if (page < MenuPageMain || page > MenuPageQuit)
        return nullptr;
    return &lists[page];
}

// Steps the selection by 1 or -1 and wraps at both ends.
void MenuNavigation::Move(int step)
{
    std::vector<MenuOption>* list = PageList();
    if (!list || list->empty())
        return;
    const int count = static_cast<int>(list->size());
    int index = selected[page];
    // Disabled entries are passed over; a list of nothing but disabled entries stays where it is.
    for (int tries = 0; tries < count; ++tries)
    {
        // Adding count keeps the sum from going negative: in a list of four, a step of -1 from 0
        // gives (0 - 1 + 4) % 4 = 3, and a step of 1 from 3 gives 8 % 4 = 0. If three entries are
        // all disabled, starting at 1 visits 2, 0 and 1 and so ends where it began.
        index = (index + step + count) % count;
        if ((*list)[index].enabled)
            break;
    }
    selected[page] = index;
    Select(static_cast<MenuList>(page), index);
}

void MenuNavigation::MoveDown() { Move(1); }
void MenuNavigation::MoveUp() { Move(-1); }

bool MenuNavigation::KeyTriggered(int key, int padButton) const
{
    InputManager* input = InputManager::Get();
    if (!input)
        return false;
    return input->KeyIsTriggered(key) || (padButton != NoPadButton && input->XboxIsTriggered(padButton));
}

// Unlike KeyTriggered, this stays true for as long as the key or button is down, which is what the
// repeat in HandleKeys needs. The pad array is read directly, so the NoPadButton test must come
// before the index.
bool MenuNavigation::KeyHeld(int key, int padButton) const
{
    InputManager* input = InputManager::Get();
    if (!input)
        return false;
    const bool padHeld = padButton != NoPadButton && input->InputEnabled() && input->padButtons[padButton] == 1;
    return input->KeyIsPressed(key) || padHeld;
}

// Left and right mean the next or previous display mode on the video page and a slider step
// elsewhere; ChangeSlider ignores pages other than audio and controls.
void MenuNavigation::Step(bool up)
{
    if (page == MenuPageVideo)
        CycleResolution(up);
    else
        ChangeSlider(up);
}

// Handles at most one direction per call, tried in the order down, up, right, left. A fresh press
// comes before a held key, and both return early, so confirm and back are not read while a
// direction is down.
void MenuNavigation::HandleKeys()
{
    static constexpr int Down = 0, Up = 1, Right = 2, Left = 3;
    const int keys[4] = {DIK_DOWN, DIK_UP, DIK_RIGHT, DIK_LEFT};
    const int pads[4] = {InputManager::PadDown, InputManager::PadUp, InputManager::PadRight, InputManager::PadLeft};
    const int delays[4] = {VerticalRepeatDelay, VerticalRepeatDelay, HorizontalRepeatDelay, HorizontalRepeatDelay};
    auto act = [this](int direction) {
        switch (direction)
        {
        case Down:
            MoveDown();
            break;
        case Up:
            MoveUp();
            break;
        case Right:
            Step(true);
            break;
        default:
            Step(false);
            break;
        }
    };

    for (int direction = Down; direction <= Left; ++direction)
        if (KeyTriggered(keys[direction], pads[direction]))
        {
            act(direction);
            // A new press starts the longer wait again, so a countdown left over from an earlier
            // key cannot make this one repeat early.
            keyRepeat = FirstRepeatDelay;
            ClearMouseFocus();
            return;
        }
    for (int direction = Down; direction <= Left; ++direction)
        if (KeyHeld(keys[direction], pads[direction]))
        {
            // The countdown runs in calls, not in seconds. With a delay of 5, five calls bring it
            // down to 0 and the sixth acts, so the step repeats every sixth call.
            if (keyRepeat > 0)
                --keyRepeat;
            else
            {
                act(direction);
                keyRepeat = delays[direction];
            }
            ClearMouseFocus();
            return;
        }
    if (KeyTriggered(DIK_NUMPADENTER, InputManager::PadA) || KeyTriggered(DIK_RETURN, NoPadButton))
    {
        ConfirmByKeyboard();
        ClearMouseFocus();
    }
    else if (KeyTriggered(DIK_BACK, InputManager::PadB) || KeyTriggered(DIK_ESCAPE, NoPadButton) ||
             KeyTriggered(DIK_P, NoPadButton))
    {
        // The main page has no page to return to, so the derived class decides there what the back
        // keys do.
        if (page != MenuPageMain)
        {
            Play(backSound);
            Back();
        }
        else
            BackKeysOnMainPage();
        ClearMouseFocus();
    }
}

// Hands control from the mouse to the keys. HandleMouse looks for hovered entries again only after
// the mouse has moved, so a resting mouse does not take the selection back.
void MenuNavigation::ClearMouseFocus()
{
    if (clicked)
    {
        clicked->SetHighlight(MenuOption::Normal);
        clicked->hovered = false;
        std::vector<MenuOption>* list = PageList();
        if (list)
        {
            const int index = static_cast<int>(clicked - list->data());
            if (index >= 0 && index < static_cast<int>(list->size()) && index == selected[page])
                clicked->SetHighlight(MenuOption::Highlighted);
        }
        clicked = nullptr;
    }
    for (auto& list : lists)
        for (MenuOption& entry : list)
            entry.hovered = false;
}

// Moves highlight and selection to the entry under the mouse. A miss sets clicked to null but
// leaves the selection alone, so the keys continue from the last chosen entry.
MenuOption* MenuNavigation::HoverList(MenuList list)
{
    MenuOption* hit = HitTest(list);
    clicked = hit;
    if (hit)
    {
        const int index = static_cast<int>(hit - lists[list].data());
        Select(list, index);
        // Must follow Select, which may write the parent's index into the same slot; the hovered
        // entry has to win.
        selected[list] = index;
    }
    return hit;
}

void MenuNavigation::NormaliseAllBut(MenuList list, int keptIndex)
{
    auto& entries = lists[list];
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (i != keptIndex && entries[i].IsHighlighted())
            entries[i].SetHighlight(MenuOption::Normal);
}

// Tests the columns from left to right and stops at the first hit. The main and options columns
// stay reachable while a deeper page is open, so the player can jump straight to another one.
void MenuNavigation::HoverByPage()
{
    if (HoverList(MenuListMain) || page == MenuPageMain)
        return;
    // The mouse is off the main column here, so highlights left behind by hovering are removed and
    // only the selected entry may stay lit.
    NormaliseAllBut(MenuListMain, selected[MenuListMain]);
    if (page == MenuPageQuit)
    {
        HoverList(MenuListQuit);
        return;
    }
    if (HoverList(MenuListOptions) || page == MenuPageOptions)
        return;
    NormaliseAllBut(MenuListOptions, selected[MenuListOptions]);
    if (PageList())
        HoverList(static_cast<MenuList>(page));
}

// Turns mouse movement into hovering, a left press into a confirm or the start of a drag, and a
// right press into a step back.
void MenuNavigation::HandleMouse()
{
    InputManager* input = InputManager::Get();
    if (!input)
        return;
    const glm::vec2 mouse = MenuOption::MousePosition();
    // Without the movement test a still mouse would undo each selection made by the keys. During a
    // drag hovering is off, so crossing other entries does not select them.
    if (mouse != lastMouse && !dragged)
        HoverByPage();
    lastMouse = mouse;
    const bool enabled = input->InputEnabled();
    const bool leftHeld = enabled && (input->mouseState.buttons[0] & ButtonDown) &&
                          (input->previousMouseButtons[0] & ButtonDown);
    if (input->MouseIsTriggered(0))
        ConfirmByMouse();
    else if (leftHeld)
    {
        // No inside test here: once a drag has begun on the slider, the mouse may leave its box
        // and still move the value.
        if (dragged)
            DragSlider(*dragged, false);
    }
    else
    {
        // Reached when the left button is up or input is disabled; either one ends the drag, and
        // hovering works again from the next movement.
        dragged = nullptr;
        if (input->MouseIsTriggered(1) && page != MenuPageMain)
        {
            Play(backSound);
            Back();
        }
    }
}

void MenuNavigation::ConfirmByKeyboard()
{
    std::vector<MenuOption>* list = PageList();
    if (!list || list->empty())
        return;
    // Keeps a stale selection inside the list: 5 in a list of three becomes 2. The empty test
    // above is needed first, since the upper bound would otherwise be -1.
    const int index = std::clamp(selected[page], 0, static_cast<int>(list->size()) - 1);
    if (page <= MenuPageLanguage)
        Play(inSound);
    Activate((*list)[index].textId);
}

// Asks the lists in a fixed order and gives the click to the first hit. The main and options
// columns react on whatever page is open, while the other lists also need their own page to be
// current, so a click on a page that is fading away does nothing more than set clicked.
void MenuNavigation::ConfirmByMouse()
{
    if (MenuOption* hit = HitTest(MenuListMain))
    {
        clicked = hit;
        ClickMainEntry(*hit);
    }
    else if (MenuOption* hit = HitTest(MenuListOptions))
    {
        clicked = hit;
        ClickOptionsEntry(*hit);
    }
    else if (MenuOption* hit = HitTest(MenuListAudio))
    {
        clicked = hit;
        if (page == MenuPageAudio)
            ClickAudioEntry(*hit);
    }
    else if (MenuOption* hit = HitTest(MenuListVideo))
    {
        clicked = hit;
        if (page == MenuPageVideo)
            ClickVideoEntry(*hit);
    }
    else if (MenuOption* hit = HitTest(MenuListControls))
    {
        clicked = hit;
        if (page == MenuPageControls)
            ClickControlsEntry(*hit);
    }
    else if (MenuOption* hit = HitTest(MenuListLanguage))
    {
        clicked = hit;
        if (page == MenuPageLanguage)
            Activate(hit->textId);
    }
    else if (MenuOption* hit = HitTest(MenuListQuit))
    {
        clicked = hit;
        if (page == MenuPageQuit)
            Activate(hit->textId);
    }
}

// On the main page a click opens the entry. On other pages Options and Exit act as toggles, and
// the remaining entries are activated directly.
void MenuNavigation::ClickMainEntry(MenuOption& entry)
{
    if (page == MenuPageMain)
    {
        Play(inSound);
        Activate(entry.textId);
        return;
    }
    // The entry of an open column closes it again.
    if (entry.textId == MenuText::Options)
    {
        Play(backSound);
        // Closes one level at a time: from the Audio page the first click returns to the options
        // list, and a second one returns to the main page, where SetPage saves.
        if (page == MenuPageOptions)
            SetPage(MenuPageMain);
        else
        {
            SetPage(MenuPageOptions);
            selected[MenuListOptions] = 0;
            HighlightOnly(lists[MenuListOptions], MenuText::Audio);
        }
        return;
    }
    if (entry.textId == MenuText::Exit)
    {
        Play(backSound);
        if (page == MenuPageQuit)
            SetPage(MenuPageMain);
        else
        {
            SetPage(MenuPageQuit);
            selected[MenuListQuit] = 0;
            HighlightOnly(lists[MenuListQuit], MenuText::Yes);
        }
        return;
    }
    Play(inSound);
    Activate(entry.textId);
}

// With the Audio page open, a click on Audio closes it, while a click on Video switches to that
// page without passing through the options list.
void MenuNavigation::ClickOptionsEntry(MenuOption& entry)
{
    if (page != MenuPageOptions && OptionsParentOfPage() == entry.textId)
    {
        Play(backSound);
        SetPage(MenuPageOptions);
        return;
    }
    Play(inSound);
    Activate(entry.textId);
}

void MenuNavigation::ClickAudioEntry(MenuOption& entry)
{
    if (entry.textId == MenuText::Mute)
        Activate(entry.textId);
    else if (entry.kind == MenuOptionSlider)
        DragSlider(entry, true);
}

void MenuNavigation::ClickVideoEntry(MenuOption& entry)
{
    if (entry.textId == MenuText::FullScreen)
        Activate(entry.textId);
    else if (entry.textId == MenuText::Resolution)
        ClickResolutionArrows(entry);
}

void MenuNavigation::ClickControlsEntry(MenuOption& entry)
{
    if (entry.kind == MenuOptionSlider)
        DragSlider(entry, true);
    else
        Activate(entry.textId);
}

// Only the two arrows react; a click on the label between them changes nothing.
void MenuNavigation::ClickResolutionArrows(MenuOption& entry)
{
    if (entry.leftArrowBox.Contains(MenuOption::MousePosition()))
        CycleResolution(false);
    else if (entry.IsOverRightArrow())
        CycleResolution(true);
}

// Moves the selected slider by SliderStep and keeps it within 0 to 100: with a step of 5, 98 would
// become 103 and is cut to 100. A check entry on the same page may pass through here too, but
// ApplySlider has no case for its id.
void MenuNavigation::ChangeSlider(bool up)
{
    std::vector<MenuOption>* list = nullptr;
    if (page == MenuPageAudio || page == MenuPageControls)
        list = PageList();
    if (!list || list->empty())
        return;
    MenuOption& entry = (*list)[std::clamp(selected[page], 0, static_cast<int>(list->size()) - 1)];
    if (up && entry.sliderValue < 100)
        entry.sliderValue = std::min(entry.sliderValue + SliderStep, 100);
    else if (!up && entry.sliderValue > 0)
        entry.sliderValue = std::max(entry.sliderValue - SliderStep, 0);
    ApplySlider(entry);
}

// Writes the value in two places: the engine, from which BuildOptionPages fills the menu, and the
// live audio or camera, so that the change takes effect at once. Whole percent become a fraction,
// so 75 is stored as 0.75.
void MenuNavigation::ApplySlider(const MenuOption& slider)
{
    Engine* engine = TheEngine();
    AudioManager* audio = AudioManager::Get();
    const float value = static_cast<float>(slider.sliderValue) * 0.01f;
    switch (slider.textId)
    {
    case MenuText::MainVolume:
        if (engine)
            engine->masterVolume = value;
        if (audio)
            audio->MasterVolume = value;
        break;
    case MenuText::MusicVolume:
        if (engine)
            engine->musicVolume = value;
        if (audio)
            audio->MusicVolume = value;
        break;
    case MenuText::FxVolume:
        if (engine)
            engine->effectsVolume = value;
        if (audio)
            audio->EffectsVolume = value;
        break;
    case MenuText::MouseSensitivity:
        if (engine)
            engine->mouseSensitivity = value;
        if (Camera* camera = CurrentCamera())
            camera->SetSensitivity(value);
        break;
    default:
        break;
    }
}

// Sets a slider from the mouse position. The press that starts a drag passes insideTest as true,
// so a click on the label beside the bar has no effect; later calls pass false.
void MenuNavigation::DragSlider(MenuOption& slider, bool insideTest)
{
    if (insideTest && !slider.sliderBox.Contains(MenuOption::MousePosition()))
        return;
    // The cast cuts off the fraction, so 0.379 of the bar gives 37, not 38.
    slider.sliderValue = static_cast<int>(slider.GetSliderFraction() * 100.0f);
    ApplySlider(slider);
    for (MenuList list : {MenuListAudio, MenuListControls})
    {
        const int index = static_cast<int>(&slider - lists[list].data());
        if (index >= 0 && index < static_cast<int>(lists[list].size()))
            selected[list] = index;
    }
    dragged = &slider;
}

void MenuNavigation::CycleResolution(bool up)
{
    // Only the resolution entry has a mode list: the steps act on it whichever video entry is selected.
    auto& video = lists[MenuListVideo];
    const int index = IndexOfEntry(video, MenuText::Resolution);
    if (index < 0)
        return;
    MenuOption& entry = video[index];
    if (entry.modeCount <= 0)
        return;
    // Wraps at both ends: with four modes, up from 3 gives 0 and down from 0 gives 4 - 1 = 3. A
    // negative index is brought back into range as well, to 3 by down and, from -1, to 0 by up.
    if (up)
        entry.modeIndex = entry.modeIndex + 1 >= entry.modeCount ? 0 : entry.modeIndex + 1;
    else
        entry.modeIndex = (entry.modeIndex <= 0 ? entry.modeCount : entry.modeIndex) - 1;
    ApplyResolution(entry);
}

void MenuNavigation::ApplyResolution(const MenuOption& entry)
{
    if (entry.modeIndex < 0 || entry.modeIndex >= entry.modeCount)
        return;
    const auto [width, height] = GetDisplayMode(entry.modeIndex);
    // A mode without a size is dropped before anything is stored, so engine and graphics keep
    // their previous resolution.
    if (width == 0 || height == 0)
        return;
    if (Engine* engine = TheEngine())
    {
        engine->width = width;
        engine->height = height;
    }
    // The new size is only posted here as a request with a flag; this method does not resize
    // anything itself.
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        graphics->requestedWidth = width;
        graphics->requestedHeight = height;
        graphics->resizeRequested = true;
    }
}

// Moves a list one step of 0.1 per call, so a full fade takes about ten calls. Entries accept the
// mouse from the first step in and refuse it from the first step out, not just when the fade ends.
void MenuNavigation::FadeMenuList(std::vector<MenuOption>& list, bool in)
{
    for (MenuOption& entry : list)
    {
        if (in)
        {
            entry.alpha = std::min(entry.alpha + 0.1f, 1.0f);
            // A disabled entry becomes visible with the others but its box is not switched on, so
            // HitTest does not find it.
            if (entry.enabled)
                entry.boxActive = true;
            continue;
        }
        entry.alpha = std::max(entry.alpha - 0.1f, 0.0f);
        entry.boxActive = false;
        if (entry.IsHighlighted())
            entry.SetHighlight(MenuOption::Normal);
    }
}

void MenuNavigation::UpdateEntries()
{
    for (MenuList list : {MenuListMain, MenuListOptions, MenuListLanguage, MenuListControls, MenuListAudio,
                          MenuListVideo, MenuListQuit})
        for (MenuOption& entry : lists[list])
            entry.Update();
}

// Searches the lists in order and returns the first entry with this id, or null. The pointer leads
// into the list itself, so it is valid only until that list is cleared or grows.
MenuOption* MenuNavigation::GetEntry(int textId)
{
    for (auto& list : lists)
    {
        const int index = IndexOfEntry(list, textId);
        if (index >= 0)
            return &list[index];
    }
    return nullptr;
}

// The list index found here can be used as a page number, because both share the same numbering;
// -1 means that no list holds the id.
int MenuNavigation::PageOfEntry(int textId) const
{
    for (int list = 0; list < MenuListCount; ++list)
        if (IndexOfEntry(lists[list], textId) >= 0)
            return list;
    return -1;
}

int MenuNavigation::IndexOfEntry(const std::vector<MenuOption>& list, int textId)
{
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].textId == textId)
            return i;
    return -1;
}

// Page changes go through here so that saving is not missed. Moving from Audio to Options saves
// nothing, as both are option pages; moving from Audio to the quit page does.
void MenuNavigation::SetPage(int newPage)
{
    // Every way out of the option pages keeps what the player set for the next start.
    if (IsOptionPage(page) && !IsOptionPage(newPage))
        if (Engine* engine = TheEngine())
            engine->SaveConfig();
    page = newPage;
}

// Calls SetHighlight only where the state really changes. An id that is not in the list leaves no
// entry highlighted.
void MenuNavigation::HighlightOnly(std::vector<MenuOption>& list, int textId)
{
    for (MenuOption& entry : list)
    {
        const bool wanted = entry.textId == textId;
        if (wanted != entry.IsHighlighted())
            entry.SetHighlight(wanted ? MenuOption::Highlighted : MenuOption::Normal);
    }
}

void MenuNavigation::MakeNormal(std::vector<MenuOption>& list, std::initializer_list<int> textIds)
{
    for (MenuOption& entry : list)
        if (std::find(textIds.begin(), textIds.end(), entry.textId) != textIds.end())
            entry.SetHighlight(MenuOption::Normal);
}

void MenuNavigation::Play(Sound* sound)
{
    if (sound)
        sound->Play();
}

void MenuNavigation::OpenOptionsList()
{
    SetPage(MenuPageOptions);
    selected[MenuListOptions] = 0;
    HighlightOnly(lists[MenuListOptions], MenuText::Audio);
    auto& main = lists[MenuListMain];
    for (MenuOption& entry : main)
        if (entry.textId != MenuText::Options && entry.IsHighlighted())
            entry.SetHighlight(MenuOption::Normal);
    const int options = IndexOfEntry(main, MenuText::Options);
    // Records Options as the main selection, because HoverByPage clears the main highlights except
    // the one at this index.
    if (options >= 0)
        selected[MenuListMain] = options;
}

// Opens one page of the third column on its first row and leaves its parent as the selection of
// the options column. The page number is used as a list index, so it must belong to an existing
// list.
void MenuNavigation::OpenOptionPage(int newPage)
{
    SetPage(newPage);
    auto& list = lists[newPage];
    selected[newPage] = 0;
    if (!list.empty())
        HighlightOnly(list, list.front().textId);
    // Needs the page set above, as OptionsParentOfPage reads the current page; asked earlier, it
    // would name the parent of the page being left.
    const int parent = OptionsParentOfPage();
    auto& options = lists[MenuListOptions];
    for (MenuOption& entry : options)
        if (entry.textId != parent && entry.IsHighlighted())
            entry.SetHighlight(MenuOption::Normal);
    const int parentIndex = IndexOfEntry(options, parent);
    if (parentIndex >= 0)
        selected[MenuListOptions] = parentIndex;
}

// Clears the highlights before SetPage, since lists[page] has to mean the page being left.
void MenuNavigation::BackToOptionsList()
{
    for (MenuOption& entry : lists[page])
        entry.SetHighlight(MenuOption::Normal);
    SetPage(MenuPageOptions);
}

// Flips the flag in the engine, passes it on to the part that uses it and then copies it to the
// check box, so the box shows the stored state. Without an engine, or for an id that is not a
// check entry, nothing changes and no sound plays.
void MenuNavigation::ToggleCheck(int textId)
{
    Engine* engine = TheEngine();
    MenuOption* entry = GetEntry(textId);
    if (!engine || !entry)
        return;
    bool now = false;
    switch (textId)
    {
    case MenuText::Mute:
        now = engine->mute = !engine->mute;
        if (AudioManager* audio = AudioManager::Get())
            audio->SetMute(now);
        break;
    case MenuText::InvertX:
        now = engine->invertMouseX = !engine->invertMouseX;
        if (Camera* camera = CurrentCamera())
            camera->SetInvertX(now);
        break;
    case MenuText::InvertY:
        now = engine->invertMouseY = !engine->invertMouseY;
        if (Camera* camera = CurrentCamera())
            camera->SetInvertY(now);
        break;
    case MenuText::FullScreen:
        now = engine->fullScreen = !engine->fullScreen;
        // Raised for both directions: the flag asks for a change of mode, and engine->fullScreen
        // tells which mode is wanted.
        if (GraphicsManager* graphics = GraphicsManager::Get())
            graphics->fullScreenRequested = true;
        break;
    default:
        return;
    }
    entry->checkValue = now;
    Play(now ? inSound : backSound);
}

// Carries out the entries that belong to the options and returns true for them; false tells the
// caller that the id, such as Yes or Exit, is still to be handled.
bool MenuNavigation::ActivateShared(int textId)
{
    switch (textId)
    {
    case MenuText::Options:
        OpenOptionsList();
        return true;
    case MenuText::Audio:
        OpenOptionPage(MenuPageAudio);
        return true;
    case MenuText::Video:
        OpenOptionPage(MenuPageVideo);
        return true;
    case MenuText::Controls:
        OpenOptionPage(MenuPageControls);
        return true;
    case MenuText::Language:
        OpenOptionPage(MenuPageLanguage);
        return true;
    case MenuText::Deutsch:
    case MenuText::English:
    case MenuText::Espanol:
    case MenuText::Euskera:
    case MenuText::Francais:
        Play(inSound);
        if (Engine* engine = TheEngine())
            engine->language = textId - MenuText::Deutsch;
        return true;
    case MenuText::Mute:
    case MenuText::InvertX:
    case MenuText::InvertY:
    case MenuText::FullScreen:
        ToggleCheck(textId);
        return true;
    // Confirming this entry only plays a sound; the mode itself is changed by left and right or by
    // a click on the arrows.
    case MenuText::Resolution:
        Play(inSound);
        return true;
    default:
        return false;
    }
}
