#pragma once

#include <glm/mat4x4.hpp>

#include <unordered_map>

class Light;
class Mesh;
class RenderableBase;

/// The part of a spot light's depth map the lighting pass can read: the map is looked up only for surfaces
/// inside the cone and, with a radius, nearer than it, and its orthographic box runs along the light's
/// direction, so only casters whose bounding sphere reaches the box across that lit region can darken a
/// surface. The octree's leaves are far wider than a cone; this trims their casters to the ones that count.
class ShadowCasterVolume
{
public:
    /// Forgets the mesh sizes of the last frame (meshes may be freed between frames).
    void BeginFrame() { radii.clear(); }
    /// Places the volume of the light's shadow camera (after Light::UpdateShadowCamera).
    void Place(const Light& light);
    /// True when the caster may darken a surface the light reaches (also when its size is unknown).
    bool CanShade(const RenderableBase& caster);

    /// Room left around the volume for a light that moves between its shadow and its lighting pass.
    static constexpr float Slack = 2.0f;

private:
    float MeshRadius(const Mesh& mesh);

    glm::mat4 view{1.0f};
    float lateral = 0.0f;
    float nearDepth = 0.0f;
    float farDepth = 0.0f;
    std::unordered_map<const Mesh*, float> radii;
};
