#pragma once

#include "core/ISystem.h"

#include <string>

/// The scene system: requests and releases scene files as the camera moves.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class SceneManager : public ISystem
{
public:
    SceneManager();
    ~SceneManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "SceneManager"; }
};

/// The process-wide SceneManager, null outside the Engine's lifetime.
extern SceneManager* gSceneManager;
