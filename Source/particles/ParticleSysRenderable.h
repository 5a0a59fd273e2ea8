#pragma once

#include "graphics/PooledRenderable.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <string>
#include <vector>

class ParticleMesh;
class ParticleSystem;

/// Draws the ParticleSystem of its own object: one camera-facing textured quad per particle,
/// one mesh per emitter record, each record with its own texture and blending.
class ParticleSysRenderable : public PooledRenderable<ParticleSysRenderable>
{
public:
    static constexpr const char* TypeName = "ParticleSysRenderable";

    ParticleSysRenderable();
    ~ParticleSysRenderable() override;

    void Init() override;
    void Terminate() override;
    /// Takes swapped textures, rebuilds the quads and uploads the drawable records (main thread).
    void Update(float dt) override;
    /// Files: "VertShader" and "FragShader", written only with a system that may be saved.
    static void DeclareFields(FieldTable& fields);

    void Draw(Camera* camera, bool depthPass) override;

    /// Refills every mesh's arrays from the system's quads; the CPU half of Update.
    void RebuildMeshes();
    /// Sets one record's uniforms and binds its texture.
    void SetRecordUniforms(Camera* camera, int recordIndex);

    std::string VertShader;
    std::string FragShader;
    ParticleSystem* system = nullptr;
    Transform* ownTransform = nullptr;
    glm::mat4 modelMatrix{1.0f};
    std::vector<std::unique_ptr<ParticleMesh>> meshes;
    int meshCount = 0;

    enum Uniform
    {
        MVP, TextureData, CamRight, CamUp, Glow, BlendType, UniformCount
    };
    static const char* const UniformNames[UniformCount];

private:
    void DrawRecord(Camera* camera, int index);
};
