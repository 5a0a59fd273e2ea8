#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <atomic>
#include <string>

class EventHandler;
class GameObject;
class RenderableHUD;
class Tween;

/// The death fade on the object "DieFade", a full-screen black HUD picture whose alpha is the fade: a death
/// fades it in (at once for a crushed player), tells the player to restart behind the black screen, waits half a
/// second and fades it out again. Its readiness flag is true while no death fade is under way; the main loop
/// reads it before sending "PlayerDied" for the restart key.
class DieFade : public PooledBehavior<DieFade>
{
public:
    static constexpr const char* TypeName = "DieFade";

    static constexpr float FadeSeconds = 1.0f;
    static constexpr float FastFadeSeconds = 0.001f;
    static constexpr float BlackSeconds = 0.5f;

    /// Drops both subscriptions.
    ~DieFade() override;
    /// Joins the game logic, subscribes to "PlayerDied" and "PlayerDiedFast", clears the screen and becomes ready.
    void Init() override;
    /// Drops both subscriptions and leaves the game logic.
    void Terminate() override;
    /// Counts the black pause down and starts the fade back in when it is over.
    void Update(float dt) override;
    /// Writes the empty element.
    void Serialize(Deserializer& writer) override;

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

    bool waiting = false;
    float timer = 0.0f;
    RenderableHUD* hud = nullptr;
    /// The fade tween under way, or null; cleared by its completion.
    Tween* runningFade = nullptr;

private:
    void Subscribe();
    void Unsubscribe();
    /// The alpha the fades drive: the picture's, or a stand-in when the object has no picture.
    float* Alpha();
    void StartFade(const char* name, float alpha, float seconds, void (*done)(GameObject*));
    void StopRunningFade();

    std::atomic<bool> ready{false};
    EventHandler* diedHandler = nullptr;
    EventHandler* diedFastHandler = nullptr;
    float unseenAlpha = 0.0f;
};
