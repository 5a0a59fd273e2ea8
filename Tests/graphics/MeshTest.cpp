/*
 * Feeds small OBJ texts to Mesh and checks the vertices, indices, tangents and messages that come
 * out. The fixture writes each text into a temporary game folder and constructs a Mesh, which
 * reads the file at once, while a recorder collects the reported messages. The tests run from a
 * well-formed cube through the accepted face forms and bad input to the vertex limit, tangent
 * directions and the meshes that ship with the game.
 */
#include "MessageRecorder.h"
#include "TestGameFolder.h"

#include "graphics/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
// Eight corners, fourteen uvs (a cross unwrap), six normals, twelve triangles.
const char* const CubeObj = R"(# cube
v -1 -1 1
v 1 -1 1
v 1 1 1
v -1 1 1
v -1 -1 -1
v 1 -1 -1
v 1 1 -1
v -1 1 -1
vt 0.25 0
vt 0.5 0
vt 0 0.25
vt 0.25 0.25
vt 0.5 0.25
vt 0.75 0.25
vt 1 0.25
vt 0 0.5
vt 0.25 0.5
vt 0.5 0.5
vt 0.75 0.5
vt 1 0.5
vt 0.25 0.75
vt 0.5 0.75
vn 0 0 1
vn 0 0 -1
vn 1 0 0
vn -1 0 0
vn 0 1 0
vn 0 -1 0
f 1/4/1 2/5/1 3/10/1
f 1/4/1 3/10/1 4/9/1
f 6/6/2 5/7/2 8/12/2
f 6/6/2 8/12/2 7/11/2
f 2/5/3 6/6/3 7/11/3
f 2/5/3 7/11/3 3/10/3
f 5/3/4 1/4/4 4/9/4
f 5/3/4 4/9/4 8/8/4
f 4/9/5 3/10/5 7/14/5
f 4/9/5 7/14/5 8/13/5
f 5/1/6 6/2/6 2/5/6
f 5/1/6 2/5/6 1/4/6
)";

class MeshReader : public ::testing::Test
{
protected:
    // The returned reference is valid until the next Load, which overwrites the file and replaces
    // the mesh. Messages are not cleared in between, so they add up over a test.
    Mesh& Load(const std::string& text)
    {
        folder.Write("Assets/Meshes/m.obj", text);
        mesh = std::make_unique<Mesh>("m.obj");
        return *mesh;
    }

    TestGameFolder folder;
    MessageRecorder messages;
    std::unique_ptr<Mesh> mesh;
};
}

TEST_F(MeshReader, CubeMergesIdenticalCornersInto36Indices)
{
    Mesh& cube = Load(CubeObj);
    EXPECT_EQ(cube.GetIndexCount(), 36u);
    // A vertex is one distinct position/uv/normal triple. The 8 corners become 6 * 4 = 24 vertices
    // because each face has its own normal, and the 12 triangles give 36 indices.
    EXPECT_EQ(cube.GetPositions().size(), 24u) << "four distinct corners per face";
    EXPECT_EQ(cube.GetTangents().size(), 24u);
    EXPECT_TRUE(messages.Messages().empty());
    // The first triangle takes vertices 0, 1 and 2; the fourth corner repeats 1/4/1 and so points
    // back to 0.
    EXPECT_EQ(cube.GetIndices()[0], 0);
    EXPECT_EQ(cube.GetIndices()[3], 0) << "the second triangle reuses the first corner";
}

TEST_F(MeshReader, PositionNormalFacesWarnOnceAndGetZeroUvsAndTangents)
{
    Mesh& m = Load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 3//1 2//1 1//1\n");
    EXPECT_EQ(m.GetIndexCount(), 6u);
    // Both faces lack uvs, yet the warning comes once per file and the faces are still loaded.
    EXPECT_EQ(messages.Count("Mesh Loading Warning"), 1);
    EXPECT_EQ(messages.Messages()[0].text, "m.obj: File would be loaded but probably the .obj is not the correct format");
    for (const glm::vec2& uv : m.GetUvs())
        EXPECT_EQ(uv, glm::vec2(0.0f));
    // With all uvs equal there is no direction in which u grows, so the tangent stays zero and
    // only the handedness gets its default of 1.
    for (const glm::vec4& t : m.GetTangents())
        EXPECT_EQ(t, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(MeshReader, FaceFormsAndEdgeCases)
{
    struct Case
    {
        const char* text;
        size_t indices;
        size_t vertices;
        const char* why;
    };
    // The numbers are expected indices, then expected vertices. They differ where corners merge:
    // three times 0/0/0 gives 3 indices but a single vertex.
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1 4/1/1\n", 3, 3, "a quad gives its first three corners"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nf 1/1 2/1 3/1\n", 3, 3, "position/uv form"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 3, 3, "position only"},
        {"v 0 0 0\nvt 0 0\nvn 0 0 1\nvn 0 0 -0\nf 1/1/1 1/1/2 1/1/1\n", 3, 2, "0.0 and -0.0 normals do not merge"},
        {"v 1 2 3\nf 0/0/0 0/0/0 0/0/0\n", 3, 1, "index 0 gives zero positions"},
        {"v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n", 3, 3, "CRLF lines"},
        {"# nothing\no thing\ng group\ns 1\nusemtl x\n", 0, 0, "statements outside the subset are skipped"},
    };
    for (const Case& c : cases)
    {
        Mesh& m = Load(c.text);
        EXPECT_EQ(m.GetIndexCount(), c.indices) << c.why;
        EXPECT_EQ(m.GetPositions().size(), c.vertices) << c.why;
    }
}

