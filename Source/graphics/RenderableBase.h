#pragma once

#include "objects/Component.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <initializer_list>
#include <string>

class Camera;
class EditorTextReader;
class Mesh;
class Serializer;
class ShaderProgram;
class Texture;
class TextureSlot;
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

    /// Sets the texture name and requests it (as the "Texture" element does).
    void SetTexture(const std::string& name) { RequestTexture(name); }
    /// Draws with this texture object (generated textures, tests); no reference is taken.
    void UseTexture(Texture* t) { texture = t; }
    void SetMesh(const std::string& name) { RequestMesh(name); }
    void SetShaders(const std::string& vertexName, const std::string& fragmentName)
    {
        vertexShaderName = vertexName;
        fragmentShaderName = fragmentName;
    }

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

    /// CommonTerminate, then gives back the further texture slots.
    void TerminateWith(std::initializer_list<TextureSlot*> slots);
    /// CommonUpdate, then swaps in the further texture slots' uploaded textures.
    void UpdateWith(std::initializer_list<TextureSlot*> slots);
    /// Reads the "Mesh", "Texture", "VertShader" and "FragShader" elements; false for any other tag.
    bool ReadCommonField(Serializer& reader, const std::string& tag);
    /// Applies the editor keys "mesh", textureKey, "vshader" and "fshader"; false for any other key.
    bool ApplyCommonKey(EditorTextReader& in, const std::string& key, const char* textureKey);
    /// Binds the base texture to unit 0 and points the sampler at it.
    void BindBaseTexture(int location) const;

    /// Looks every name up in the current program (-1 without one).
    void LookUpLocations(const char* const* names, int count, int* locations) const;
    /// The location stored for that name, -1 when the name is not in the list.
    static int FindLocation(const char* const* names, int count, const int* locations, const std::string& name);
    /// Sets the shaders' output mode (1 depth only, 2 shaded); true when the rest can be skipped.
    static bool SetOutputMode(int location, bool depthPass);
    /// Uploads Ka, Kd, Ks and Shininess to four consecutive locations.
    static void UploadMaterial(const int* kaKdKsShininess, const glm::vec3& ambient, const glm::vec3& diffuse,
                               const glm::vec3& specular, float shininess);
    static void UploadMatrix(int location, const glm::mat4& m);
    static void UploadMatrix(int location, const glm::mat3& m);
    /// Reads "Diffuse", "Ambient", "Specular" or "Shininess" into the material; false for any other tag.
    static bool ReadMaterialField(Serializer& reader, const std::string& tag, glm::vec3& ambient,
                                  glm::vec3& diffuse, glm::vec3& specular, float& shininess);
    /// Applies the editor keys "diffuse", "ambient", "specular" or "shininess"; false for any other key.
    static bool ApplyMaterialKey(EditorTextReader& in, const std::string& key, glm::vec3& ambient,
                                 glm::vec3& diffuse, glm::vec3& specular, float& shininess);
    /// An editor-text key followed by the three components of v.
    static std::string EditorTriple(const char* key, const glm::vec3& v);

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
