#pragma once

#include "objects/PooledBehavior.h"

/// The in-game pause menu on the object "Pause_Fader", whose full-screen HUD picture darkens the screen while the
/// menu is open. It keeps running while the game is paused.
class PauseMenuBehavior : public PooledBehavior<PauseMenuBehavior>
{
public:
    static constexpr const char* TypeName = "PauseMenuBehavior";
    static constexpr const char* ObjectName = "Pause_Fader";
    PauseMenuBehavior();

    void Init() override;

    /// The pause menu of the level (on "Pause_Fader"), or null when the level has none.
    static PauseMenuBehavior* Find();
    /// While locked, RESTART is unavailable: set and cleared by the closing sequences, which must not be restarted.
    void SetRestartLocked(bool locked) { restartLocked = locked; }
    bool IsRestartLocked() const { return restartLocked; }

private:
    bool restartLocked = false;
};
