#pragma once

#include "objects/PooledBehavior.h"

#include <atomic>

/// The loading screen on the object "Loading_Blue". Its flag is 1 while the level's assets load
/// (the world is not drawn) and 0 once the five loader threads have reported.
class LoadingBehavior : public PooledBehavior<LoadingBehavior>
{
public:
    static constexpr const char* TypeName = "LoadingBehavior";
    /// How many loader threads report "ThreadFinishLoading0" to "ThreadFinishLoading4".
    static constexpr int LoaderThreads = 5;

    /// Joins the game logic and shows the screen (flag 1).
    void Init() override;

    /// Handler of "ShowLoadingScreen": the screen is shown again and the count starts over.
    void OnShowLoadingScreen();
    /// Handler of the five "ThreadFinishLoading%d" events; true when this report completed the five
    /// and "LoadingFinished" is to be sent.
    bool OnThreadFinished(int threadNum);
    /// Hides the screen (flag 0).
    void Hide();

    /// The loading-screen flag: 1 while loading, 0 otherwise; read from the main thread.
    int GetLoadingFlag() const { return loadingScreen.load(); }

private:
    std::atomic<int> loadingScreen{0};
    std::atomic<int> threadsReported{0};
};
