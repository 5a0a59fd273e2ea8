#include "graphics/ShadowCasterVolume.h"

#include "graphics/Light.h"
#include "graphics/Mesh.h"
#include "graphics/RenderableBase.h"
#include "objects/Transform.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

void ShadowCasterVolume::Place(const Light& light)
{
    view = light.shadowCamera.view;
    // Lit surfaces lie within the cone and, with a radius, within that distance of the light: across the
    // light's direction no farther out than radius * sin(cutoff), and along it no deeper than the radius.
    const float cone = light.Cutoff >= 90.0f ? 1.0f : std::sin(glm::radians(std::max(light.Cutoff, 0.0f)));
    lateral = Light::OrthoHalfSize;
    farDepth = light.Far;
    if (light.Radius > 0.0f)
    {
        lateral = std::min(lateral, light.Radius * cone);
        farDepth = std::min(farDepth, light.Radius);
    }
    lateral += Slack;
    farDepth += Slack;
    nearDepth = Light::OrthoNear - Slack;
}

bool ShadowCasterVolume::CanShade(const RenderableBase& caster)
{
    const Mesh* mesh = caster.GetMesh();
    const Transform* transform = caster.GetTransform();
    if (!mesh || !transform)
        return true;
    const glm::mat4& world = transform->worldMatrix;
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    const float r = MeshRadius(*mesh) * scale;
    // Shadow-camera coordinates: x right, y up, -z along the light.
    const glm::vec4 c = view * world[3];
    const float depth = -c.z;
    return std::abs(c.x) <= lateral + r && std::abs(c.y) <= lateral + r && depth >= nearDepth - r &&
           depth <= farDepth + r;
}

float ShadowCasterVolume::MeshRadius(const Mesh& mesh)
{
    auto found = radii.find(&mesh);
    if (found != radii.end())
        return found->second;
    float r = 0.0f;
    for (const glm::vec3& p : mesh.GetPositions())
        r = std::max(r, glm::length(p));
    radii.emplace(&mesh, r);
    return r;
}
