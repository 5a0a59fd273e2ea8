#pragma once

#include "objects/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

class Camera;
class RenderableBase;
struct OctreeNode;

/// A point light, or a spot light (Type 2) with a shadow map. Holds what the lighting pass reads.
class Light : public Component
{
public:
    void Init() override;
    void Terminate() override;
    void Destroy() override { delete this; }
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new Light(); }
    const char* GetTypeName() override { return "Light"; }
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
    std::vector<OctreeNode*> nodes;
    std::vector<RenderableBase*> casters;
};

/// Spot lights first, then by ascending type.
bool CompareLights(const Light* a, const Light* b);
