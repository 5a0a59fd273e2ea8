#pragma once

#include <glm/vec3.hpp>

/// A viewpoint the renderer draws from.
class Camera
{
public:
    glm::vec3 eye{0.0f};
};
