#pragma once

#include "objects/PooledBehavior.h"

class RenderableSpecNormMultiTex;
class Tween;

/// Makes a surface's second texture pulse for ever, between 1 and 0.4 every 2 s.
class MultiTextureLoopBehavior : public PooledBehavior<MultiTextureLoopBehavior>
{
public:
    static constexpr const char* TypeName = "MultiTextureLoopBehavior";
    void Init() override;
    /// Starts the loop on the first frame.
    void Update(float dt) override;
    void StartLoop();

    RenderableSpecNormMultiTex* renderable = nullptr;
    Tween* loopTween = nullptr;
    bool started = false;
};
