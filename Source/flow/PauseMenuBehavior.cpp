#include "flow/PauseMenuBehavior.h"

PauseMenuBehavior::PauseMenuBehavior()
{
    // The pause menu must run while the game is paused.
    Pausable = false;
}
