/*
 * Merges draws that differ only in their transforms into instanced calls, with the matrices in one
 * shared per-instance buffer. In the colour pass Add extends a run and flushes it when the next
 * renderable does not match, so the order of calls decides the batch sizes, and a final Flush must
 * follow the last Add. In the shadow pass AddCaster groups by mesh in any order, and DrawCasters
 * draws each group with one depth program. Renderables are kept as plain pointers until their run
 * or group is drawn, so they must live that long.
 */
#include "graphics/InstanceBatcher.h"

#include "graphics/Camera.h"
#include "graphics/CurrentProgram.h"
#include "graphics/FloatShaderVar.h"
#include "graphics/IntShaderVar.h"
#include "graphics/Mesh.h"
#include "graphics/Renderable.h"
#include "graphics/ShaderProgram.h"
#include "graphics/TextureShaderVar.h"
#include "graphics/Vec2ShaderVar.h"
#include "graphics/Vec3ShaderVar.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/matrix.hpp>

#include <cstdint>
#include <typeinfo>

namespace
{
// The attribute locations of the per-instance matrices in basic.vert and ShadowDepth.vert.
constexpr unsigned FirstInstanceAttribute = 4;

// A variable type without a branch here counts as different unless its name is one of the matrix
// names at the end, so an unknown type splits a run and costs a draw call, not a wrong value.
bool SameValue(const ShaderVar& a, const ShaderVar& b)
{
    const std::type_info& type = typeid(a);
    if (type != typeid(b) || a.location != b.location || a.name != b.name)
        return false;
    // The variable classes have no subclasses: the exact type says which value to compare.
    if (type == typeid(FloatShaderVar))
        return static_cast<const FloatShaderVar&>(a).value == static_cast<const FloatShaderVar&>(b).value;
    if (type == typeid(IntShaderVar))
        return static_cast<const IntShaderVar&>(a).value == static_cast<const IntShaderVar&>(b).value;
    if (type == typeid(Vec3ShaderVar))
    {
        auto& v = static_cast<const Vec3ShaderVar&>(a);
        auto& w = static_cast<const Vec3ShaderVar&>(b);
        return v.x == w.x && v.y == w.y && v.z == w.z;
    }
    if (type == typeid(Vec2ShaderVar))
    {
        auto& v = static_cast<const Vec2ShaderVar&>(a);
        auto& w = static_cast<const Vec2ShaderVar&>(b);
        return v.x == w.x && v.y == w.y;
    }
    if (type == typeid(TextureShaderVar))
        return static_cast<const TextureShaderVar&>(a).fileName == static_cast<const TextureShaderVar&>(b).fileName;
    // Matrices are set from the draw's camera and transform, not from the variable.
    return a.name == "MVP" || a.name == "MV" || a.name == "NormalMatrix" || a.name == "NormalMatrix3x3" ||
           a.name == "P" || a.name == "V" || a.name == "M";
}

// The matrices a single draw sets (Renderable::SetUniforms), computed the same way.
InstanceBatcher::Instance InstanceOf(const Renderable& r, const Camera& camera)
{
    const glm::mat4 mv = camera.view * r.GetTransform()->worldMatrix;
    // The order of these members is the layout DrawInstanced describes to GL: two mat4, then a
    // mat3. Change both together.
    return {camera.projection * mv, mv, glm::mat3(glm::inverse(mv))};
}
}

InstanceBatcher::~InstanceBatcher() { Release(); }

// Needs the GL context that made the objects. A waiting run or caster list is dropped undrawn, and
// clearing depthProgramTried lets the next DrawCasters build the program again.
void InstanceBatcher::Release()
{
    if (instanceBuffer)
        glDeleteBuffers(1, &instanceBuffer);
    instanceBuffer = 0;
    delete depthProgram;
    depthProgram = nullptr;
    depthProgramTried = false;
    run.clear();
    casters.clear();
}

// The exact type is required because a subclass could draw in its own way. Add and Flush use the
// mesh, program and transform without testing them, so this check belongs before Add.
bool InstanceBatcher::CanBatch(const RenderableBase* r)
{
    if (!r || typeid(*r) != typeid(Renderable) || r->GetVertexShaderName() != "basic.vert")
        return false;
    const Mesh* mesh = r->GetMesh();
    const ShaderProgram* program = r->GetProgram();
    return mesh && mesh->IsCreated() && mesh->GetIndexCount() > 0 && r->GetTransform() && program &&
           program->IsLinked();
}

bool InstanceBatcher::SameMaterial(const Renderable& a, const Renderable& b)
{
    const auto& va = a.GetVariables();
    const auto& vb = b.GetVariables();
    if (va.size() != vb.size())
        return false;
    // Variables are compared position by position; the size test above keeps j from running past
    // its end.
    for (auto i = va.begin(), j = vb.begin(); i != va.end(); ++i, ++j)
        if (!SameValue(**i, **j))
            return false;
    return true;
}

void InstanceBatcher::Add(Renderable* r, Camera* camera)
{
    if (!run.empty())
    {
        // Comparing with the first member is enough, since every later one matched it on entry.
        // Meshes A, A, B, A with equal materials give runs of 2, 1 and 1.
        const Renderable& leader = *run.front();
        if (camera != runCamera || r->GetMesh() != leader.GetMesh() || r->GetProgram() != leader.GetProgram() ||
            !SameMaterial(leader, *r))
            Flush();
    }
    run.push_back(r);
    runCamera = camera;
}

