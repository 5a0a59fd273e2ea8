#pragma once

#include "graphics/TextureSlot.h"
#include "objects/Component.h"
#include "objects/FieldTable.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>

class Camera;
class EditorTextReader;
class Mesh;
class Serializer;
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

    /// A further texture slot of class C: requested when read, replaced when edited (the material parts
    /// declare theirs with it).
    template <class C>
    static void DeclareSlot(FieldTable& fields, const char* element, const char* editorKey, TextureSlot C::*slot);
    /// The same for slot i of an array of slots.
    template <class C, std::size_t N>
    static void DeclareSlot(FieldTable& fields, const char* element, const char* editorKey, TextureSlot (C::*slots)[N],
                            std::size_t i);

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
    /// GetUniformLocations, remembering the program build they belong to.
    void ReadLocations();
    /// True when a hot reload rebuilt the program since the locations were read: they mean nothing in the new one.
    bool LocationsStale() const;
    /// Reads the locations again after a hot reload of the program.
    void RefreshLocations();
    /// Applies shader names the editor link recorded, on the main thread.
    void ApplyPendingShaders();

    /// CommonTerminate, then gives back the further texture slots.
    void TerminateWith(std::initializer_list<TextureSlot*> slots);
    /// CommonUpdate, then swaps in the further texture slots' uploaded textures.
    void UpdateWith(std::initializer_list<TextureSlot*> slots);
    /// Gives back the mesh held (if any) and requests the named one (the editor's change).
    void ReplaceMesh(const std::string& name);
    /// Gives back the texture held (if any) and requests the named one (the editor's change).
    void ReplaceTexture(const std::string& name);
    /// Records a shader name the editor asked for; programs are GL objects, so the next main-thread
    /// Update takes the pair.
    void RequestShader(bool vertex, const std::string& name);

    // The parts the renderable variants declare their fields from (files and editor texts alike).
    /// "Mesh" and "Texture" (editor keys "mesh" and textureKey): requested when read, replaced when edited.
    template <class C>
    static void DeclareMeshAndTexture(FieldTable& fields, const char* textureKey);
    /// "VertShader" and "FragShader" (editor keys "vshader" and "fshader").
    template <class C>
    static void DeclareShaders(FieldTable& fields);
    /// "VertShader" and "FragShader" in the files only.
    template <class C>
    static void DeclareShaderFiles(FieldTable& fields);
    /// The material colours "Diffuse", "Ambient", "Specular" (editor keys in lower case); inFile false keeps
    /// them to the editor text.
    template <class C>
    static void DeclareColours(FieldTable& fields, bool inFile = true);
    /// The material's "Shininess".
    template <class C>
    static void DeclareShininess(FieldTable& fields, bool inFile = true);
    /// Mesh and "Texture" (editor key "texture1"), the colour layers of C (a ColourLayers) and the shaders.
    template <class C>
    static void DeclareLayeredTextures(FieldTable& fields);
    /// A lit surface with colour layers (C is a PhongColours, SurfaceMaps and ColourLayers): the layered
    /// textures, then colours, maps and shininess, the editor text listing the textures first.
    template <class C>
    static void DeclareLayeredSurface(FieldTable& fields);

    /// Binds the base texture to unit 0 and points the sampler at it.
    void BindBaseTexture(int location) const;

    /// Looks every name up in the current program (-1 without one).
    void LookUpLocations(const char* const* names, int count, int* locations) const;
    /// The location stored for that name, -1 when the name is not in the list.
    static int FindLocation(const char* const* names, int count, const int* locations, const std::string& name);
    /// Sets the shaders' output mode (1 depth only, 2 shaded); true when the rest can be skipped.
    static bool SetOutputMode(int location, bool depthPass);
    static void UploadMatrix(int location, const glm::mat4& m);
    /// The 3x3 normal matrix of a model-view matrix: its inverse, not transposed (the shaders multiply normals
    /// from the left).
    static glm::mat3 NormalMatrixOf(const glm::mat4& modelView);
    /// A lit surface's P, MV and 3x3 normal matrix for the camera and a model matrix.
    static void UploadSurfaceMatrices(const Camera& camera, const glm::mat4& model, int pLocation, int mvLocation,
                                      int normalLocation);
    static void UploadMatrix(int location, const glm::mat3& m);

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

private:
    int locationsGeneration = -1;   // the program build the locations were read in
};

