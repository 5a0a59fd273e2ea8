#include "graphics/RenderableBase.h"

#include "graphics/CurrentProgram.h"
#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/RenderableHUD.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "objects/AssetType.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>

namespace
{
// A holder of the default or of a replaced asset looks its own asset up by name and takes it once its
// GPU objects exist (a replaced asset stays alive until its holders have moved on).
template <typename T, typename Ready>
void SwapIn(T*& held, const std::string& name, Ready ready)
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (!resources || !held || !(held->isDefault || held->replaced))
        return;
    auto* found = static_cast<T*>(resources->FindAsset(name));
    if (found && found != held && ready(found))
        held = found;
}
}

void RenderableBase::CommonInit(bool hud)
{
    GraphicsManager* gm = GraphicsManager::Get();
    if (gm)
    {
        if (hud)
            gm->AddHUDRenderable(static_cast<RenderableHUD*>(this));
        else
            gm->AddRenderable(this);
    }
    // Without a mesh element the default name is requested, so the renderable still shows.
    if (!mesh)
        RequestMesh(meshName);
    transform = owner ? static_cast<Transform*>(owner->has("Transform")) : nullptr;
    TakeProgram();
}

void RenderableBase::TakeProgram()
{
    if (GraphicsManager::Get())
        program = GraphicsManager::Get()->GetProgram(vertexShaderName, fragmentShaderName);
    GetUniformLocations();
}

void RenderableBase::CommonUpdate()
{
    ApplyPendingShaders();
    SwapIn(mesh, meshName, [](Mesh* m) { return m->IsCreated(); });
    SwapIn(texture, textureName, [](Texture* t) { return t->IsUploaded(); });
}

void RenderableBase::ApplyPendingShaders()
{
    if (!programDirty)
        return;
    programDirty = false;
    bool changed = false;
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
    pendingVertexShader.clear();
    pendingFragmentShader.clear();
    if (!changed)
        return;
    if (GraphicsManager::Get())
        GraphicsManager::Get()->ReleaseProgram(program);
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
    // A renderable without mesh geometry, world matrix or program has nothing to draw.
    if (!mesh || !mesh->IsCreated() || mesh->GetIndexCount() == 0 || !transform || !program)
        return;
    glBindVertexArray(mesh->GetVertexArray());
    CurrentProgram::Use(program->GetGLName());
    SetUniforms(camera, depthPass);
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

int RenderRank(const std::string& v)
{
    static const char* const ranked[] = {"LaserD.vert", "Laser.vert", "ShootD.vert", "Shoot.vert",
                                         "ParticleShaderD.vert", "ParticleShader.vert", "HUDD.vert", "HUD.vert"};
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
    if (ra == 8)
        return false;
    if (ra == 0)
    {
        if (a->GetVertexShaderName() != b->GetVertexShaderName())
            return a->GetVertexShaderName() < b->GetVertexShaderName();
        if (a->GetFragmentShaderName() != b->GetFragmentShaderName())
            return a->GetFragmentShaderName() < b->GetFragmentShaderName();
    }
    return a->GetTextureName() > b->GetTextureName();
}
