#pragma once

#include "physics/Force.h"

/// Scales the velocity by coefficient * step: 59 keeps 59/60 of it per step of 1/60 s.
class Drag : public Force
{
public:
    explicit Drag(float coefficient = 0.0f) : coefficient(coefficient) {}
    /// The factor is clamped to [0, 1]: a long frame never speeds the body up.
    void Apply(float step, PhysicsCmp& body) override;
    std::string GetName() const override { return "Drag"; }
    std::string GetEditorText() const override;
    void SetEditorText(const std::string& text, int& position) override;

    float coefficient = 0.0f;
};
