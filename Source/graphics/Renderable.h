#pragma once

#include "graphics/PhongColours.h"
#include "graphics/RenderableBase.h"
#include "objects/PooledComponent.h"

#include <glm/vec3.hpp>

#include <list>
#include <string>

class ShaderVar;

/// The generic renderable: a mesh drawn with a shader pair whose uniforms a ShaderData file declares.
class Renderable : public PooledComponent<Renderable, RenderableBase>, public PhongColours
{
public:
    static constexpr const char* TypeName = "Renderable";

    Renderable() = default;
    ~Renderable() override;

    void Init() override;
    void Terminate() override;
    void Update(float dt) override;
    /// Files: "Mesh", "Texture" (written, never read: the ShaderData's textures draw), "VertShader",
    /// "FragShader", "ShaderData" (loaded when read) and the variable overrides after it. Editor text:
    /// mesh, texture, shaders, the material colours and shininess.
    static void DeclareFields(FieldTable& fields);

    void Draw(Camera* camera, bool depthPass) override;
    void GetUniformLocations() override;
    void SetUniforms(Camera* camera, bool depthPass) override;

    /// Applies an editor text from the position just after its component-kind token. Shader changes
    /// are recorded here and take effect at the next main-thread Update.
    void ApplyEditorText(const std::string& text, std::size_t position);
    /// Reads the ShaderData file into the variable list (no GL call).
    void LoadShaderData();
    /// Replaces a declared variable by the override element the reader stands on.
    void ReadShaderVarOverride(Serializer& reader, const std::string& tag);

    const std::list<ShaderVar*>& GetVariables() const { return variables; }
    const std::string& GetShaderDataName() const { return shaderDataName; }
    void SetShaderDataName(const std::string& name) { shaderDataName = name; }
    /// Sets the mesh name and requests the mesh (as a "Mesh" element does).
    void SetMesh(const std::string& name) { RequestMesh(name); }
    /// Sets the shader pair before Init.
    void SetShaders(const std::string& vertexName, const std::string& fragmentName)
    {
        vertexShaderName = vertexName;
        fragmentShaderName = fragmentName;
    }
    /// Sets the texture name, used for ordering and saving.
    void SetTextureName(const std::string& name) { textureName = name; }


    int mvpLoc = -1, mvLoc = -1, normalMatrixLoc = -1, pLoc = -1, vLoc = -1, mLoc = -1;
    unsigned int depthSubroutine = 0xFFFFFFFFu;
    unsigned int standardSubroutine = 0xFFFFFFFFu;

private:
    void DeleteVariables();
    void BindDefaultTexture();

    std::string shaderDataName;
    std::list<ShaderVar*> variables;
};
