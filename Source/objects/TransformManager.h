#pragma once

#include "core/ISystem.h"

#include <string>

/// The transform system: updates every transform each frame.
/// Stand-in until its owner's version lands: it only exists so the frame loop can run.
class TransformManager : public ISystem
{
public:
    TransformManager();
    ~TransformManager() override;

    void Init() override {}
    void Update(float) override {}
    void Shutdown() override {}
    std::string GetName() const override { return "TransformManager"; }
};

/// The process-wide TransformManager, null outside the Engine's lifetime.
extern TransformManager* gTransformManager;
