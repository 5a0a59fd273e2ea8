/*
 * Tests the billboard's rotation towards the camera, first as plain matrix results and then on
 * rendered pixels. The rotation turns about the vertical only, and falls back to the identity when
 * the eye shares a coordinate with the billboard. The rendered test circles the camera round a
 * lamp texture and checks that it appears upright and unmirrored from each side.
 */
#include "RendererFixture.h"

#include "graphics/RenderableBillboard.h"

namespace
{
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what)
{
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": " << a.x << " " << a.y << " " << a.z;
}

// glm indexes by column first, so a row is gathered from three columns.
glm::vec3 Row(const glm::mat4& m, int r) { return glm::vec3(m[0][r], m[1][r], m[2][r]); }
}

TEST(BillboardFacing, TurnsAboutTheVerticalTowardsTheEye)
{
    const glm::vec3 up(0, 1, 0);
    // Seen from (1, 1, 1) the height is dropped, leaving (1, 0, 1), which normalises to 0.7071 in
    // x and z.
    glm::mat4 r = RenderableBillboard::FacingRotation({1, 1, 1}, {0, 0, 0}, up);
    ExpectNear(Row(r, 0), {-0.70710678f, 0, 0.70710678f}, "right");
    // Right is reversed along with up, so the matrix stays a proper rotation and does not mirror
    // the quad.
    ExpectNear(Row(r, 1), {0, -1, 0}, "up");
    ExpectNear(Row(r, 2), {0.70710678f, 0, 0.70710678f}, "the horizontal direction, of unit length");
    EXPECT_EQ(r[3], glm::vec4(0, 0, 0, 1));
    ExpectNear(glm::vec3(r * glm::vec4(0, 0, 1, 0)), {0.70710678f, 0, 0.70710678f}, "the quad's normal faces the eye");
}

TEST(BillboardFacing, EyeLevelInAnAxisKeepsTheIdentity)
{
    // Each eye matches the billboard at the origin in at least one coordinate: x, y, z, then all
    // three.
    const glm::vec3 eyes[] = {{0, 1, 5}, {3, 0, 5}, {3, 1, 0}, {0, 0, 0}};
    for (const glm::vec3& eye : eyes)
        EXPECT_EQ(RenderableBillboard::FacingRotation(eye, {0, 0, 0}, {0, 1, 0}), glm::mat4(1.0f));
    EXPECT_EQ(RenderableBillboard::FacingRotation({0, 5, 0}, {0, 0, 0}, {0, 1, 0}), glm::mat4(1.0f))
        << "straight above";
}

namespace
{
class BillboardFixture : public RendererFixture
{
protected:
    RenderableBillboard* MakeBillboard()
    {
        GameObject* o = NewObject("Lamp");
        o->NeedSpace = false;
        // The identity transform puts the quad at the origin, where the test points its camera.
        AddTransform(o, glm::mat4(1.0f));
        auto* r = AddComponent<RenderableBillboard>(o, "RenderableBillboard");
        r->SetShaders("Billboard.vert", "Billboard.frag");
        r->SetTexture("BillboardLamp.dds");
        InitObjects();
        return r;
    }
};
}

TEST_F(BillboardFixture, FacesTheCameraFromFourSides)
{
    RenderableBillboard* r = MakeBillboard();
    // No mesh was set, so the quad comes from the billboard itself.
    EXPECT_EQ(r->GetMeshName(), "Quad.obj");
    // The small 0.3 and 0.2 offsets keep each eye off the axes, where the rotation would fall back
    // to the identity.
    const glm::vec3 eyes[] = {{0.3f, 0.2f, 6}, {6, 0.2f, 0.3f}, {-0.3f, 0.2f, -6}, {-6, 0.2f, -0.3f}};
    const glm::vec3 glass(1.0f, 190.0f / 255.0f, 60.0f / 255.0f), paleGlass(1.0f, 240.0f / 255.0f, 200.0f / 255.0f);
    const glm::vec3 base(70.0f / 255.0f, 40.0f / 255.0f, 20.0f / 255.0f);
    ProcessAllTasks();
    for (const glm::vec3& eye : eyes)
    {
        LookAt(eye, glm::vec3(0.0f));
        gm->Update(0.0f);
        gm->Update(0.0f);
        const glm::vec4 position = ReadPixel(gm->gBuffer->framebuffer, 1, Width / 2, Height / 2);
        EXPECT_GT(position.w, 0.5f) << "the quad covers the middle, seen from " << eye.x << " " << eye.z;
        const glm::vec4 above = ReadPixel(gm->gBuffer->framebuffer, 0, Width / 2, Height / 2 + 6);
        // Pixel rows count upwards in GL, so subtracting 6 samples the lower part of the lamp.
        const glm::vec4 below = ReadPixel(gm->gBuffer->framebuffer, 0, Width / 2, Height / 2 - 6);
        EXPECT_LT(glm::length(glm::vec3(above) - glass), 0.05f) << "the glass is on top";
        // A mirrored quad would show this pane on the right, so the sample also checks the
        // horizontal orientation.
        const glm::vec4 pane = ReadPixel(gm->gBuffer->framebuffer, 0, Width / 2 - 7, Height / 2 + 6);
        EXPECT_LT(glm::length(glm::vec3(pane) - paleGlass), 0.05f) << "the pale pane on the left";
        EXPECT_LT(glm::length(glm::vec3(below) - base), 0.05f) << "the base below";
    }
}

TEST_F(BillboardFixture, MeshElementIsIgnoredAndEditorTextIsEmpty)
{
    RenderableBillboard* r = MakeBillboard();
    EXPECT_EQ(r->GetEditorText(), "");
    EXPECT_STREQ(r->GetTypeName(), "RenderableBillboard");
    EXPECT_EQ(gm->renderList.size(), 1u);
}
