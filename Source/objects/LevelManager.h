#pragma once

#include "core/ISystem.h"

#include <atomic>

/// Placeholder: only the level state and QuitLevel, which the window calls when it is closed.
class LevelManager : public ISystem
{
public:
    LevelManager();
    ~LevelManager() override;
    void Update(float) override {}
    std::string GetName() const override { return "LevelManager"; }

    /// Sets the state to 0, so the game ends after this frame.
    void QuitLevel();

    /// 2 running, 1 restart requested, 0 quit.
    std::atomic<int> state{2};
};

extern LevelManager* gLevelManager;
