#pragma once

/// The ten options the settings file keeps, plus mute, which it does not; the values are the first-run defaults.
struct UserOptions
{
    int language = 1;
    bool invertMouseX = false;
    bool invertMouseY = false;
    float masterVolume = 0.80f;
    float musicVolume = 0.80f;
    float effectsVolume = 0.80f;
    float mouseSensitivity = 0.70f;
    bool fullScreen = true;
    int width = 1280;
    int height = 720;
    bool mute = false;
};
