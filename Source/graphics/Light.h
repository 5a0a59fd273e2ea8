#pragma once

#include "objects/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <set>

class Camera;
class RenderableBase;
class Octree;

/// A point light, or a spot light (Type 2) with a shadow map. Holds what the lighting pass reads.
class Light : public Component
{
public:
    void Init() override;
    void Terminate() override;
    /// Back to the pool it was made from.
    void Destroy() override;
    void Update(float) override {}
    /// Reads "Type", "Position", "Direction", "IntDif", "IntSpec", "Attenuation", "Radius", "Exponent", "Cutoff".
    void Deserialize(Serializer& reader) override;
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new Light(); }
    const char* GetTypeName() const override { return "Light"; }
    /// The shadow camera, the shadow matrix and the casters.
    void UpdateShadowCamera() {}

    int Type = 0;
    glm::vec4 Position{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 IntDif{1.0f};
    glm::vec3 IntSpec{1.0f};
    glm::vec3 Attenuation{1.0f, 0.0f, 0.0f};
    glm::vec4 Direction{0.0f, -1.0f, 0.0f, 0.0f};
    float Exponent = 1.0f;
    float Cutoff = 45.0f;
    float Radius = 100.0f;
    bool enabled = true;
    glm::mat4 shadowMatrix{1.0f};
    unsigned int shadowFramebuffer = 0;
    unsigned int depthTexture = 0;
    int shadowWidth = 1024, shadowHeight = 1024;
    Camera* shadowCamera = nullptr;
    /// Filled by the octree's light walk: the leaves the shadow camera sees and the renderables in them.
    std::set<Octree*> shadowNodes;
    std::set<RenderableBase*> shadowCasters;
};

/// Spot lights first, then by ascending type.
bool CompareLights(const Light* a, const Light* b);
