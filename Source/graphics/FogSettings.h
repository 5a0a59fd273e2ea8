#pragma once

#include <glm/vec3.hpp>

/// The fog and sun block of the renderer, written directly by gameplay and read by the lighting pass.
struct FogSettings
{
    glm::vec3 fogColor{0.42f, 0.63f, 0.75f};
    glm::vec3 sunColor{0.6f, 0.9f, 1.0f};
    /// World-space direction of the sun light; sent normalised in view space.
    glm::vec3 sunDirection{-1.0f, -0.5f, 0.0f};
    float minFogDistance = 10.0f;
    float maxFogDistance = 600.0f;
};
