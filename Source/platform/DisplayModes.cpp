/*
 * Lists the sizes SDL reports for display 0; a failure gives an empty or shortened list.
 */
#include "platform/DisplayModes.h"

#include <SDL2/SDL.h>

std::vector<DisplayModeSize> ListDisplayModes()
{
    std::vector<DisplayModeSize> modes;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return modes;
    // Negative on failure, in which case the loop does not run.
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i)
    {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0)
            break;
        modes.push_back(DisplayModeSize{mode.w, mode.h});
    }
    // SDL counts subsystem initialisations, so video that was already running stays up.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return modes;
}
