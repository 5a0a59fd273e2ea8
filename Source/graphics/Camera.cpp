/*
 * Turns an eye, a target and a direction into view and projection matrices and a culling volume.
 * Update rebuilds the matrices first, because that step also produces the right and up vectors
 * which the frustum and the audio listener then use. Mouse look and the position setters change
 * the stored vectors, not the matrices, so their effect shows at the next Update. The shake moves
 * only the view matrix; the frustum follows the steady direction.
 */
#include "graphics/Camera.h"

#include "core/DebugKeys.h"
#include "audio/AudioManager.h"
#include "core/EditorLink.h"
#include "core/Engine.h"
#include "core/WindowManager.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "core/VectorHelpers.h"
#include "platform/Random.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
glm::vec3 NormalizeOrZero(const glm::vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Too short a vector to divide by gives zero rather than huge or undefined numbers.
    if (length < 0.0001f && length > -0.0001f)
        return glm::vec3(0.0f);
    return v / length;
}

bool Paused()
{
    Engine* engine = Engine::Get();
    return engine && engine->IsPaused();
}
}

Camera::Camera(float farPlane, float fieldOfView, const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up,
               bool editorMode)
    : editorMode(editorMode), farPlane(farPlane), fieldOfView(fieldOfView), eye(eye), target(target), up(up), direction(target - eye)
{
    if (WindowManager* window = WindowManager::Get(); window && window->GetHeight() > 0)
        aspect = float(window->GetWidth()) / float(window->GetHeight());
    if (Engine* engine = Engine::Get())
    {
        mouseSensitivity = engine->mouseSensitivity;
        SetInvertX(engine->invertMouseX);
        SetInvertY(engine->invertMouseY);
    }
    recentreCursor = !editorMode;
    ComputeFrustumSizes();
}

void Camera::Update()
{
    UpdateMatrices();
    InputManager* input = InputManager::Get();
    if (input && input->KeyIsPressed(DebugKeys::PrintCameraPosition))
    {
        std::printf("CamPos: %f, %f, %f\n", eye.x, eye.y, eye.z);
        // Where the view looks, for tools that steer the camera from outside.
        const glm::vec3 look = NormalizeOrZero(direction);
        std::printf("CamDir: %f, %f, %f\n", look.x, look.y, look.z);
    }
    WindowManager* window = WindowManager::Get();
    // True only with a window, so the call below needs no null check of its own.
    recentreCursor = !editorMode && window && window->HasFocus() && !Paused() && !cursorFree;
    // Mouse look reads motion from the centre; a hidden cursor reports it without end and needs no warp.
    if (recentreCursor)
        window->CentreCursor();
    UpdateFrustum();
    if (AudioManager* audio = AudioManager::Get())
        audio->SetListener(eye, direction, up);
    // After the matrices, so the editor's look-at shows from the next frame.
    LookAtEditorSelection();
}

void Camera::LookAtEditorSelection()
{
    Engine* engine = Engine::Get();
    InputManager* input = InputManager::Get();
    if (!engine || !editorMode || !engine->GetEditorLink() || !input || !input->InputEnabled() ||
        !input->KeyIsPressed(DIK_SPACE))
        return;
    GameObject* selected = engine->GetEditorLink()->Selected();
    Transform* transform = selected ? selected->Get<Transform>() : nullptr;
    if (!transform)
        return;
    target = transform->position;
    direction = NormalizeVec3(target - eye);
}

void Camera::UpdateMatrices()
{
    // A direction along world Y leaves both right and up at zero.
    right = NormalizeOrZero(glm::cross(direction, glm::vec3(0.0f, 1.0f, 0.0f)));
    up = NormalizeOrZero(glm::cross(right, direction));
    if (!shaking || Paused())
        view = glm::lookAt(eye, target, up);
    else
    {
        const float side = Random::Next() % 2 == 0 ? -1.0f : 1.0f;
        // The offset is applied at the target, so its angle depends on the distance: 0.1 sideways
        // is about 5.7 degrees at distance 1 and 0.57 at 10. The sideways part is a full amplitude
        // each time.
        const glm::vec3 shaken = target + up * (float(shakeStep) * shakeAmplitude) + right * side * shakeAmplitude;
        view = glm::lookAt(eye, shaken, up);
        AdvanceShake();
    }
    projection = glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

// A step of 0 comes up twice in the cycle, so shakePhase remembers whether the next move is to +1
// or to -1.
void Camera::AdvanceShake()
{
    // The vertical offset cycles 0, -1, 0, +1, 0, -1, ...
    if (shakePhase)
    {
        if (shakeStep == 0)
            shakeStep = 1;
        else
        {
            shakeStep = 0;
            shakePhase = false;
        }
    }
    else if (shakeStep == 0)
        shakeStep = -1;
    else
    {
        shakeStep = 0;
        shakePhase = true;
    }
}

void Camera::ComputeFrustumSizes()
{
    nearHalfWidth = std::tan(glm::radians(fieldOfView * 0.5f)) * nearPlane;
    nearHalfHeight = nearHalfWidth / aspect;
    // Deliberately wider than the image, so nothing visible is culled at the edges.
    farHalfWidth = std::tan(glm::radians(fieldOfView - 0.5f)) * farPlane;
    farHalfHeight = farHalfWidth / aspect;
}

// A normal facing the inner point is flipped, so the corner order does not matter. For a wall at x
// = 2 with the origin inside, the result is (1, 0, 0, -2), and the origin scores -2.
glm::vec4 Camera::SidePlane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& inside) const
{
    glm::vec3 normal = NormalizeOrZero(glm::cross(b - a, c - a));
    if (glm::dot(normal, inside - a) > 0.0f)
        normal = -normal; // oriented out of the volume
    return glm::vec4(normal, -glm::dot(normal, a));
}

