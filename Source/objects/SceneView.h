#pragma once

#include <glm/vec3.hpp>

#include <functional>

/// What the scenes ask of the renderer, which answers while it exists: the eye of its current camera, around
/// which the scenes stream, and a debug line, with which the scene boxes are outlined. Empty: no renderer.
struct SceneView
{
    /// The one table.
    static SceneView& Get();

    std::function<glm::vec3()> eye;
    std::function<void(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour)> line;
};
