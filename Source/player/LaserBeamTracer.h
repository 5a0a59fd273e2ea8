#pragma once

#include <glm/vec3.hpp>

#include <vector>

class Camera;
class CollisionCmp;
class GameObject;
class RenderableSpecNormMultiTex;
class Transform;

/// One pooled beam object of an emitter: carries a segment this frame while inUse.
struct LaserBeamSlot
{
    bool inUse = false;
    GameObject* beamObject = nullptr;
};

/// Which directions an emitter may take from its rotation.
enum class LaserDirections
{
    AxesAndDiagonals,   // the standard emitter: six axes and four horizontal diagonals
    AxesOnly            // the heart finale's emitter
};

/// The tracing, drawing and animation that both emitter kinds share: the beam is traced anew every frame
/// by ray casts, reflected by crystal columns and crystals, passed through statues, caught by receivers
/// and stopped by anything else, and drawn as one pooled beam object per segment.
class LaserBeamTracer
{
public:
    /// A bounce chain never runs for ever: after this many continuations the trace ends.
    static constexpr int MaxDepth = 50;

    /// Finds the owner's parts, the camera and the head, and fixes the direction.
    void Setup(GameObject* owner, LaserDirections directions);
    /// The direction for a rotation (x, y, z, w), or (ε, ε, ε) when no row matches.
    static glm::vec3 DirectionFor(float x, float y, float z, float w, LaserDirections directions);
    /// Hides every segment of the previous frame.
    void HideBeams();
    /// Traces and draws this frame's beam from the emitter.
    void TraceFromEmitter();
    /// Traces from the origin along d, drawing and flagging what the beam meets.
    void TraceBeam(glm::vec3 d, glm::vec3 origin, int depth, CollisionCmp* ignored);
    /// Shows one segment, on a free slot or on a new beam object.
    void AddBeam(const glm::vec3& start, const glm::vec3& end);
    void StartOpacityLoop();
    void StartWidthLoop();
    /// Turns the head about its own y axis at 2 radians a second.
    void SpinHead(float dt);
    /// Segments shown this frame.
    int SegmentsInUse() const;

    GameObject* owner = nullptr;
    Transform* transform = nullptr;
    CollisionCmp* collisionCmp = nullptr;
    RenderableSpecNormMultiTex* renderable = nullptr;
    Camera* camera = nullptr;
    bool loopsStarted = false;
    Transform* headTransform = nullptr;
    glm::vec3 direction{0.0f};
    std::vector<LaserBeamSlot> beamPool;
    float beamWidth = 0.75f;

private:
    /// Acts on the hit object; true with the next origin, direction and ignored component when the beam goes on.
    bool ActOnHit(GameObject* hit, const glm::vec3& point, const glm::vec3& normal, glm::vec3& d,
                  glm::vec3& origin, CollisionCmp*& ignored);
};
