/*
 * Traces an emitter's laser through the scene and shows it as a chain of pooled beam objects.
 * Setup turns the emitter's rotation into one fixed direction; after that each frame needs
 * HideBeams before TraceFromEmitter, so that the slots are free again. TraceBeam casts one ray per
 * segment and hands a hit to ActOnHit, which draws the segment, flags the object and, when the
 * beam goes on, rewrites the direction, origin and ignored collider for the next ray. The width
 * loop reaches the picture through beamWidth, which AddBeam reads for each segment.
 */
#include "player/LaserBeamTracer.h"

#include "audio/AudioCmp.h"
#include "audio/Sound.h"
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "graphics/RenderableShoot.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "physics/CollisionCmp.h"
#include "physics/CollisionManager.h"
#include "physics/IShape.h"
#include "player/LaserReceiverStaticBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/CrystalBehavior.h"
#include "puzzles/StatueBehavior.h"
#include "tweens/Tween.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace
{
constexpr float Epsilon = 0.000001f;
constexpr float Axis = 0.999999f;
constexpr float Diagonal = 0.499998f;
// Rotations come from files and editors rounded: a component "equal" to a value is one within this much.
constexpr float Tolerance = 0.001f;
constexpr float MissLength = 1500.0f;
constexpr float ReceiverDepth = 3.0f;
constexpr float StatueDepth = 9.0f;
constexpr float FallbackRange = 1000.0f;

bool Inside(float value, float low, float high) { return value > low && value < high; }
bool Near(float value, float target) { return Inside(value, target - Tolerance, target + Tolerance); }
bool NearRotation(float x, float y, float z, float w, float tx, float ty, float tz, float tw)
{
    return Near(x, tx) && Near(y, ty) && Near(z, tz) && Near(w, tw);
}
}

// Compares the quaternion with known rotations, and the order of the tests matters. The sign tests
// for +x and -x ignore magnitudes and would also catch the diagonals: (-0.653, 0.271, 0.271,
// 0.653) gives the -x -z diagonal here, but plain -x under AxesOnly, where the first block is
// skipped.
glm::vec3 LaserBeamTracer::DirectionFor(float x, float y, float z, float w, LaserDirections directions)
{
    if (directions == LaserDirections::AxesAndDiagonals)
    {
        if (Inside(x, -0.654281f, -0.652281f) && Inside(y, 0.269598f, 0.271598f) && Inside(z, 0.269598f, 0.271598f) &&
            Inside(w, 0.652281f, 0.654281f))
            return {-Diagonal, Epsilon, -Diagonal};
        if (Inside(x, 0.652281f, 0.654281f) && Inside(y, 0.269598f, 0.271598f) && Inside(z, 0.269598f, 0.271598f) &&
            Inside(w, -0.654281f, -0.652281f))
            return {Diagonal, Epsilon, -Diagonal};
        if (Inside(x, -0.271598f, -0.269598f) && Inside(y, 0.652281f, 0.654281f) && Inside(z, 0.652281f, 0.654281f) &&
            Inside(w, 0.269598f, 0.271598f))
            return {-Diagonal, Epsilon, Diagonal};
        if (Inside(x, 0.269598f, 0.271598f) && Inside(y, 0.652281f, 0.654281f) && Inside(z, 0.652281f, 0.654281f) &&
            Inside(w, -0.271598f, -0.269598f))
            return {Diagonal, Epsilon, Diagonal};
    }
    if (NearRotation(x, y, z, w, 1, 0, 0, 0))
        return {Epsilon, -Axis, Epsilon};
    if (NearRotation(x, y, z, w, 0, 0, 0, 1))
        return {Epsilon, Axis, Epsilon};
    // The two sign patterns are negatives of each other, and a quaternion and its negation are the
    // same rotation.
    if ((x < 0 && y < 0 && z < 0 && w > 0) || (x > 0 && y > 0 && z > 0 && w < 0))
        return {Axis, Epsilon, Epsilon};
    if ((Inside(x, -0.708107f, -0.706107f) && Near(y, 0) && Near(z, 0) && Inside(w, 0.706107f, 0.708107f)) ||
        NearRotation(x, y, z, w, -0.5f, -0.5f, 0.5f, 0.5f))
        return {Epsilon, Epsilon, -Axis};
    if (x < 0 && y > 0 && z > 0 && w > 0)
        return {-Axis, Epsilon, Epsilon};
    if (Inside(x, 0.706107f, 0.708107f) && Near(y, 0) && Near(z, 0) && Inside(w, 0.706107f, 0.708107f))
        return {Epsilon, Epsilon, Axis};
    return {Epsilon, Epsilon, Epsilon};
}

