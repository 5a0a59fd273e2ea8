#pragma once

#include "graphics/Renderable.h"

/// A screen-space renderable drawn in the HUD pass.
class RenderableHUD : public Renderable
{
public:
    void Init() override { CommonInit(true); }
    void Destroy() override;
    Component* NewInstance() override { return new RenderableHUD(); }
    const char* GetTypeName() const override { return "RenderableHUD"; }
};