template <class C>
void RenderableBase::DeclareMeshAndTexture(FieldTable& fields, const char* textureKey)
{
    fields.Text<C>("Mesh", [](const C& r) { return r.meshName; }, [](C& r, const std::string& v) { r.RequestMesh(v); },
                   [](C& r, const std::string& v) { r.ReplaceMesh(v); })
        .EditorKey("mesh");
    fields.Text<C>("Texture", [](const C& r) { return r.textureName; },
                   [](C& r, const std::string& v) { r.RequestTexture(v); },
                   [](C& r, const std::string& v) { r.ReplaceTexture(v); })
        .EditorKey(textureKey);
}

template <class C>
void RenderableBase::DeclareShaderFiles(FieldTable& fields)
{
    // Read straight into the names (unchanged when the file gives none).
    fields.String<C>("VertShader", &C::vertexShaderName).NotInEditor();
    fields.String<C>("FragShader", &C::fragmentShaderName).NotInEditor();
}

template <class C>
void RenderableBase::DeclareShaders(FieldTable& fields)
{
    // Edits wait for the main thread, which owns the programs.
    DeclareShaderFiles<C>(fields);
    fields.Text<C>("VertShader", [](const C& r) { return r.vertexShaderName; }, nullptr,
                   [](C& r, const std::string& v) { r.RequestShader(true, v); })
        .EditorKey("vshader")
        .NotInFile();
    fields.Text<C>("FragShader", [](const C& r) { return r.fragmentShaderName; }, nullptr,
                   [](C& r, const std::string& v) { r.RequestShader(false, v); })
        .EditorKey("fshader")
        .NotInFile();
}

template <class C>
void RenderableBase::DeclareSlot(FieldTable& fields, const char* element, const char* editorKey, TextureSlot C::*slot)
{
    fields.Text<C>(element, [slot](const C& r) { return (r.*slot).GetName(); },
                   [slot](C& r, const std::string& v) { (r.*slot).Request(v); },
                   [slot](C& r, const std::string& v) { (r.*slot).Replace(v); })
        .EditorKey(editorKey);
}

template <class C, std::size_t N>
void RenderableBase::DeclareSlot(FieldTable& fields, const char* element, const char* editorKey, TextureSlot (C::*slots)[N],
                                 std::size_t i)
{
    fields.Text<C>(element, [slots, i](const C& r) { return (r.*slots)[i].GetName(); },
                   [slots, i](C& r, const std::string& v) { (r.*slots)[i].Request(v); },
                   [slots, i](C& r, const std::string& v) { (r.*slots)[i].Replace(v); })
        .EditorKey(editorKey);
}

template <class C>
void RenderableBase::DeclareColours(FieldTable& fields, bool inFile)
{
    auto colour = [&fields, inFile](const char* element, const char* key, glm::vec3 C::*member) {
        FieldTable::Field& field = fields.Vec3<C>(element, member).EditorKey(key);
        if (!inFile)
            field.NotInFile();
    };
    colour("Diffuse", "diffuse", &C::Diffuse);
    colour("Ambient", "ambient", &C::Ambient);
    colour("Specular", "specular", &C::Specular);
}

template <class C>
void RenderableBase::DeclareShininess(FieldTable& fields, bool inFile)
{
    FieldTable::Field& field = fields.Float<C>("Shininess", &C::Shininess).EditorKey("shininess");
    if (!inFile)
        field.NotInFile();
}

template <class C>
void RenderableBase::DeclareLayeredTextures(FieldTable& fields)
{
    DeclareMeshAndTexture<C>(fields, "texture1");
    C::template DeclareLayers<C>(fields);
    DeclareShaders<C>(fields);
}

template <class C>
void RenderableBase::DeclareLayeredSurface(FieldTable& fields)
{
    DeclareLayeredTextures<C>(fields);
    DeclareColours<C>(fields);
    C::template DeclareSurfaceMaps<C>(fields);
    DeclareShininess<C>(fields);
    fields.EditorOrder({"mesh", "texture1", "texture2", "texture3", "spectexture", "scolortexture", "normmap"});
}

/// True when a is drawn before b: ordinary renderables by shader and texture, then lasers, shots,
/// particles and HUD elements by their vertex shader names.
bool CompareRenderables(const RenderableBase* a, const RenderableBase* b);
/// The draw-order rank of a vertex shader name (0 for an ordinary renderable, 8 for "HUD.vert").
int RenderRank(const std::string& vertexShaderName);
