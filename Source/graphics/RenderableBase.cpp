/*
 * Carries a renderable from its asset and shader names to a GL draw call. CommonInit joins a
 * render list and takes the program, CommonUpdate applies recorded shader names, re-reads stale
 * uniform locations and moves from default or replaced assets to the named ones, SharedDraw draws,
 * and CommonTerminate gives everything back. Assets are requested and released by name, so
 * meshName and textureName must keep matching the references held. Derived classes supply their
 * uniforms through GetUniformLocations and SetUniforms. RenderRank and CompareRenderables derive
 * the draw order from shader and texture names alone.
 */
#include "graphics/RenderableBase.h"

#include "graphics/Camera.h"
#include "graphics/CurrentProgram.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/RenderableHUD.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "graphics/TextureSlot.h"
#include "objects/AssetType.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace
{
// A holder of the default or of a replaced asset looks its own asset up by name and takes it once its
// GPU objects exist (a replaced asset stays alive until its holders have moved on).
template <typename T, typename Ready>
void SwapIn(T*& held, const std::string& name, Ready ready)
{
    // Nothing is requested or released here: references go by name and the name does not change,
    // so only the pointer moves.
    ResourcesManager* resources = ResourcesManager::Get();
    if (!resources || !held || !(held->isDefault || held->replaced))
        return;
    auto* found = static_cast<T*>(resources->FindAsset(name));
    // Until ready holds, the old asset stays in use, so the object does not vanish while its own
    // asset loads.
    if (found && found != held && ready(found))
        held = found;
}
}

void RenderableBase::CommonInit(bool hud)
{
    GraphicsManager* gm = GraphicsManager::Get();
    if (gm)
    {
        // The downcast is unchecked, so hud may be true only when this object really is a
        // RenderableHUD.
        if (hud)
            gm->AddHUDRenderable(static_cast<RenderableHUD*>(this));
        else
            gm->AddRenderable(this);
    }
    // Without a mesh element the default name is requested, so the renderable still shows.
    if (!mesh)
        RequestMesh(meshName);
    // Looked up once and kept; without an owner it stays null and SharedDraw draws nothing.
    transform = owner ? owner->Get<Transform>() : nullptr;
    TakeProgram();
}

void RenderableBase::TakeProgram()
{
    if (GraphicsManager::Get())
        program = GraphicsManager::Get()->GetProgram(vertexShaderName, fragmentShaderName);
    ReadLocations();
}

void RenderableBase::ReadLocations()
{
    // The virtual call runs the derived class's lookup; the generation is stored with it so that
    // both describe the same program build.
    GetUniformLocations();
    locationsGeneration = program ? program->GetGeneration() : -1;
}

bool RenderableBase::LocationsStale() const
{
    return program && program->GetGeneration() != locationsGeneration;
}

void RenderableBase::RefreshLocations()
{
    if (LocationsStale())
        ReadLocations();
}

void RenderableBase::CommonUpdate()
{
    // Shaders go first: a newly taken program has its locations read at once, which leaves
    // RefreshLocations only the case of a rebuilt program.
    ApplyPendingShaders();
    RefreshLocations();
    SwapIn(mesh, meshName, [](Mesh* m) { return m->IsCreated(); });
    SwapIn(texture, textureName, [](Texture* t) { return t->IsUploaded(); });
}

void RenderableBase::ApplyPendingShaders()
{
    if (!programDirty)
        return;
    programDirty = false;
    bool changed = false;
    // An empty pending name means that no change was asked for this stage, so one stage can change
    // while the other keeps its name.
    if (!pendingVertexShader.empty() && pendingVertexShader != vertexShaderName)
    {
        vertexShaderName = pendingVertexShader;
        changed = true;
    }
    if (!pendingFragmentShader.empty() && pendingFragmentShader != fragmentShaderName)
    {
        fragmentShaderName = pendingFragmentShader;
        changed = true;
    }
    // Cleared even when nothing changed, otherwise a later request for one stage would apply the
    // other's old name again.
    pendingVertexShader.clear();
    pendingFragmentShader.clear();
    if (!changed)
        return;
    if (GraphicsManager::Get())
        GraphicsManager::Get()->ReleaseProgram(program);
    // Without a manager TakeProgram leaves the pointer alone, so it must not keep pointing at the
    // released program.
    program = nullptr;
    TakeProgram();
}

void RenderableBase::CommonTerminate()
{
    GraphicsManager* gm = GraphicsManager::Get();
    if (gm && program)
        gm->ReleaseProgram(program);
    program = nullptr;
    if (ResourcesManager* resources = ResourcesManager::Get())
    {
        // A non-null pointer stands for a held reference; clearing the pointers below keeps a
        // second call from releasing it twice.
        if (mesh)
            resources->ReleaseAsset(meshName);
        if (texture)
            resources->ReleaseAsset(textureName);
    }
    mesh = nullptr;
    texture = nullptr;
    if (gm)
        gm->RemoveRenderable(this);
}

