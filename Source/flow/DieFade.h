#pragma once

#include "core/EventParam.h"
#include "flow/ScreenFade.h"

#include <atomic>
#include <string>

class GameObject;
class Tween;

/// The death fade on the object "DieFade", a full-screen black HUD picture whose alpha is the fade: a death
/// fades it in (at once for a crushed player), tells the player to restart behind the black screen, waits half a
/// second and fades it out again. Its readiness flag is true while no death fade is under way; the main loop
/// reads it before sending "PlayerDied" for the restart key.
class DieFade : public ScreenFade<DieFade>
{
public:
    static constexpr const char* TypeName = "DieFade";

    static constexpr float FadeSeconds = 1.0f;
    static constexpr float FastFadeSeconds = 0.001f;
    static constexpr float BlackSeconds = 0.5f;

    /// Joins the game logic, subscribes to "PlayerDied" and "PlayerDiedFast", clears the screen and becomes ready.
    void Init() override;
    /// Stops the fade under way, drops both subscriptions and leaves the game logic.
    void Terminate() override;

    /// Handler of "PlayerDied" (a one-second fade) and "PlayerDiedFast" (a cut to black).
    void OnEvent(const std::string& eventName, EventParams& params);
    /// The same, by event name.
    void OnPlayerDied(const std::string& eventName);
    /// Starts fading to black; a fade already running is replaced, so only the newest one finishes.
    void FadeOut(bool fast);
    /// Starts fading back in.
    void FadeIn();
    /// The end of the fade-out: "RestartPlayerPosition" is sent and the black pause begins.
    void FadeOutFinished();
    /// The end of the fade-in: ready again.
    void FadeInFinished();

    /// True when no death fade is under way; read from the main thread.
    bool IsReady() const { return ready.load(); }

    /// The fade tween under way, or null; cleared by its completion.
    Tween* runningFade = nullptr;

private:
    void StartFade(const char* name, float alpha, float seconds, void (*done)(GameObject*));
    void StopRunningFade();

    std::atomic<bool> ready{false};
};
