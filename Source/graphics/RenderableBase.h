#pragma once

#include "objects/Component.h"

#include <string>

class Camera;
class Mesh;
class ShaderProgram;
class Texture;
class Transform;

/// Base of everything the renderer draws: mesh, shader pair, texture, cast-shadow and visible flags,
/// and the common pattern of initialisation, hot swap, termination and drawing.
class RenderableBase : public Component
{
public:
    /// Draws once with the camera's matrices; depthPass selects the shadow variant.
    virtual void Draw(Camera* camera, bool depthPass) { SharedDraw(camera, depthPass); }
    /// Looks the class's uniform locations up in its program (none by default).
    virtual void GetUniformLocations() {}
    /// Sets the class's uniforms and binds its textures (none by default).
    virtual void SetUniforms(Camera*, bool) {}

    const std::string& GetMeshName() const { return meshName; }
    const std::string& GetVertexShaderName() const { return vertexShaderName; }
    const std::string& GetFragmentShaderName() const { return fragmentShaderName; }
    const std::string& GetTextureName() const { return textureName; }
    Mesh* GetMesh() const { return mesh; }
    ShaderProgram* GetProgram() const { return program; }
    Transform* GetTransform() const { return transform; }

    bool CastShadow = true;
    bool Visible = true;

protected:
    /// Joins the render (or HUD) list, takes the program, finds the Transform, looks up locations.
    void CommonInit(bool hud);
    /// Swaps the held default or replaced mesh and texture for their own once uploaded.
    void CommonUpdate();
    /// Gives back program, mesh and texture, and leaves the render lists.
    void CommonTerminate();
    /// Binds the mesh, makes the program current, sets uniforms and draws the indices.
    void SharedDraw(Camera* camera, bool depthPass);
    /// Requests the mesh of that name (the default answers until it is uploaded).
    void RequestMesh(const std::string& name);
    /// Requests the texture of that name.
    void RequestTexture(const std::string& name);
    /// Takes the program of the current shader names and re-reads the locations.
    void TakeProgram();
    /// Applies shader names the editor link recorded, on the main thread.
    void ApplyPendingShaders();

    std::string meshName = "suzanne.obj";
    Mesh* mesh = nullptr;
    std::string vertexShaderName = "basic.vert";
    std::string fragmentShaderName = "basic.frag";
    ShaderProgram* program = nullptr;
    std::string textureName = "test.dds";
    Texture* texture = nullptr;
    Transform* transform = nullptr;

    // Shader names the editor link asked for, applied by the next main-thread Update.
    std::string pendingVertexShader;
    std::string pendingFragmentShader;
    bool programDirty = false;
};

/// True when a is drawn before b: ordinary renderables by shader and texture, then lasers, shots,
/// particles and HUD elements by their vertex shader names.
bool CompareRenderables(const RenderableBase* a, const RenderableBase* b);
/// The draw-order rank of a vertex shader name (0 for an ordinary renderable, 8 for "HUD.vert").
int RenderRank(const std::string& vertexShaderName);
