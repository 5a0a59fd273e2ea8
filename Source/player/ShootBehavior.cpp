#include "player/ShootBehavior.h"

#include "core/VectorHelpers.h"
#include "graphics/Light.h"
#include "graphics/RenderableShoot.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <glm/geometric.hpp>

void ShootBehavior::Init()
{
    Behavior::Init();
    transform = owner->Get<Transform>();
    light = owner->Get<Light>();
    renderable = dynamic_cast<RenderableShoot*>(owner->has("RenderableShoot"));
}

void ShootBehavior::Update(float)
{
    if (!transform)
        return;
    const glm::vec3 along = NormalizeVec3(end - start);
    transform->position += speed * along;
    // Past the end the light goes out; a darkened light left on would still be lit and sorted every frame.
    if (light && glm::dot(along, transform->position - end) > 0.0f)
    {
        light->IntDif = glm::vec3(0.0f);
        light->enabled = false;
    }
}
