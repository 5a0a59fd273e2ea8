#pragma once

#include "graphics/Renderable.h"

/// A screen-space renderable drawn in the HUD pass.
class RenderableHUD : public Renderable
{
public:
    void Init() override { CommonInit(true); }
    Component* NewInstance() override { return new RenderableHUD(); }
    const char* GetTypeName() override { return "RenderableHUD"; }
};
