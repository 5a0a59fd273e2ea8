#pragma once

#include "graphics/RenderableBase.h"
#include "objects/PooledComponent.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class Camera;

/// A textured quad in the world ("Quad.obj", whatever the file says) that turns about the vertical
/// to face the camera every frame.
class RenderableBillboard : public PooledComponent<RenderableBillboard, RenderableBase>
{
public:
    static constexpr const char* TypeName = "RenderableBillboard";

    /// Joins the render list, takes the program, requests "Quad.obj", finds the Transform and keeps the
    /// current camera with its up vector.
    void Init() override;
    void Terminate() override { CommonTerminate(); }
    /// Swaps reloaded assets in, then recomputes the facing rotation.
    void Update(float dt) override;
    /// Files: "VertShader", "FragShader" and "Texture" (requested); other elements are ignored. No editor text.
    static void DeclareFields(FieldTable& fields);

    /// The shared draw; an object without a Transform is not drawn.
    void Draw(Camera* camera, bool depthPass) override { SharedDraw(camera, depthPass); }
    void GetUniformLocations() override;
    /// Uploads "MVP" with the facing rotation, "MV" for the G-buffer position, and the texture on unit 0.
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// The rotation that turns a quad at that position towards the eye about the vertical: rows right, up
    /// and the horizontal direction to the eye; identity when the eye lies level with it in any axis.
    static glm::mat4 FacingRotation(const glm::vec3& eye, const glm::vec3& position, const glm::vec3& cameraUp);
    /// Sets the shader pair (before Init).
    void SetShaders(const std::string& vertexName, const std::string& fragmentName)
    {
        vertexShaderName = vertexName;
        fragmentShaderName = fragmentName;
    }
    /// Sets the texture name and requests the texture, as a "Texture" element does.
    void SetTexture(const std::string& name) { RequestTexture(name); }

    int textureDataLoc = -1;
    int mvpLoc = -1;
    int mvLoc = -1;
    Camera* camera = nullptr;
    glm::mat4 facingRotation{1.0f};
    glm::vec3 cameraUp{0.0f};
};
