#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

/// A viewpoint: eye, target and up, a perspective projection, the frustum as planes and corners,
/// mouse look with smoothing and a pitch limit, and a camera shake. Held by value.
class Camera
{
public:
    /// The pitch the view never passes, just under a quarter turn.
    static constexpr float PitchLimit = 1.566879f;

    /// An editor camera never recentres the cursor and turns to the editor's selection.
    Camera(float farPlane, float fieldOfView, const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up,
           bool editorMode = false);

    /// Once per frame on the main thread: matrices, the F10 trace, the frustum and the audio listener.
    virtual void Update();
    /// Right, up, view (with the shake) and projection.
    void UpdateMatrices();
    /// In editor mode, while Space is held, turns the camera to the selected object's position.
    void LookAtEditorSelection();
    /// Frustum sizes, corners and planes.
    void UpdateFrustum();
    /// True when the point lies on the inner side of all six planes (on a plane counts as inside).
    bool IsPointInFrustum(const glm::vec3& point) const;
    /// Turns the view by this frame's mouse movement; t is the frame time.
    void MouseLook(float t);
    /// Rotates the direction about an axis through the eye, keeping its length.
    void Rotate(float angle, const glm::vec3& axis);
    /// Places eye and target; up (0, 1, 0); the direction is not normalised; the pitch count restarts.
    void SetPositionAndTarget(const glm::vec3& newEye, const glm::vec3& newTarget);
    /// Looks at a point; the direction becomes unit length.
    void SetTarget(const glm::vec3& newTarget);
    void SetInvertX(bool invert) { invertX = invert ? -1.0f : 1.0f; }
    void SetInvertY(bool invert) { invertY = invert ? -1.0f : 1.0f; }
    /// Clamped to 0..1.
    void SetSensitivity(float sensitivity);
    /// Queues the 28 white lines between the eight frustum corners.
    void DebugDrawFrustum() const;

    bool shaking = false;
    float shakeAmplitude = 0.0f;
    int shakeStep = 0;
    bool shakePhase = false;
    bool editorMode = false;
    bool recentreCursor = true;
    bool cursorFree = false;
    float mouseSensitivity = 0.5f;
    float accumulatedPitch = 0.0f;
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    float fieldOfView = 60.0f;
    float aspect = 16.0f / 9.0f;
    float nearHalfWidth = 0.0f, nearHalfHeight = 0.0f, farHalfWidth = 0.0f, farHalfHeight = 0.0f;
    glm::vec3 eye{0.0f};
    glm::vec3 target{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    float previousYawStep = 0.0f;
    float previousPitchStep = 0.0f;
    float invertX = 1.0f;
    float invertY = 1.0f;
    /// Near, far, right, left, top, bottom; a point p is inside when dot(xyz, p) + w <= 0.
    glm::vec4 frustumPlanes[6]{};
    /// Near top-left, top-right, bottom-left, bottom-right, then the same on the far plane.
    glm::vec3 frustumCorners[8]{};

private:
    void ComputeFrustumSizes();
    void AdvanceShake();
    glm::vec4 SidePlane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& inside) const;
};