void InstanceBatcher::Flush()
{
    if (run.empty())
        return;
    Renderable& leader = *run.front();
    const unsigned id = leader.GetProgram()->GetGLName();
    // GL also answers -1 for a uniform the program does not have, so both cases share the fallback
    // below.
    const int instancedLoc = run.size() > 1 ? glGetUniformLocation(id, "Instanced") : -1;
    if (instancedLoc == -1)
    {
        // A run of one, or a basic.vert of the past without instancing: ordinary draws.
        for (Renderable* r : run)
            r->Draw(runCamera, false);
        drawCalls += static_cast<int>(run.size());
        instancesDrawn += static_cast<int>(run.size());
        run.clear();
        return;
    }
    instances.clear();
    for (const Renderable* r : run)
        instances.push_back(InstanceOf(*r, *runCamera));
    Mesh* mesh = leader.GetMesh();
    glBindVertexArray(mesh->GetVertexArray());
    CurrentProgram::Use(id);
    // Sets the uniforms once for the whole run, which holds because SameMaterial matched every
    // member to the leader. The program must already be current.
    leader.SetUniforms(runCamera, false);
    glUniform1i(instancedLoc, 1);
    Upload(instances.data(), instances.size() * sizeof(Instance));
    DrawInstanced(mesh, static_cast<int>(instances.size()), sizeof(Instance), 3);
    // A uniform keeps its value in the program, so without this reset later ordinary draws with it
    // would still take the instanced path.
    glUniform1i(instancedLoc, 0);
    ++drawCalls;
    instancesDrawn += static_cast<int>(run.size());
    run.clear();
}

// Materials play no part in the grouping, as the depth program is the same for all casters.
void InstanceBatcher::AddCaster(Renderable* caster) { casters[caster->GetMesh()].push_back(caster); }

void InstanceBatcher::DrawCasters(Camera& shadowCamera)
{
    if (casters.empty())
        return;
    if (!EnsureDepthProgram())
    {
        for (auto& [mesh, list] : casters)
            for (Renderable* r : list)
                r->Draw(&shadowCamera, true);
        casters.clear();
        return;
    }
    CurrentProgram::Use(depthProgram->GetGLName());
    for (auto& [mesh, list] : casters)
    {
        casterMatrices.clear();
        // One mat4 per caster, from model space straight to the shadow camera's clip space, to
        // match the single matrix passed to DrawInstanced.
        for (const Renderable* r : list)
            casterMatrices.push_back(shadowCamera.projection * (shadowCamera.view * r->GetTransform()->worldMatrix));
        glBindVertexArray(mesh->GetVertexArray());
        Upload(casterMatrices.data(), casterMatrices.size() * sizeof(glm::mat4));
        DrawInstanced(mesh, static_cast<int>(casterMatrices.size()), sizeof(glm::mat4), 1);
        ++drawCalls;
        instancesDrawn += static_cast<int>(list.size());
    }
    casters.clear();
}

// The flag is set before the attempt, so a program that fails to link is not rebuilt on every
// shadow pass; it is tried again after Release.
bool InstanceBatcher::EnsureDepthProgram()
{
    if (!depthProgramTried)
    {
        depthProgramTried = true;
        depthProgram = new ShaderProgram();
        depthProgram->AttachShader("ShadowDepth.vert");
        depthProgram->AttachShader("ShadowDepth.frag");
        depthProgram->Link();
    }
    return depthProgram && depthProgram->IsLinked();
}

// Leaves the instance buffer bound, which DrawInstanced relies on: its attribute pointers read
// from whichever array buffer is bound then.
void InstanceBatcher::Upload(const void* data, std::size_t bytes)
{
    if (!instanceBuffer)
        glGenBuffers(1, &instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each draw: the driver need not wait for the previous draw's matrices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void InstanceBatcher::DrawInstanced(Mesh* mesh, int count, std::size_t stride, int matrices)
{
    // Columns of the per-instance matrices: two mat4 then a mat3, or one mat4. The mesh's vertex array gets
    // them for this draw only, so its ordinary draws read nothing from the instance buffer.
    struct Column
    {
        unsigned location;
        int components;
        std::size_t offset;
    };
    std::vector<Column> columns;
    // A matrix attribute takes one location per column, so the first mat4 fills locations 4 to 7,
    // at byte offsets 0, 16, 32 and 48.
    for (unsigned c = 0; c < 4; ++c)
        columns.push_back({FirstInstanceAttribute + c, 4, c * sizeof(glm::vec4)});
    if (matrices == 3)
    {
        for (unsigned c = 0; c < 4; ++c)
            columns.push_back({FirstInstanceAttribute + 4 + c, 4, sizeof(glm::mat4) + c * sizeof(glm::vec4)});
        // The mat3 follows two mat4 of 64 bytes each: locations 12 to 14 at offsets 128, 140 and
        // 152.
        for (unsigned c = 0; c < 3; ++c)
            columns.push_back({FirstInstanceAttribute + 8 + c, 3, 2 * sizeof(glm::mat4) + c * sizeof(glm::vec3)});
    }
    for (const Column& c : columns)
    {
        glEnableVertexAttribArray(c.location);
        glVertexAttribPointer(c.location, c.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.offset)));
        // A divisor of 1 moves to the next matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(c.location, 1);
    }
    // The null pointer is an offset of zero into the index buffer recorded in the bound vertex
    // array, so the caller binds the mesh's array first.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<int>(mesh->GetIndexCount()), GL_UNSIGNED_SHORT, nullptr, count);
    for (const Column& c : columns)
    {
        glVertexAttribDivisor(c.location, 0);
        glDisableVertexAttribArray(c.location);
    }
}