// The direction is worked out once, so turning the emitter later doesn't turn its beam until Setup
// runs again. The object must not be null. The first child, if there is one, is taken as the head.
void LaserBeamTracer::Setup(GameObject* object, LaserDirections directions)
{
    owner = object;
    transform = owner->Get<Transform>();
    collisionCmp = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
    renderable = owner->Get<RenderableSpecNormMultiTex>();
    camera = GraphicsManager::Get() ? &GraphicsManager::Get()->GetCurrentCamera() : nullptr;
    headTransform = owner->Children.empty() ? nullptr : owner->Children.front()->Get<Transform>();
    beamWidth = 0.75f;
    loopsStarted = false;
    const glm::quat q = transform ? transform->rotation : glm::quat(1, 0, 0, 0);
    direction = DirectionFor(q.x, q.y, q.z, q.w, directions);
}

// Frees the slots but keeps their objects for reuse. If this were skipped before a trace, AddBeam
// would find last frame's slots still taken and the pool would grow frame after frame.
void LaserBeamTracer::HideBeams()
{
    for (LaserBeamSlot& slot : beamPool)
    {
        slot.inUse = false;
        if (auto* beam = static_cast<RenderableShoot*>(slot.beamObject->has("RenderableShoot")))
            beam->active = false;
    }
}

// The emitter's own collider is ignored on the first ray, which starts at the emitter's position
// and could otherwise hit it.
void LaserBeamTracer::TraceFromEmitter()
{
    if (transform)
        TraceBeam(direction, transform->position, 0, collisionCmp);
}

// The range applies to each segment, not to the whole chain. A miss is drawn 1500 times d long,
// whatever the range. Starting from depth 0, the 51st pass is the last, which allows 50
// continuations.
void LaserBeamTracer::TraceBeam(glm::vec3 d, glm::vec3 origin, int depth, CollisionCmp* ignored)
{
    const float range = camera ? camera->farPlane : FallbackRange;
    // Each bounce is one more pass of the loop; the depth bound ends chains that would bounce for ever.
    while (true)
    {
        ++depth;
        float distance = range;
        glm::vec3 point{0.0f};
        glm::vec4 normal{0.0f};
        IShape* shape = CollisionManager::RayCastFiltered(d, origin, distance, point, normal, ignored, true);
        if (!shape)
        {
            AddBeam(origin, origin + MissLength * d);
            return;
        }
        const bool goesOn = ActOnHit(shape->Owner(), point, glm::vec3(normal), d, origin, ignored);
        if (!goesOn || depth > MaxDepth)
            return;
    }
}

// Only the branches that return true change d, origin and ignored. The reflection needs a unit
// normal: d (1, 0, 0) on normal (-0.707, 0, 0.707) has dot -0.707 and becomes (0, 0, 1).
bool LaserBeamTracer::ActOnHit(GameObject* hit, const glm::vec3& point, const glm::vec3& normal, glm::vec3& d,
                               glm::vec3& origin, CollisionCmp*& ignored)
{
    const std::string name = hit ? hit->Name : std::string();
    const glm::vec3 reflected = d - 2.0f * glm::dot(d, normal) * normal;
    if (name == "ColumnC")
    {
        AddBeam(origin, point);
        if (auto* column = hit->Get<ColumnBehavior>())
        {
            // The latch keeps the bounce sound from playing again on each frame the beam stays on
            // the column, while laserHit is set on every hit.
            if (!column->laserLatch)
            {
                if (auto* audio = hit->Get<AudioCmp>())
                    if (Sound* bounce = audio->GetSound("Column_Crystal_Light_Bounce.wav"))
                        bounce->Play();
                column->laserLatch = true;
            }
            column->laserHit = true;
        }
        origin = point;
        d = reflected;
        // The next ray starts on this object's surface, so the object has to be ignored or it
        // could be hit again at once. Replacing the earlier ignored collider lets the beam return
        // to objects it met before.
        ignored = static_cast<CollisionCmp*>(hit->has("CollisionCmp"));
        return true;
    }
    if (name == "Crystal")
    {
        AddBeam(origin, point);
        if (auto* crystal = hit->Get<CrystalBehavior>())
            crystal->hitThisFrame = true;
        origin = point;
        d = reflected;
        ignored = static_cast<CollisionCmp*>(hit->has("CollisionCmp"));
        return true;
    }
    if (name == "LRS")
    {
        // The beam is drawn a little way into the receiver, and that end point, not the surface
        // point, is passed on.
        const glm::vec3 end = point + ReceiverDepth * d;
        AddBeam(origin, end);
        if (auto* receiver = hit->Get<LaserReceiverStaticBehavior>())
            receiver->OnBeamHit(end);
        return false;
    }
    if (name == "Statue")
    {
        const glm::vec3 end = point + StatueDepth * d;
        AddBeam(origin, end);
        if (auto* statue = hit->Get<StatueBehavior>())
            statue->hitThisFrame = true;
        // The beam keeps its direction and the next ray starts at the far end of the drawn
        // segment, so nothing between the hit point and there is tested.
        origin = end;
        ignored = static_cast<CollisionCmp*>(hit->has("CollisionCmp"));
        return true;
    }
    AddBeam(origin, point);
    return false;
}

