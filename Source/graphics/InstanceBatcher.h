#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <map>
#include <vector>

class Camera;
class Mesh;
class Renderable;
class RenderableBase;
class ShaderProgram;

/// Draws many generic renderables with one instanced draw where they share a mesh, a program and their
/// material, so a frame's cost does not grow with a draw call per box: the geometry pass's runs of
/// renderables drawn one after the other, and the shadow pass's depth-only casters. Each instance gets the
/// matrices its own draw would have set, computed the same way, so the pictures are those of single draws.
/// Main thread only; the GL objects are made on first use.
class InstanceBatcher
{
public:
    /// One instance of basic.vert: MVP, MV and NormalMatrix, as attributes 4-7, 8-11 and 12-14.
    struct Instance
    {
        glm::mat4 mvp;
        glm::mat4 mv;
        glm::mat3 normalMatrix;
    };

    InstanceBatcher() = default;
    InstanceBatcher(const InstanceBatcher&) = delete;
    InstanceBatcher& operator=(const InstanceBatcher&) = delete;
    ~InstanceBatcher();

    /// True when the renderable is a generic one drawn by basic.vert with everything a draw needs.
    static bool CanBatch(const RenderableBase* renderable);
    /// True when two batchable renderables give the same uniforms apart from their matrices.
    static bool SameMaterial(const Renderable& a, const Renderable& b);

    /// Geometry pass: adds a batchable renderable to the current run; a renderable that does not match the
    /// run draws the run first.
    void Add(Renderable* renderable, Camera* camera);
    /// Draws the current run (a run of one as an ordinary draw) and empties it.
    void Flush();

    /// Shadow pass: queues a batchable caster for the depth-only draw of its mesh.
    void AddCaster(Renderable* caster);
    /// Draws the queued casters seen by the shadow camera, one instanced depth-only draw a mesh (ordinary
    /// shadow draws when the depth program does not link), and empties the queue.
    void DrawCasters(Camera& shadowCamera);

    /// Frees the GL objects (the context must still be current).
    void Release();

    /// Off: every renderable draws on its own (comparisons in tests and benchmarks).
    bool enabled = true;
    /// Draws issued and renderables drawn through them since the last ResetCounts (tests and benchmarks).
    int drawCalls = 0;
    int instancesDrawn = 0;
    void ResetCounts() { drawCalls = instancesDrawn = 0; }

private:
    void Upload(const void* data, std::size_t bytes);
    void DrawInstanced(Mesh* mesh, int count, std::size_t stride, int matrices);
    bool EnsureDepthProgram();

    std::vector<Renderable*> run;
    Camera* runCamera = nullptr;
    std::vector<Instance> instances;
    std::map<Mesh*, std::vector<Renderable*>> casters;
    std::vector<glm::mat4> casterMatrices;
    unsigned instanceBuffer = 0;
    ShaderProgram* depthProgram = nullptr;
    bool depthProgramTried = false;
};
