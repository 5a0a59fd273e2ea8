/*
 * Checks how particle records become camera-facing quads and then meshes. ComputeBillboardAxes
 * yields a right and an up axis, BuildRecordQuads places four corners per particle along them in
 * the record's vertices, and RebuildMeshes turns the vertices of drawable records into one mesh
 * per record. The first tests feed the axis and corner functions directly; the later ones go
 * through ParticleObject, which wires a transform, a system and a renderable into one object.
 * Records and components have to be in place before its Init, since the meshes are set up there.
 */
#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleMesh.h"
#include "particles/ParticleQuads.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "puzzles/ColumnBehavior.h"
#include "ParticleTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

namespace
{
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}

TEST(BillboardAxes, FaceTheCameraOrStayUpright)
{
    struct Case
    {
        const char* name;
        glm::vec3 eye;
        bool applyY;
        glm::vec3 right, up;
    };
    // In the first two cases up points downwards. With applyY false the height difference is
    // ignored, so up is exactly (0, -1, 0) while right stays the same. The last two expect the
    // plain x and y axes: one eye has the system's height, the other has its x coordinate, and
    // neither is turned towards, even with the eye off to the side at (3, 0, 5).
    const Case cases[] = {
        {"diagonal", {1, 1, 1}, true, {-0.7071f, 0, 0.7071f}, {0.408f, -0.816f, 0.408f}},
        {"upright", {1, 1, 1}, false, {-0.7071f, 0, 0.7071f}, {0, -1, 0}},
        {"level with the system", {3, 0, 5}, true, {1, 0, 0}, {0, 1, 0}},
        {"straight in front", {0, 2, 5}, true, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BillboardAxes axes = ComputeBillboardAxes(glm::vec3(0), c.eye, glm::vec3(0, 1, 0), c.applyY);
        ExpectNear(axes.right, c.right);
        ExpectNear(axes.up, c.up);
    }
}

TEST(BillboardAxes, CornersAreRotatedAndScaledAboutTheParticle)
{
    ParticleSystemSettings record;
    record.particles.resize(1);
    Particle& p = record.particles[0];
    p.position = glm::vec3(10, 0, 0);
    p.size = 2.0f;
    p.rotation = 90.0f;
    p.color = glm::vec4(0.1f, 0.2f, 0.3f, 0.4f);
    // Default axes are x to the right and y up, so the expected corners show only rotation, scale
    // and offset.
    BuildRecordQuads(record, BillboardAxes{});
    ASSERT_EQ(record.vertices.size(), 4u);
    // (-0.5, -0.5) turned by 90 degrees is (0.5, -0.5), scaled by 2.
    ExpectNear(record.vertices[0].position, glm::vec3(11, -1, 0));
    // Corner 1 starts at (0.5, -0.5), turns to (0.5, 0.5), doubles to (1, 1) and lands at (11, 1,
    // 0) around the particle at x = 10. Corners 2 and 3 continue round the quad in the same way.
    ExpectNear(record.vertices[1].position, glm::vec3(11, 1, 0));
    ExpectNear(record.vertices[2].position, glm::vec3(9, 1, 0));
    ExpectNear(record.vertices[3].position, glm::vec3(9, -1, 0));
    EXPECT_EQ(record.vertices[2].color, p.color);
}

namespace
{
// An object with a transform, a particle system of two records and a particle renderable.
struct ParticleObject
{
    // Declared first so that it exists before the MakePooled initialisers below run, and is
    // destroyed after the object, as members go in reverse order.
    ObjectAllocatorRegistry pools;
    GameObject object;
    Transform* transform = MakePooled<Transform>();
    ParticleSystem* system = MakePooled<ParticleSystem>();
    ParticleSysRenderable* renderable = MakePooled<ParticleSysRenderable>();

    explicit ParticleObject(int records)
    {
        object.AddComponent("Transform", transform);
        object.AddComponent("ParticleSystem", system);
        object.AddComponent("ParticleSysRenderable", renderable);
        for (int i = 0; i < records; ++i)
            AddRecord();
        renderable->VertShader = "ParticleShaderD.vert";
        renderable->FragShader = "ParticleShaderDE.frag";
    }
    void AddRecord()
    {
        // The vector has to grow first, because recordCount is used as the index of the new
        // record. It is a separate counter, so it is raised only once the record has its two
        // particles.
        system->EachParticleSystem.emplace_back();
        ParticleSystem::SetParticleCount(system->recordCount, *system, 2);
        ++system->recordCount;
    }
    void Init()
    {
        // The renderable goes first, the same order in which the factory initialises these
        // components.
        renderable->Init();
        system->Init();
    }
    ~ParticleObject()
    {
        renderable->Terminate();
        system->Terminate();
    }
};
}

TEST(ParticleSysRenderable, ANotAliveSystemDrawsOnlyItsAlwaysActiveRecords)
{
    ParticleObject po(2);
    po.system->EachParticleSystem[1].AlwaysActive = true;
    po.Init();
    po.system->alive = false;
    po.renderable->RebuildMeshes();
    // The mesh count follows the records, not what is drawable: a skipped record keeps its slot
    // with an empty mesh.
    ASSERT_EQ(po.renderable->meshCount, 2);
    EXPECT_TRUE(po.renderable->meshes[0]->indices.empty());
    // Two particles give 2 * 6 = 12 indices and 2 * 4 = 8 corners.
    EXPECT_EQ(po.renderable->meshes[1]->indices.size(), 12u);
    EXPECT_EQ(po.renderable->meshes[1]->positions.size(), 8u);
    // Drawability is decided afresh at each rebuild, so record 0 comes back without another Init.
    po.system->alive = true;
    po.renderable->RebuildMeshes();
    EXPECT_EQ(po.renderable->meshes[0]->indices.size(), 12u);
}

TEST(ParticleSysRenderable, MeshesHoldCornersTexCoordsAndIndicesInOrder)
{
    ParticleObject po(1);
    // The emission offset needs both this flag and the record's NeedToApplyObjTrans.
    po.system->Attach = true;
    po.system->EachParticleSystem[0].NeedToApplyObjTrans = true;
    // Particle 1 owns corners 4 to 7 of the mesh, which the last two checks read.
    Particle& dead = po.system->EachParticleSystem[0].particles[1];
    dead.position = glm::vec3(1, 2, 3);
    dead.emissionPosition = glm::vec3(100, 0, 0);
    // Size zero collapses the four corners onto one point, so the expected position does not
    // depend on the billboard axes: (1, 2, 3) + (100, 0, 0) = (101, 2, 3).
    dead.size = 0.0f;
    dead.color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    po.Init();
    po.system->alive = true;
    po.renderable->RebuildMeshes();
    const ParticleMesh& mesh = *po.renderable->meshes[0];
    // Each quad is two triangles sharing the diagonal from corner 0 to corner 2; the second
    // particle repeats the pattern shifted by 4.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(mesh.texCoords[0], glm::vec2(1, 1));
    EXPECT_EQ(mesh.texCoords[1], glm::vec2(1, 0));
    EXPECT_EQ(mesh.texCoords[2], glm::vec2(0, 0));
    EXPECT_EQ(mesh.texCoords[3], glm::vec2(0, 1));
    // A dead particle is drawn in its last state, offset by its emission position when attached.
    ExpectNear(mesh.positions[4], glm::vec3(101, 2, 3));
    EXPECT_EQ(mesh.colors[7], glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(ParticleSysRenderable, ARecordAddedAfterInitIsUpdatedButNeverDrawn)
{
    ParticleObject po(1);
    po.Init();
    // The renderable made its meshes in Init for one record. The system walks its records anew at
    // each update, so only the system notices this one.
    po.AddRecord();
    po.system->EachParticleSystem[1].AlwaysActive = true;
    po.system->EachParticleSystem[1].emitting = true;
    // Equal bounds fix the lifetime at 5 seconds, so the 0.1 second step cannot end a particle it
    // has just emitted.
    po.system->EachParticleSystem[1].MinLifetime = po.system->EachParticleSystem[1].MaxLifetime = 5.0f;
    po.system->Update(0.1f);
    EXPECT_TRUE(po.system->EachParticleSystem[1].particles[0].alive);
    po.renderable->RebuildMeshes();
    EXPECT_EQ(po.renderable->meshCount, 1);
    EXPECT_EQ(po.renderable->meshes.size(), 1u);
}

TEST(ParticleSysRenderable, WithoutAParticleSystemItDrawsNothing)
{
    ObjectAllocatorRegistry pools;
    GameObject object;
    auto* renderable = MakePooled<ParticleSysRenderable>();
    object.AddComponent("ParticleSysRenderable", renderable);
    renderable->Init();
    renderable->Update(0.0f);
    // The null argument is harmless here only because there are no meshes to draw.
    renderable->Draw(nullptr, false);
    EXPECT_EQ(renderable->meshCount, 0);
    EXPECT_TRUE(renderable->meshes.empty());
    renderable->Terminate();
}

TEST(ParticleSysRenderable, ModelMatrixTakesTheColumnTipOnlyWhenNotAttached)
{
    struct Case
    {
        bool attach;
        glm::vec3 expected;
    };
    for (const Case& c : {Case{true, {1, 2, 3}}, Case{false, {7, 8, 9}}})
    {
        ParticleObject po(1);
        auto* column = MakePooled<ColumnBehavior>();
        column->wallPoint = glm::vec3(7, 8, 9);
        po.object.AddComponent("ColumnBehavior", column);
        po.transform->position = glm::vec3(1, 2, 3);
        // Set before Init, because the matrix is read straight after it with no update in between.
        po.system->Attach = c.attach;
        po.Init();
        // glm matrices are column-major, so column 3 holds the translation: the transform's
        // position when attached, the column's wallPoint otherwise.
        EXPECT_EQ(glm::vec3(po.renderable->modelMatrix[3]), c.expected);
    }
}

TEST(ParticleSystem, QuadsFaceTheCurrentCameraFromTheColumnTip)
{
    GraphicsManager graphics;
    Camera& camera = graphics.GetCurrentCamera();
    // Seen from the wallPoint (0, 10, 0) this eye lies at (1, 1, 1), which is the diagonal case of
    // the axes test. Measuring from the transform instead would give other axes.
    camera.eye = glm::vec3(1, 11, 1);
    ParticleObject po(1);
    auto* column = MakePooled<ColumnBehavior>();
    column->wallPoint = glm::vec3(0, 10, 0);
    po.object.AddComponent("ColumnBehavior", column);
    po.system->Init();
    po.system->alive = true;
    Particle& p = po.system->EachParticleSystem[0].particles[0];
    p.size = 1.0f;
    ParticleSystem::BuildQuads(*po.system);
    EXPECT_EQ(po.system->camera, &camera);
    // The corners are relative to the system's origin: corner 1 comes to about (-0.558, 0.408,
    // 0.150), without the wallPoint's height of 10.
    const auto& v = po.system->EachParticleSystem[0].vertices;
    // Corner 1 (0.5, -0.5): half the right axis minus half the up axis of the diagonal view.
    ExpectNear(v[1].position, 0.5f * glm::vec3(-0.7071f, 0, 0.7071f) - 0.5f * glm::vec3(0.408f, -0.816f, 0.408f));
}

TEST(ParticleSysRenderable, MeshesAreTheRecordsQuadsCopiedBitForBitWhateverTheCountsDo)
{
    // Three records: attached with emission positions, plain, and one that stops being drawable.
    ParticleObject po(3);
    po.system->Attach = true;
    po.system->EachParticleSystem[0].NeedToApplyObjTrans = true;
    std::mt19937 random(3);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto scatter = [&](ParticleSystemSettings& record) {
        for (Particle& p : record.particles)
        {
            // The signed zeros are deliberate input: -0.0f + 0.0f gives +0.0f, so a needless or
            // missing addition can change the bits without changing the value.
            p.position = glm::vec3(uniform(-5, 5), -0.0f, uniform(-5, 5));
            p.emissionPosition = glm::vec3(uniform(-50, 50), 0.0f, -0.0f);
            p.rotation = uniform(-360, 360);
            p.size = uniform(0, 3);
            p.color = glm::vec4(uniform(0, 1), uniform(0, 1), uniform(0, 1), uniform(0, 1));
        }
    };
    po.transform->worldMatrix[3] = glm::vec4(1, 2, 3, 1);
    po.Init();
    po.system->alive = true;
    // One row per frame, one column per record. Record 0 grows and then shrinks, record 1 stays
    // and then grows, and record 2 empties and returns, so leftovers of an earlier frame would
    // show up in the sizes or contents.
    const int counts[][3] = {{5, 3, 4}, {7, 3, 0}, {2, 9, 4}};
    for (const auto& frame : counts)
    {
        for (int i = 0; i < 3; ++i)
        {
            ParticleSystem::SetParticleCount(i, *po.system, frame[i]);
            scatter(po.system->EachParticleSystem[i]);
        }
        // In the middle frame the system is not alive and no record is always active, so records 0
        // and 1 must also give empty meshes despite their 7 and 3 particles.
        po.system->EachParticleSystem[2].AlwaysActive = frame[2] > 0;
        po.system->alive = frame[2] > 0;
        // Runs before the reference quads are built, so the meshes cannot borrow the result of the
        // test's own BuildQuads call.
        po.renderable->RebuildMeshes();
        // What building the record's quads and copying them corner by corner gives.
        ParticleSystem::BuildQuads(*po.system);
        for (int i = 0; i < 3; ++i)
        {
            const ParticleSystemSettings& record = po.system->EachParticleSystem[i];
            ParticleMesh expected;
            if (po.system->IsDrawable(i))
                expected.AppendRecord(record, po.system->Attach && record.NeedToApplyObjTrans);
            const ParticleMesh& mesh = *po.renderable->meshes[i];
            ASSERT_EQ(mesh.positions.size(), expected.positions.size()) << i;
            // Compares bytes because == treats -0.0f and +0.0f as equal.
            EXPECT_EQ(std::memcmp(mesh.positions.data(), expected.positions.data(), mesh.positions.size() * sizeof(glm::vec3)), 0) << i;
            EXPECT_EQ(mesh.colors, expected.colors) << i;
            EXPECT_EQ(mesh.texCoords, expected.texCoords) << i;
            EXPECT_EQ(mesh.indices, expected.indices) << i;
            EXPECT_EQ(mesh.blendingType, record.BlendingType) << i;
        }
    }
}