// Reuses the first free slot and creates an object only when all are taken, so the pool grows to
// the largest number of segments shown at once. Without a factory or component the segment is
// simply not shown.
void LaserBeamTracer::AddBeam(const glm::vec3& start, const glm::vec3& end)
{
    for (LaserBeamSlot& slot : beamPool)
        if (!slot.inUse)
        {
            slot.inUse = true;
            if (auto* beam = static_cast<RenderableShoot*>(slot.beamObject->has("RenderableShoot")))
            {
                beam->active = true;
                beam->SetLaserBeam(start, end, beamWidth);
            }
            return;
        }
    Factory* factory = Factory::Get();
    if (!factory)
        return;
    // The beam object lives and dies with the emitter's scene.
    GameObject* object = factory->NewGameObject(owner->SceneId);
    auto* beam = static_cast<RenderableShoot*>(factory->CreateComponent("RenderableShoot"));
    if (!beam)
        return;
    beam->owner = object;
    object->AddComponent("RenderableShoot", beam);
    object->NeedSpace = false;
    beam->SetShaders("LaserD.vert", "LaserD.frag");
    beam->active = true;
    beam->SetLaserBeam(start, end, beamWidth);
    beamPool.push_back({true, object});
}

void LaserBeamTracer::StartOpacityLoop()
{
    if (!renderable)
        return;
    Tween* tween = CreateTween(owner);
    tween->Name = "LESOpacityLoop";
    tween->TweenType = TweenType::ValueTo;
    tween->Targets["y"] = &renderable->alphaText3;
    tween->Amounts["y"] = 0.5f;
    tween->Duration = 1.0f;
    tween->EaseType = EaseType::QuadInOut;
    tween->LoopType = LoopType::PingPong;
    tween->Start();
}

// Swings beamWidth between its value at the start, 0.75 after Setup, and 1.0. The tween holds the
// member's address, so the tracer must not move while it runs.
void LaserBeamTracer::StartWidthLoop()
{
    Tween* tween = CreateTween(owner);
    tween->Name = "LESLaserWidth";
    tween->TweenType = TweenType::ValueTo;
    tween->Targets["y"] = &beamWidth;
    tween->Amounts["y"] = 1.0f;
    tween->Duration = 3.0f;
    tween->EaseType = EaseType::QuadInOut;
    tween->LoopType = LoopType::PingPong;
    tween->Start();
}

void LaserBeamTracer::SpinHead(float dt)
{
    if (!headTransform)
        return;
    // Multiplying on the right turns the head about its own axis; at dt 0.016 the step is 0.032
    // radians. Normalizing keeps rounding errors from building up over many frames.
    const glm::quat turn(glm::vec3(0.0f, 2.0f * dt, 0.0f));
    headTransform->rotation = glm::normalize(headTransform->rotation * turn);
}

int LaserBeamTracer::SegmentsInUse() const
{
    int count = 0;
    for (const LaserBeamSlot& slot : beamPool)
        count += slot.inUse ? 1 : 0;
    return count;
}
