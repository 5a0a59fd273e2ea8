#pragma once

#include "core/EventParam.h"
#include "objects/PooledBehavior.h"

#include <atomic>
#include <string>

class EventHandler;
class GameObject;
class RenderableHUD;
class Transform;

/// The loading screen on the object "Loading_Blue": four HUD quads (a picture chosen at random among
/// "Loading01" to "Loading04", the pulsing "Loading_Blue", "Loading_Solid" and the full-screen "Loading_Fade")
/// cover the view until the five loader threads have reported that they are idle; then the screen fades away and
/// "LoadingFinished" is announced. While it is active the renderer draws no world and the resources manager sends
/// the loader reports.
class LoadingBehavior : public PooledBehavior<LoadingBehavior>
{
public:
    static constexpr const char* TypeName = "LoadingBehavior";
    /// How many loader threads report "ThreadFinishLoading0" to "ThreadFinishLoading4" (as threads 1 to 5).
    static constexpr int LoaderThreads = 5;
    /// Per-frame change of the fades (not scaled by the frame time).
    static constexpr float FadeStep = 0.05f;
    static constexpr float PulseStep = 0.02f;
    /// Where the hidden quads go: outside the view.
    static constexpr float HiddenX = 4.0f;
    static constexpr float MarkerX = 0.865f;

    enum LoadingStatus : int
    {
        FadingIn = 0,
        Waiting = 1,
        FadingOut = 2,
        Hiding = 3,
        Hidden = 4
    };

    ~LoadingBehavior() override;
    /// Picks the picture, shows the screen and subscribes to the five loader reports and "ShowLoadingScreen".
    void Init() override;
    /// Drops the six subscriptions and leaves the game logic.
    void Terminate() override;
    /// Announces the end of loading once the fade-in is over, steps the status and pulses the marker.
    void Update(float dt) override;

    void StepStatus();
    void PulseBlue();
    /// The handler of all six events.
    void OnEvent(const std::string& eventName, EventParams& params);
    /// A loader thread (1 to 5) reported; true when this report completed the five. Ignored while the screen is
    /// not active, once loaded, and for a number outside 1 to 5.
    bool OnThreadFinished(int threadNum);
    /// "ShowLoadingScreen": the full screen comes back and waits for five new reports.
    void OnShowLoadingScreen();
    /// Puts the screen straight into its hidden state, as at the end of the fade-out (for levels drawn by tools).
    void Hide();

    /// 1 while the screen covers the view, 0 once hidden; any thread. 1 from construction, so a level's screen
    /// counts as shown as soon as its objects are read.
    int GetLoadingFlag() const { return active.load(); }
    LoadingStatus GetStatus() const { return status; }
    bool IsLoaded() const { return loaded.load(); }
    bool IsPulseRising() const { return pulseRising; }
    /// True for an object the screen is made of: a picture "Loading01" to "Loading04", "Loading_Blue",
    /// "Loading_Solid" or "Loading_Fade".
    static bool IsScreenObject(const std::string& objectName);
    /// The picture shown this time ("Loading01" to "Loading04").
    const std::string& PictureName() const { return pictureName; }

    /// The four quads; a missing one is skipped.
    struct Quad
    {
        GameObject* object = nullptr;
        RenderableHUD* hud = nullptr;
        Transform* transform = nullptr;
    };
    Quad picture, blue, solid, fade;

private:
    void FindQuads();
    void Subscribe();
    void Unsubscribe();
    void SetStatus(LoadingStatus next);
    void ClearReports();
    /// Every object of the level has started (none waits for its Init).
    static bool LevelHasStarted();

    // Written by the reports on the main thread while the update thread reads them (and the reverse for active).
    std::atomic<int> active{1};
    std::atomic<bool> finished[LoaderThreads] = {};
    std::atomic<bool> loaded{false};
    bool pulseRising = true;
    LoadingStatus status = FadingIn;
    std::string pictureName;
    EventHandler* handlers[LoaderThreads + 1] = {};
};
