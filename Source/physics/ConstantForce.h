#pragma once

#include "physics/Force.h"

#include <glm/vec3.hpp>

/// Adds inverse mass * force * step to the acceleration: no effect on a body of mass 0.
class ConstantForce : public Force
{
public:
    explicit ConstantForce(const glm::vec3& force = glm::vec3(0.0f)) : force(force) {}
    void Apply(float step, PhysicsCmp& body) override;
    std::string GetName() const override { return "ConstantForce"; }
    std::string GetEditorText() const override;
    void SetEditorText(const std::string& text, int& position) override;

    glm::vec3 force{0.0f, 0.0f, 0.0f};
};
