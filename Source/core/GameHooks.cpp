/*
 * Hands every caller the same hook table.
 */
#include "core/GameHooks.h"

GameHooks& GameHooks::Get()
{
    // Built once, on first call, even when threads race; later writes are unguarded.
    static GameHooks hooks;
    return hooks;
}
