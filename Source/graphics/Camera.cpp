#include "graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

Camera::Camera(float far, float fov, const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up)
    : farPlane(far), fieldOfView(fov), eye(eye), target(target), up(up), direction(target - eye)
{
}

void Camera::Update()
{
    UpdateMatrices();
    UpdateFrustum();
}

void Camera::UpdateMatrices()
{
    view = glm::lookAt(eye, eye + direction, up);
    projection = glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

void Camera::UpdateFrustum()
{
    glm::mat4 m = glm::transpose(projection * view);
    // Rows of the clip matrix: inside is row3 +- row_i >= 0; planes point outwards.
    planes[0] = -(m[3] + m[2]);
    planes[1] = -(m[3] - m[2]);
    planes[2] = -(m[3] - m[0]);
    planes[3] = -(m[3] + m[0]);
    planes[4] = -(m[3] - m[1]);
    planes[5] = -(m[3] + m[1]);
}

bool Camera::IsPointInFrustum(const glm::vec3& p) const
{
    for (const glm::vec4& q : planes)
        if (q.x * p.x + q.y * p.y + q.z * p.z + q.w > 0.0f)
            return false;
    return true;
}

void Camera::SetPositionAndTarget(const glm::vec3& e, const glm::vec3& t)
{
    eye = e;
    target = t;
    up = glm::vec3(0.0f, 1.0f, 0.0f);
    direction = t - e;
}
