#pragma once

#include "physics/Force.h"

/// Adds its value to the vertical acceleration, whatever the mass.
class Gravity : public Force
{
public:
    explicit Gravity(float value = 0.0f) : value(value) {}
    void Apply(float step, PhysicsCmp& body) override;
    std::string GetName() const override { return "Gravity"; }
    std::string GetEditorText() const override;
    void SetEditorText(const std::string& text, int& position) override;

    float value = 0.0f;
};