void Camera::UpdateFrustum()
{
    ComputeFrustumSizes();
    // The stored direction may be longer than 1 (it keeps the length SetPositionAndTarget gave it); the volume is
    // built on the unit view direction, so the planes stay where near and far say and nothing in view is culled.
    const glm::vec3 forward = NormalizeOrZero(direction);
    const glm::vec3 nc = eye + forward * nearPlane, fc = eye + forward * farPlane;
    const float sizes[2][2] = {{nearHalfWidth, nearHalfHeight}, {farHalfWidth, farHalfHeight}};
    const glm::vec3 centres[2] = {nc, fc};
    for (int p = 0; p < 2; ++p)
    {
        const float w = sizes[p][0], h = sizes[p][1];
        frustumCorners[4 * p + 0] = centres[p] + up * h - right * w;
        frustumCorners[4 * p + 1] = centres[p] + up * h + right * w;
        frustumCorners[4 * p + 2] = centres[p] - up * h - right * w;
        frustumCorners[4 * p + 3] = centres[p] - up * h + right * w;
    }
    const glm::vec3* k = frustumCorners;
    const glm::vec3 inside = (nc + fc) * 0.5f;
    // With the eye at the origin looking down -Z and near at 0.1 this is (0, 0, 1, 0.1): z = -5
    // scores -4.9, inside, and z = 0 scores 0.1, outside.
    frustumPlanes[0] = glm::vec4(-forward, glm::dot(forward, k[0]));
    frustumPlanes[1] = glm::vec4(forward, -glm::dot(forward, k[4]));
    frustumPlanes[2] = SidePlane(k[1], k[3], k[7], inside);
    frustumPlanes[3] = SidePlane(k[0], k[2], k[6], inside);
    frustumPlanes[4] = SidePlane(k[1], k[0], k[5], inside);
    frustumPlanes[5] = SidePlane(k[2], k[3], k[6], inside);
}

// Tests against the planes of the last UpdateFrustum; before the first one they are all zero and
// every point counts as inside.
bool Camera::IsPointInFrustum(const glm::vec3& point) const
{
    for (const glm::vec4& plane : frustumPlanes)
        if (plane.x * point.x + plane.y * point.y + plane.z * point.z + plane.w > 0.0f)
            return false;
    return true;
}

void Camera::MouseLook(float t)
{
    // Runs from 0.03 at sensitivity 0 to 0.18 at 1, so the lowest setting still turns the view.
    const float speed = 0.15f * mouseSensitivity + 0.03f;
    InputManager* input = InputManager::Get();
    const int dx = input ? input->mouseState.x : 0, dy = input ? input->mouseState.y : 0;
    float yaw = -float(dx) * invertX * speed * t;
    float pitch = -float(dy) * invertY * speed * t;

    // About 0.685: a step keeps some 31.5% of the new motion and takes the rest from the previous
    // step, so a raw 0.1 after rest becomes 0.0315. The blend is per call and does not scale with
    // t.
    const float k = 1.0f - std::pow(0.5f, 1.66666f);
    yaw += k * (previousYawStep - yaw);
    pitch += k * (previousPitchStep - pitch);

    // Summed from the steps since SetPositionAndTarget last set it to 0, not measured from the
    // horizon.
    accumulatedPitch += pitch;
    if (accumulatedPitch > PitchLimit)
    {
        // Only the part of the step that fits is applied: 1.56 plus 0.02 passes the limit by
        // 0.013121, so the step shrinks to 0.006879.
        pitch -= accumulatedPitch - PitchLimit;
        accumulatedPitch = PitchLimit;
    }
    else if (accumulatedPitch < -PitchLimit)
    {
        pitch -= accumulatedPitch + PitchLimit;
        accumulatedPitch = -PitchLimit;
    }
    // Saved after the limit, so smoothing does not carry on a push that was cut off.
    previousYawStep = yaw;
    previousPitchStep = pitch;

    // Pitch goes first because its axis comes from up, which would no longer match the direction
    // after the yaw. Yaw about world Y adds no roll.
    Rotate(pitch, NormalizeOrZero(glm::cross(direction, up)));
    Rotate(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
    target = eye + direction;
}

// Turns the direction as q * v * conjugate(q). The axis must have unit length, or the result is
// scaled as well.
void Camera::Rotate(float angle, const glm::vec3& axis)
{
    const glm::quat q(std::cos(angle * 0.5f), axis * std::sin(angle * 0.5f));
    const glm::quat turned = q * glm::quat(0.0f, direction) * glm::conjugate(q);
    direction = glm::vec3(turned.x, turned.y, turned.z);
}

void Camera::SetPositionAndTarget(const glm::vec3& newEye, const glm::vec3& newTarget)
{
    eye = newEye;
    target = newTarget;
    up = glm::vec3(0.0f, 1.0f, 0.0f);
    direction = target - eye;
    accumulatedPitch = 0.0f;
}

// Leaves up and the pitch count alone. A target at the eye gives a zero direction.
void Camera::SetTarget(const glm::vec3& newTarget)
{
    target = newTarget;
    direction = NormalizeOrZero(target - eye);
}

void Camera::SetSensitivity(float sensitivity)
{
    mouseSensitivity = std::clamp(sensitivity, 0.0f, 1.0f);
}

void Camera::DebugDrawFrustum() const
{
    GraphicsManager* graphics = GraphicsManager::Get();
    if (!graphics)
        return;
    // Takes each pair of corners once: the 12 edges plus the diagonals.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b)
            graphics->DrawLine(frustumCorners[a], frustumCorners[b], glm::vec3(1.0f));
}
