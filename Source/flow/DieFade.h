#pragma once

#include "objects/PooledBehavior.h"

#include <atomic>
#include <string>

/// The death fade on the object "DieFade". Its readiness flag is true while no death fade is under way;
/// the main loop reads it before sending "PlayerDied" for the restart key.
class DieFade : public PooledBehavior<DieFade>
{
public:
    static constexpr const char* TypeName = "DieFade";

    /// Joins the game logic and becomes ready.
    void Init() override;

    /// Handler of "PlayerDied" and "PlayerDiedFast": a fade-out starts and readiness ends.
    void OnPlayerDied(const std::string& eventName);
    /// The end of the fade-out: "RestartPlayerPosition" is due, and the fade-in begins.
    void FadeOutFinished();
    /// The end of the fade-in: ready again.
    void FadeInFinished();

    /// True when no death fade is under way; read from the main thread.
    bool IsReady() const { return ready.load(); }

private:
    std::atomic<bool> ready{false};
};