void RenderableBase::SharedDraw(Camera* camera, bool depthPass)
{
    // A renderable without mesh geometry, world matrix or a linked program has nothing to draw.
    if (!mesh || !mesh->IsCreated() || mesh->GetIndexCount() == 0 || !transform || !program || !program->IsLinked())
        return;
    glBindVertexArray(mesh->GetVertexArray());
    // Must precede SetUniforms, because glUniform calls write to the program that is current.
    CurrentProgram::Use(program->GetGLName());
    SetUniforms(camera, depthPass);
    // The null pointer is offset 0 in the index buffer bound to the vertex array; 16-bit indices
    // reach vertex 65535 at most.
    glDrawElements(GL_TRIANGLES, static_cast<int>(mesh->GetIndexCount()), GL_UNSIGNED_SHORT, nullptr);
}

void RenderableBase::RequestMesh(const std::string& name)
{
    meshName = name;
    if (ResourcesManager::Get())
        mesh = static_cast<Mesh*>(ResourcesManager::Get()->GetAsset(MeshAsset, name));
}

void RenderableBase::RequestTexture(const std::string& name)
{
    textureName = name;
    if (ResourcesManager::Get())
        texture = static_cast<Texture*>(ResourcesManager::Get()->GetAsset(TextureAsset, name));
}

void RenderableBase::TerminateWith(std::initializer_list<TextureSlot*> slots)
{
    CommonTerminate();
    for (TextureSlot* slot : slots)
        slot->Release();
}

void RenderableBase::UpdateWith(std::initializer_list<TextureSlot*> slots)
{
    CommonUpdate();
    for (TextureSlot* slot : slots)
        slot->Update();
}

void RenderableBase::ReplaceMesh(const std::string& name)
{
    // Only a reference this renderable holds is given back.
    ResourcesManager* resources = ResourcesManager::Get();
    // Release before requesting, since RequestMesh overwrites the name the old reference is
    // released under.
    if (resources && mesh)
        resources->ReleaseAsset(meshName);
    RequestMesh(name);
}

void RenderableBase::ReplaceTexture(const std::string& name)
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (resources && texture)
        resources->ReleaseAsset(textureName);
    RequestTexture(name);
}

void RenderableBase::RequestShader(bool vertex, const std::string& name)
{
    (vertex ? pendingVertexShader : pendingFragmentShader) = name;
    programDirty = true;
}

void RenderableBase::BindBaseTexture(int location) const
{
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureSlot::GLNameOf(texture));
    glUniform1i(location, 0);
}

void RenderableBase::LookUpLocations(const char* const* names, int count, int* locations) const
{
    // GL also answers -1 for a name that is not an active uniform, and uploads to -1 are ignored.
    // The caller's array needs room for count entries.
    for (int i = 0; i < count; ++i)
        locations[i] = program ? glGetUniformLocation(program->GetGLName(), names[i]) : -1;
}

int RenderableBase::FindLocation(const char* const* names, int count, const int* locations, const std::string& name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return locations[i];
    return -1;
}

bool RenderableBase::SetOutputMode(int location, bool depthPass)
{
    glUniform1i(location, depthPass ? 1 : 2);
    return depthPass;
}

void RenderableBase::UploadMatrix(int location, const glm::mat4& m)
{
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

void RenderableBase::UploadMatrix(int location, const glm::mat3& m)
{
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

glm::mat3 RenderableBase::NormalMatrixOf(const glm::mat4& modelView)
{
    // A normal multiplied from the left by the inverse equals the inverse transpose applied to it.
    // Scaling x by 2 gives 0.5 here, which keeps normals perpendicular under uneven scale.
    return glm::mat3(glm::inverse(modelView));
}

void RenderableBase::UploadSurfaceMatrices(const Camera& camera, const glm::mat4& model, int pLocation,
                                           int mvLocation, int normalLocation)
{
    const glm::mat4 mv = camera.view * model;
    UploadMatrix(pLocation, camera.projection);
    UploadMatrix(mvLocation, mv);
    UploadMatrix(normalLocation, NormalMatrixOf(mv));
}

int RenderRank(const std::string& v)
{
    static const char* const ranked[] = {"LaserD.vert", "Laser.vert", "ShootD.vert", "Shoot.vert",
                                         "ParticleShaderD.vert", "ParticleShader.vert", "HUDD.vert", "HUD.vert"};
    // The bound must match the table's length. "LaserD.vert" at index 0 gives 1 and "HUD.vert" at
    // index 7 gives 8, so 0 stays free for names not listed.
    for (int i = 0; i < 8; ++i)
        if (v == ranked[i])
            return i + 1;
    return 0;
}

bool CompareRenderables(const RenderableBase* a, const RenderableBase* b)
{
    int ra = RenderRank(a->GetVertexShaderName()), rb = RenderRank(b->GetVertexShaderName());
    if (ra != rb)
        return ra < rb;
    // Two such elements compare as equal, so their relative order is left to the sort or list that
    // uses this function.
    if (ra == 8)
        return false;
    // Grouping by vertex and then fragment shader puts objects with the same program next to each
    // other; ranks 1 to 7 go straight to the texture.
    if (ra == 0)
    {
        if (a->GetVertexShaderName() != b->GetVertexShaderName())
            return a->GetVertexShaderName() < b->GetVertexShaderName();
        if (a->GetFragmentShaderName() != b->GetFragmentShaderName())
            return a->GetFragmentShaderName() < b->GetFragmentShaderName();
    }
    // Descending, so "b.dds" comes before "a.dds"; equal names give false, as a strict ordering
    // requires.
    return a->GetTextureName() > b->GetTextureName();
}
