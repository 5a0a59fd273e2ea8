#pragma once

// The menus on the real managers at 1/60 s: the player world's systems (factory, game logic, input from an
// injected device snapshot, a renderer without a context that collects the frame's texts and 2D lines) with
// the HUD pictures a menu level holds.

#include "player/PlayerWorld.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "flow/MenuNavigation.h"

#include "graphics/RenderableHUD.h"
#include "objects/Transform.h"

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <thread>
#include <vector>

/// The three sounds every menu plays: a move, going in, going back.
inline const char* const MenuSounds[] = {"menu_up_down.mp3", "menu_in.mp3", "menu_back.mp3"};

class MenuWorld : public PlayerWorld
{
public:
    using PlayerWorld::PlayerWorld;

    /// A HUD picture: an object with a Transform at (x, y) of x scale sx and a picture of alpha 1. The picture
    /// needs a GL context to initialise; the menus only drive its alpha and its Transform.
    RenderableHUD* Picture(const std::string& name, float x = 0.0f, float y = 0.0f, float sx = 1.0f)
    {
        Load("<GameObject name=\"" + name + "\"><Transform><Pos X=\"" + std::to_string(x) + "\" Y=\"" +
             std::to_string(y) + "\" Z=\"0.5\"/><Sca X=\"" + std::to_string(sx) +
             "\" Y=\"0.02\" Z=\"1\"/></Transform></GameObject>\n");
        GameObject* object = Find(name);
        auto* hud = static_cast<RenderableHUD*>(objects.factory->CreateComponent("RenderableHUD"));
        object->AddComponent("RenderableHUD", hud);
        hud->alpha = 1.0f;
        return hud;
    }
    /// The eight slider objects the option pages use, each bar of width 0.25.
    void SliderPictures()
    {
        for (const char* name : {"MainVol", "MusicVol", "FXVol", "Mouse"})
        {
            Picture(std::string("Menu_Slider_Bar_") + name, 0.0f, 0.0f, 0.25f);
            Picture(std::string("Menu_Slider_Frame_") + name, 0.0f, 0.0f, 0.3f);
        }
    }
    bool MenuSoundPlaying(const std::string& object, const char* sound)
    {
        return Find(object)->Get<AudioCmp>()->GetSound(sound)->IsPlaying();
    }
    /// Frames until no menu sound of the object plays any more, so the next check sees only new sounds.
    void WaitForMenuQuiet(const std::string& object)
    {
        for (int i = 0; i < 200 && (MenuSoundPlaying(object, MenuSounds[0]) ||
                                    MenuSoundPlaying(object, MenuSounds[1]) ||
                                    MenuSoundPlaying(object, MenuSounds[2]));
             ++i)
        {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    RenderableHUD* HUDOf(const std::string& name) { return Find(name)->Get<RenderableHUD>(); }

    /// Moves the cursor to a point given in the normalised screen coordinates of a 1280 by 720 window.
    void MouseAt(float x, float y)
    {
        snapshot.SetCursor(static_cast<int>(std::lround(640.0f + x * 640.0f)),
                           static_cast<int>(std::lround(360.0f - y * 360.0f)));
    }
    void Button(int button, bool down) { snapshot.SetMouseButton(button, down); }
    /// Down for one frame, then up for one.
    void Tap(int key)
    {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
    void Click(int button = 0)
    {
        Button(button, true);
        Frame();
        Button(button, false);
        Frame();
    }

    /// One frame of the update thread; the texts and lines of the frame before are gone, as after a HUD pass.
    void Frame()
    {
        ClearFrameOutput();
        PlayerWorld::Frame();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    /// This frame's texts; emptied before every frame, as the HUD pass does.
    const std::map<std::string, TextItem>& Texts() const { return graphics->frameTexts; }
    bool HasText(const std::string& text) const { return graphics->frameTexts.count(text) != 0; }
    void ClearFrameOutput()
    {
        graphics->frameTexts.clear();
        graphics->linePoints2D.clear();
        graphics->lineColours2D.clear();
    }
};

/// The text ids of a menu list's highlighted entries, in list order.
inline std::vector<int> HighlightedIds(const MenuNavigation& menu, MenuList list)
{
    std::vector<int> ids;
    for (const MenuOption& entry : menu.lists[list])
        if (entry.IsHighlighted())
            ids.push_back(entry.textId);
    return ids;
}
