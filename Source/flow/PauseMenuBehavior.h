#pragma once

#include "objects/PooledBehavior.h"

/// The PauseMenuBehavior behaviour of the game flow, menus and cinematics: joins the game logic and has its own pool;
/// its game rules come with its subsystem.
class PauseMenuBehavior : public PooledBehavior<PauseMenuBehavior>
{
public:
    static constexpr const char* TypeName = "PauseMenuBehavior";
    PauseMenuBehavior();

    /// While locked, RESTART is unavailable: set and cleared by the closing sequences, which must not be restarted.
    void SetRestartLocked(bool locked) { restartLocked = locked; }
    bool IsRestartLocked() const { return restartLocked; }

private:
    bool restartLocked = false;
};
