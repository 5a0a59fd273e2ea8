#include "particles/ParticleSysRenderable.h"

#include "graphics/Camera.h"
#include "graphics/CurrentProgram.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "core/ObjectAllocatorRegistry.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"
#include "particles/ParticleMesh.h"
#include "particles/ParticleQuads.h"
#include "particles/ParticleSystem.h"
#include "core/GameHooks.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdint>

namespace
{
// The G-buffer targets particles add light to; the others are masked while they draw.
constexpr GLint DiffuseTarget = 0;
constexpr GLint EmissiveTarget = 4;
// The frame whose coverage has been cleared.
std::uint64_t coverageFrame = ~std::uint64_t(0);

// Saturate-additive blending weighs a particle by min(alpha, 1 - destination alpha), so that overlapping
// particles stop adding once they cover a pixel fully. Surfaces write an opaque alpha into both targets, which
// would leave nothing for a particle in front of them: before the first such particle of a frame, their alpha
// is set back to 0 and from then on counts particle light alone (the colours stay; nothing later reads it).
void ClearAdditiveCoverage()
{
    const std::uint64_t frame = GraphicsManager::FrameSerial();
    if (frame == coverageFrame)
        return;
    coverageFrame = frame;
    const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (GLint target : {DiffuseTarget, EmissiveTarget})
    {
        glColorMaski(target, GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearBufferfv(GL_COLOR, target, none);
        glColorMaski(target, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
}
}

const char* const ParticleSysRenderable::UniformNames[UniformCount] = {
    "MVP", "textureData", "camRight", "camUp", "glow", "blendType"};

ParticleSysRenderable::ParticleSysRenderable()
{
    CastShadow = false;
}

ParticleSysRenderable::~ParticleSysRenderable() = default;

void ParticleSysRenderable::Init()
{
    meshCount = 0;
    // The render list orders renderables by the base's shader names.
    vertexShaderName = VertShader;
    fragmentShaderName = FragShader;
    GraphicsManager* graphics = GraphicsManager::Get();
    if (graphics)
        graphics->AddRenderable(this);
    if (owner)
    {
        system = owner->Get<ParticleSystem>();
        ownTransform = owner->Get<Transform>();
    }
    mesh = nullptr;
    transform = ownTransform;
    // Without a particle system on the object there is nothing to draw.
    if (!system)
        return;
    meshCount = system->recordCount;
    meshes.clear();
    for (int i = 0; i < meshCount; ++i)
        meshes.push_back(std::make_unique<ParticleMesh>());
    glm::vec3 placement = ownTransform ? ownTransform->position : glm::vec3(0.0f);
    ColumnPlacement column;
    const auto& query = GameHooks::Get().columnPlacement;
    if (!system->Attach && owner && query && query(*owner, column))
        placement = column.wallPoint;
    modelMatrix = glm::translate(glm::mat4(1.0f), placement);
    if (graphics)
    {
        program = graphics->GetProgram(VertShader, FragShader);
        ReadLocations();
    }
}

void ParticleSysRenderable::Terminate()
{
    if (GraphicsManager* graphics = GraphicsManager::Get())
    {
        graphics->ReleaseProgram(program);
        graphics->RemoveRenderable(this);
    }
    program = nullptr;
    meshes.clear();
    meshCount = 0;
}

void ParticleSysRenderable::Update(float)
{
    if (!system)
        return;
    RefreshLocations();
    system->SwapReloadedTextures();
    RebuildMeshes();
    for (int i = 0; i < meshCount && i < system->recordCount; ++i)
        if (system->IsDrawable(i))
            meshes[i]->Upload();
}

void ParticleSysRenderable::RebuildMeshes()
{
    if (!system)
        return;
    // The quads go straight from the particles into the mesh arrays, in one pass per drawable record;
    // the arrays hold exactly what emptying them and appending the record's quads would give.
    const BillboardAxes axes = ParticleSystem::QuadAxes(*system);
    int count = std::min<int>(meshCount, static_cast<int>(system->EachParticleSystem.size()));
    count = std::min(count, system->recordCount);
    for (int i = 0; i < static_cast<int>(meshes.size()); ++i)
    {
        ParticleMesh& particleMesh = *meshes[i];
        if (i >= count)
        {
            particleMesh.Clear();
            continue;
        }
        const ParticleSystemSettings& record = system->EachParticleSystem[i];
        particleMesh.blendingType = record.BlendingType;
        if (system->IsDrawable(i))
            BuildRecordMesh(record, axes, system->Attach && record.NeedToApplyObjTrans, particleMesh);
        else
            particleMesh.Clear();
    }
}

void ParticleSysRenderable::DeclareFields(FieldTable& fields)
{
    using R = ParticleSysRenderable;
    fields.String("VertShader", &R::VertShader);
    fields.String("FragShader", &R::FragShader);
    // A system built in code is never saved, and neither is its renderable.
    fields.WrittenWhen<R>([](const R& r) { return r.system && r.system->saveFlag; });
}

void ParticleSysRenderable::Draw(Camera* camera, bool)
{
    if (!system || !program || !program->IsLinked() || !camera)
        return;
    for (int i = 0; i < meshCount && i < system->recordCount; ++i)
        if (!meshes[i]->indices.empty())
            DrawRecord(camera, i);
}

void ParticleSysRenderable::DrawRecord(Camera* camera, int index)
{
    ParticleMesh& particleMesh = *meshes[index];
    glBindVertexArray(particleMesh.vertexArray);
    CurrentProgram::Use(program->GetGLName());
    SetRecordUniforms(camera, index);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (particleMesh.blendingType == 0)
    {
        ClearAdditiveCoverage();
        glBlendFunc(GL_SRC_ALPHA_SATURATE, GL_ONE);
    }
    else if (particleMesh.blendingType == 1)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles are translucent: they must not hide each other nor overwrite the surface geometry
    // (position, normal, specular) that the lighting pass reads from the G-buffer.
    glDepthMask(GL_FALSE);
    for (unsigned target = 1; target <= 3; ++target)
        glColorMaski(target, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(particleMesh.indices.size()), GL_UNSIGNED_INT, nullptr);
    for (unsigned target = 1; target <= 3; ++target)
        glColorMaski(target, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void ParticleSysRenderable::SetRecordUniforms(Camera* camera, int recordIndex)
{
    const ParticleSystemSettings& record = system->EachParticleSystem[recordIndex];
    if (system->Attach)
        modelMatrix = glm::translate(glm::mat4(1.0f), system->attachOffset);
    glm::mat4 viewProjection = camera->projection * camera->view;
    bool worldLine = record.emitterKind == ParticleSystemSettings::Line && !record.NeedToApplyObjTrans;
    glm::mat4 mvp = worldLine ? viewProjection : viewProjection * modelMatrix;
    glUniformMatrix4fv(locations[MVP], 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform1f(locations[Glow], system->glow);
    glUniform1i(locations[BlendType], record.BlendingType);
    glActiveTexture(GL_TEXTURE0);
    bool ready = record.texture && record.texture->IsUploaded();
    glBindTexture(GL_TEXTURE_2D, ready ? record.texture->GetGLName() : 0);
    glUniform1i(locations[TextureData], 0);
}
