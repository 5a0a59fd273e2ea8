#pragma once

#include "physics/IShape.h"

/// A sphere centred on the shape's translation; no scale changes its radius.
struct SphereShape : public IShape
{
    int GetType() const override { return 2; }
    void DebugDraw(bool) override {}
    std::string GetEditorText() const override { return std::string(); }
    /// The centre in world space.
    glm::vec3 Centre() const { return glm::vec3(rotationTranslationMatrix[3]); }

    /// World units; a file without "Radius" gets a unit sphere.
    float radius = 1.0f;
};
