#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "graphics/Camera.h"
#include "graphics/ShadowWalkList.h"
#include "objects/PooledComponent.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

class RenderableBase;
class Transform;
class Octree;

/// A light in the world: a point light, or with Type 2 a spot light with a 1024x1024 shadow map
/// rendered from an orthographic camera along its direction.
class Light : public PooledComponent<Light>
{
public:
    static constexpr const char* TypeName = "Light";

    Light();
    ~Light() override = default;

    /// Registers with the renderer, finds the Transform and, for a spot light, creates the shadow map.
    void Init() override;
    /// Leaves the renderer and deletes the shadow map if there is one.
    void Terminate() override;
    /// Takes the position of the Transform, plus the parent's position (the frame time is ignored).
    void Update(float dt) override;
    /// The eleven fields of the files and the editor text ("LightCmp#"), declared once.
    static void DeclareFields(FieldTable& fields);

    /// Applies an editor text from the position just after its component-kind token (the editor text's keys).
    void ApplyEditorText(const std::string& text, std::size_t position);
    /// Places the shadow camera, collects the casters and nodes it sees and builds the shadow matrix.
    void UpdateShadowCamera();
    /// True once the shadow framebuffer and texture exist (a spot light at its Init).
    bool HasShadowMap() const { return shadowFramebuffer != 0; }
    /// Readies the casters and nodes for an octree walk (Octree::MarkVisible with this light).
    void BeginShadowWalk();

    static constexpr float OrthoHalfSize = 100.0f;
    static constexpr float OrthoNear = 0.01f;

    int Type = 0;
    glm::vec4 Position{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 IntAmb{0.0f};
    glm::vec3 IntDif{0.0f};
    glm::vec3 IntSpec{0.0f};
    glm::vec3 Attenuation{0.0f};
    glm::vec4 Direction{1.0f, 0.0f, 0.0f, 0.0f};
    /// Bias, projection and view of the shadow camera: world to shadow-map coordinates.
    glm::mat4 shadowMatrix{1.0f};
    float Exponent = 0.0f;
    /// Degrees; the shadow camera's field of view is twice this.
    float Cutoff = 0.0f;
    float Radius = 0.0f;
    bool enabled = true;
    Transform* transform = nullptr;
    unsigned int depthTexture = 0;
    float Far = 500.0f;
    unsigned int shadowFramebuffer = 0;
    Camera shadowCamera;
    ShadowWalkList<RenderableBase> shadowCasters;
    ShadowWalkList<Octree> shadowNodes;
    /// Names this light's current walk to the objects it meets, so each object gives its renderables once.
    std::uint32_t walkSerial = 0;
    int shadowWidth = 1024, shadowHeight = 1024;

private:
    void CreateShadowMap();
    void DeleteShadowMap();
    void PlaceShadowCamera();
};

/// True when a is sent to the lighting pass before b: spot lights first, then by type, then the
/// nearer to the current camera's eye.
bool CompareLights(const Light* a, const Light* b);