TEST_F(MeshReader, FacesPointingOutsideTheListsAreSkippedWithOneMessage)
{
    // The bad faces fail on position 99, uv 7 and position -1. OBJ allows negative indices that
    // count from the end, but this reader treats them as out of range.
    Mesh& m = Load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
                   "f 1/1/1 2/1/1 99/1/1\nf 1/1/1 2/7/1 3/1/1\nf 1/1/1 -1/1/1 3/1/1\nf 1/1/1 2/1/1 3/1/1\n");
    EXPECT_EQ(m.GetIndexCount(), 3u) << "only the good face";
    // The title starts with a space, unlike that of the warning.
    ASSERT_EQ(messages.Count(" Mesh Loading Error"), 1);
    EXPECT_NE(messages.Messages()[0].text.find("3 faces"), std::string::npos);
}

TEST_F(MeshReader, UnreadableFaceLinesAreReportedOnceAndSkipped)
{
    // One line has words instead of numbers and the other too few corners; reading goes on to the
    // good face after both.
    Mesh& m = Load("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf a b c\nf 1\nf 1/1/1 2/1/1 3/1/1\n");
    EXPECT_EQ(m.GetIndexCount(), 3u);
    ASSERT_EQ(messages.Count(" Mesh Loading Error"), 1);
    EXPECT_EQ(messages.Messages()[0].text, "m.obj: File can't be read by our simple parser :(");
}

TEST_F(MeshReader, MissingFileIsReportedAndLeavesAnEmptyMesh)
{
    // Built directly and not through Load, so no such file is ever written.
    Mesh m("absent.obj");
    EXPECT_EQ(m.GetIndexCount(), 0u);
    ASSERT_EQ(messages.Count(" Mesh Loading Error"), 1);
    EXPECT_EQ(messages.Messages()[0].text, "absent.obj: Impossible to open the file :(");
}

TEST_F(MeshReader, MeshPastTheVertexLimitIsReportedNotWrapped)
{
    std::ostringstream text;
    // Each position has a different x, so no corners merge and every triangle adds three new
    // vertices.
    const int triangles = 23400; // 70200 distinct corners
    for (int i = 0; i < triangles * 3; ++i)
        text << "v " << i << " 0 0\n";
    text << "vt 0 0\nvn 0 0 1\n";
    for (int t = 0; t < triangles; ++t)
        text << "f " << 3 * t + 1 << "/1/1 " << 3 * t + 2 << "/1/1 " << 3 * t + 3 << "/1/1\n";
    Mesh& m = Load(text.str());
    // Triangles are kept whole: the vertex count is the limit rounded down to a multiple of 3, as
    // a limit of 100 would keep 99.
    EXPECT_EQ(m.GetPositions().size(), Mesh::MaxVertices - Mesh::MaxVertices % 3);
    EXPECT_EQ(m.GetIndexCount(), m.GetPositions().size());
    // Without merging, index i must be i. A wrapped index would start again from 0, and the
    // assertion stops at the first mismatch instead of reporting each one.
    for (size_t i = 0; i < m.GetIndexCount(); ++i)
        ASSERT_EQ(m.GetIndices()[i], i) << "no index wraps";
    EXPECT_EQ(messages.Count(" Mesh Loading Error"), 1);
}

TEST_F(MeshReader, TangentsFollowTheUvDirectionWithHandedness)
{
    // A unit square whose u runs along +x and v along +y. Normal z cross tangent x gives +y, the
    // direction of v, so the handedness is 1.
    const char* plane = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
                        "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n";
    for (const glm::vec4& t : Load(plane).GetTangents())
    {
        EXPECT_NEAR(t.x, 1.0f, 1e-5f);
        EXPECT_NEAR(t.y, 0.0f, 1e-5f);
        EXPECT_EQ(t.w, 1.0f);
    }
    // The same square with u reversed: the tangent becomes -x, and z cross -x gives -y while v
    // still runs along +y, so the handedness must be -1.
    const char* mirrored = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 1 0\nvt 0 0\nvt 0 1\nvt 1 1\nvn 0 0 1\n"
                           "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n";
    for (const glm::vec4& t : Load(mirrored).GetTangents())
    {
        EXPECT_NEAR(t.x, -1.0f, 1e-5f);
        EXPECT_EQ(t.w, -1.0f);
    }
}

TEST_F(MeshReader, ShippedMeshesReadCleanly)
{
    for (const char* name : {"Quad.obj", "DefaultCube.obj", "suzanne.obj"})
    {
        // The real assets are copied into the temporary folder because Mesh looks for its files
        // there; overwriting avoids an error if the name already exists.
        std::filesystem::copy_file(std::string(OSTREL_GAME_DIR) + "/Assets/Meshes/" + name,
                                   folder.Path(std::string("Assets/Meshes/") + name),
                                   std::filesystem::copy_options::overwrite_existing);
        Mesh m(name);
        EXPECT_GT(m.GetIndexCount(), 0u) << name;
        EXPECT_EQ(m.GetIndexCount() % 3, 0u) << name;
    }
    // Covers all three meshes together, and warnings as well as errors.
    EXPECT_TRUE(messages.Messages().empty());
}
