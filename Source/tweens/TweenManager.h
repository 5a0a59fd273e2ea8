#pragma once

#include "core/ISystem.h"

#include <string>
#include <vector>

class Component;

/// Runs the tween components in list order each frame (skipped while paused).
class TweenManager : public ISystem
{
public:
    /// The one instance, or null.
    static TweenManager* Get();
    TweenManager();
    ~TweenManager() override;

    void Init() override { tweens.clear(); }
    void Update(float dt) override;
    void Shutdown() override { tweens.clear(); }
    std::string GetName() const override { return "TweenManager"; }

    std::vector<Component*> tweens;
};

