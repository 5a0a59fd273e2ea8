#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

/// A viewpoint the renderer draws from.
class Camera
{
public:
    glm::vec3 eye{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
};
