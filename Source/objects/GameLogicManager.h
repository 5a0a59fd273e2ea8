#pragma once

#include "core/ISystem.h"

#include <string>

/// The game-logic manager: updates the behaviour list each frame.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class GameLogicManager : public ISystem
{
public:
    GameLogicManager();
    ~GameLogicManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "GameLogicManager"; }
};

/// The process-wide GameLogicManager, null outside the Engine's lifetime.
extern GameLogicManager* gGameLogicManager;
