#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// The viewpoint the renderer draws from.
class Camera
{
public:
    Camera(float far, float fov, const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up);
    /// Per-frame update on the main thread.
    void Update();
    /// Right, up, view and projection.
    void UpdateMatrices();
    /// The six frustum planes (near, far, right, left, top, bottom), pointing outwards.
    void UpdateFrustum();
    /// True when the point is on the inner side of all six planes.
    bool IsPointInFrustum(const glm::vec3& p) const;
    /// Eye, target, up (0, 1, 0).
    void SetPositionAndTarget(const glm::vec3& eye, const glm::vec3& target);

    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 16.0f / 9.0f;
    glm::vec3 eye{0.0f};
    glm::vec3 target{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 planes[6] = {};
};
