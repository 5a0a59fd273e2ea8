#pragma once

#include "objects/Component.h"

#include <string>

class Camera;
class Mesh;
class ShaderProgram;
class Texture;
class Transform;

/// Placeholder of the base of every drawn component: mesh, shader pair, texture and the draw interface.
class RenderableBase : public Component
{
public:
    /// Draws once with the camera's matrices (depth pass for shadow maps).
    virtual void Draw(Camera*, bool) {}
    /// Looks up the class's uniform locations in its program.
    virtual void GetUniformLocations() {}
    /// Sets the class's uniforms and binds its textures.
    virtual void SetUniforms(Camera*, bool) {}

    /// The GL program made current last; glUseProgram runs only on a change.
    static unsigned currentProgram;

    bool CastShadow = true;
    std::string meshName = "suzanne.obj";
    Mesh* mesh = nullptr;
    std::string vertexShaderName = "basic.vert";
    std::string fragmentShaderName = "basic.frag";
    ShaderProgram* program = nullptr;
    std::string textureName = "test.dds";
    Texture* texture = nullptr;
    Transform* transform = nullptr;
    bool Visible = true;
};
