// The settings file road of the Engine: the option fields go through the settings file's own reader and writer.
#include "core/Engine.h"

#include "core/ConfigFile.h"
#include "core/UserOptions.h"

namespace
{
UserOptions OptionsOf(const Engine& engine)
{
    UserOptions options;
    options.language = engine.language;
    options.invertMouseX = engine.invertMouseX;
    options.invertMouseY = engine.invertMouseY;
    options.masterVolume = engine.masterVolume;
    options.musicVolume = engine.musicVolume;
    options.effectsVolume = engine.effectsVolume;
    options.mouseSensitivity = engine.mouseSensitivity;
    options.fullScreen = engine.fullScreen;
    options.width = engine.width;
    options.height = engine.height;
    options.mute = engine.mute;
    return options;
}
}

void Engine::LoadConfig()
{
    if (editorMode)
        return;
    UserOptions options = OptionsOf(*this);
    ConfigFile::Load(options, editorMode);
    language = options.language;
    invertMouseX = options.invertMouseX;
    invertMouseY = options.invertMouseY;
    masterVolume = options.masterVolume;
    musicVolume = options.musicVolume;
    effectsVolume = options.effectsVolume;
    mouseSensitivity = options.mouseSensitivity;
    fullScreen = options.fullScreen;
    width = options.width;
    height = options.height;
    mute = options.mute;
}

void Engine::WriteDefaultConfig()
{
    ConfigFile::WriteDefault();
}

void Engine::SaveConfig()
{
    ConfigFile::Save(OptionsOf(*this), editorMode);
}
