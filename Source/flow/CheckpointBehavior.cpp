/*
 * Turns a checkpoint's placement into a restart place and one of four axis-aligned facings. Init
 * classifies the owner's rotation once and stores the facing, whereas the respawn position is
 * worked out afresh on each call, so it follows an owner or parent that has moved.
 */
#include "flow/CheckpointBehavior.h"

#include "graphics/RenderableSpecNorm.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"


namespace
{
// A quaternion component within 0.1 of the square root of one half.
bool NearHalfRoot(float value)
{
    return value > 0.60710675f && value < 0.8071068f;
}

bool NearMinusHalfRoot(float value)
{
    return value > -0.8071068f && value < -0.60710675f;
}
}

glm::vec3 CheckpointBehavior::FacingOf(float x, float y, float z, float w)
{
    // The zero tests are exact and only the half-root components have a tolerance, so a quarter
    // turn with a slight tilt falls through to -z.
    if (x == 0.0f && y == 0.0f && NearMinusHalfRoot(z) && NearHalfRoot(w))
        return glm::vec3(1.0f, 0.0f, 0.0f);
    if (x == 0.0f && y == 0.0f && NearHalfRoot(z) && NearHalfRoot(w))
        return glm::vec3(-1.0f, 0.0f, 0.0f);
    if (NearHalfRoot(x) && y == 0.0f && z == 0.0f && NearHalfRoot(w))
        return glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::vec3(0.0f, 0.0f, -1.0f);
}

void CheckpointBehavior::Init()
{
    Behavior::Init();
    auto* transform = owner->Get<Transform>();
    // glm's constructor takes w first: this is the identity, which FacingOf maps to -z.
    const glm::quat rotation = transform ? transform->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    facing = FacingOf(rotation.x, rotation.y, rotation.z, rotation.w);
    if (inEditor)
        return;
    if (auto* marker = static_cast<RenderableSpecNorm*>(owner->has("RenderableSpecNorm")))
        marker->Visible = false;
}

glm::vec3 CheckpointBehavior::GetRespawnPosition()
{
    auto* transform = owner ? owner->Get<Transform>() : nullptr;
    respawnPoint = transform ? transform->position : glm::vec3(0.0f);
    if (owner && owner->Parent)
        if (auto* parent = owner->Parent->Get<Transform>())
            respawnPoint += parent->position;
    return respawnPoint;
}
