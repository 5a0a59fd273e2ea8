#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// One text queued for this frame's HUD pass: where (screen coordinates -1..1) and in which colour.
struct TextItem
{
    glm::vec3 position{0.0f};
    glm::vec4 colour{0.0f};
};
