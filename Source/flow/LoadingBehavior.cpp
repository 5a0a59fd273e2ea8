#include "flow/LoadingBehavior.h"

void LoadingBehavior::Init()
{
    Behavior::Init();
    OnShowLoadingScreen();
}

void LoadingBehavior::OnShowLoadingScreen()
{
    threadsReported = 0;
    loadingScreen = 1;
}

bool LoadingBehavior::OnThreadFinished(int)
{
    // Counted, not indexed: the reports carry thread numbers whose range is not relied on.
    if (++threadsReported != LoaderThreads)
        return false;
    loadingScreen = 0;
    return true;
}

void LoadingBehavior::Hide() { loadingScreen = 0; }
