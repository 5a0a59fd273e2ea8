/*
 * Tests how lamps light matte surfaces, how shadows fall and how the drawing is profiled. Scenes
 * are built from AddMatte quads and cubes plus one light, drawn for some frames, then judged by
 * the luminance at world points. A measured point must be visible to the camera, not hidden behind
 * the box that casts the shadow. Brightness is mostly compared between points of one image, so few
 * checks depend on absolute levels. The last test counts profiler sections instead of reading
 * pixels.
 */
#include "LitSceneFixture.h"

#include "core/Profiler2.h"
#include "graphics/RenderableHUD.h"
#include "graphics/RenderableSpecNorm.h"

#include <algorithm>

class SpotShadowFixture : public LitSceneFixture
{
protected:
    /// A white matte surface: a quad (facing +z before rotation) or a cube.
    RenderableSpecNorm* AddMatte(const std::string& mesh, const glm::vec3& position, const glm::vec3& scale)
    {
        Texture* white = Solid(glm::vec4(1.0f));
        // This texel decodes to the normal (0, 0, 1), which leaves the surface's own direction
        // unchanged.
        Texture* flat = Solid(glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
        GameObject* o = MakePlaced(mesh, position, glm::quat(1, 0, 0, 0), scale);
        return Attach<RenderableSpecNorm>(o, [&](RenderableSpecNorm& r) {
            r.SetMesh(mesh);
            r.SetShaders("SpecNorm.vert", "SpecNorm.frag");
            r.UseTexture(white);
            r.NormalMap().SetTexture(flat);
            r.Diffuse = glm::vec3(1.0f);
        });
    }
};

TEST_F(SpotShadowFixture, PointLightFallsOffWithDistance)
{
    AddMatte("Quad.obj", glm::vec3(0.0f), glm::vec3(20.0f));
    Light* l = AddLight(0, glm::vec3(0, 0, 3), glm::vec3(0, 0, -1), 0.0f);
    // Read as constant, linear and quadratic terms, the divisor is 1 + 0.05 d². It is 1.45 right
    // under the lamp (d = 3), 2.7 at x = 5 and about 8.7 at x = 12. The light also strikes at a
    // flatter angle further out, which widens the gaps.
    l->Attenuation = glm::vec3(1.0f, 0.0f, 0.05f);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 30), glm::vec3(0, 0, 0));
    Frames();
    const float under = Luminance(LitAt(glm::vec3(0, 0, 0)));
    const float near = Luminance(LitAt(glm::vec3(5, 0, 0)));
    const float far = Luminance(LitAt(glm::vec3(12, 0, 0)));
    EXPECT_GT(under, 1.5f);
    EXPECT_GT(under, near + 0.3f);
    EXPECT_GT(near, far + 0.1f);
    EXPECT_GT(far, 0.0f);
}

TEST_F(SpotShadowFixture, SpotLightLightsItsConeAndABoxCastsItsShadow)
{
    AddMatte("Quad.obj", glm::vec3(0.0f), glm::vec3(20.0f));
    // The depth map is an orthographic view: the shadow is the box moved along the light's direction,
    // onto the wall around (9, 0, 0), beside the box as the camera sees it.
    AddMatte("DefaultCube.obj", glm::vec3(4, 0, 7.5f), glm::vec3(1.0f));
    Light* l = AddLight(2, glm::vec3(0, 0, 15), glm::vec3(1, 0, -1.5f), 40.0f);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 30), glm::vec3(0, 0, 0));
    Frames();
    ASSERT_TRUE(l->enabled);
    EXPECT_FALSE(l->shadowCasters.empty());
    const float shadow = Luminance(LitAt(glm::vec3(9, 0, 0)));
    // The points above and below lie about 13 degrees off the lamp's axis and mirror each other,
    // so they should match. The point at x = -12 is about 72 degrees off, far outside the cone.
    const float above = Luminance(LitAt(glm::vec3(9, 4, 0)));
    const float below = Luminance(LitAt(glm::vec3(9, -4, 0)));
    const float outside = Luminance(LitAt(glm::vec3(-12, 0, 0)));
    EXPECT_GT(above, 0.5f);
    EXPECT_NEAR(above, below, 0.05f);
    EXPECT_LT(outside, 0.02f);
    EXPECT_LT(shadow, above * 0.5f);
    // The shadowed wall is dimmed but not as dark as the wall outside the cone.
    EXPECT_GT(shadow, outside);
}

TEST_F(SpotShadowFixture, ShadowCastersFollowTheCastShadowFlag)
{
    AddMatte("Quad.obj", glm::vec3(0.0f), glm::vec3(20.0f));
    RenderableSpecNorm* box = AddMatte("DefaultCube.obj", glm::vec3(4, 0, 7.5f), glm::vec3(1.0f));
    // The scene matches the previous test except for this flag, so the spot at (9, 0, 0) must now
    // be about as bright as its surroundings.
    box->CastShadow = false;
    AddLight(2, glm::vec3(0, 0, 15), glm::vec3(1, 0, -1.5f), 40.0f);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 30), glm::vec3(0, 0, 0));
    Frames();
    const float above = Luminance(LitAt(glm::vec3(9, 4, 0)));
    EXPECT_GT(above, 0.5f);
    EXPECT_GT(Luminance(LitAt(glm::vec3(9, 0, 0))), above * 0.9f);
}

TEST_F(SpotShadowFixture, ALampPointingStraightDownCastsItsShadow)
{
    // The floor: the quad turned to face +y.
    RenderableSpecNorm* floor = AddMatte("Quad.obj", glm::vec3(0.0f), glm::vec3(20.0f));
    auto* floorTransform = floor->GetTransform();
    // Turning by -90 degrees about x takes the quad's +z face to +y.
    floorTransform->rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
    // The rotation was written straight into the field, so the matrices must be rebuilt from it.
    floorTransform->UpdateMatrices();
    AddMatte("DefaultCube.obj", glm::vec3(0, 3, 0), glm::vec3(1.0f));
    // This direction is parallel to the y axis. A view matrix built with y as its up vector would
    // have a zero cross product here, which is why the vertical lamp has its own test.
    Light* l = AddLight(2, glm::vec3(0, 15, 0), glm::vec3(0, -1, 0), 40.0f);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 20, 20), glm::vec3(0, 0, 0));
    Frames();
    ASSERT_TRUE(l->enabled);
    // The point is under the box but open to the camera: at the box's height of 3 the line of
    // sight passes at z = 3.5, in front of it.
    const float shadow = Luminance(LitAt(glm::vec3(0, 0, 0.6f)));
    const float lit = Luminance(LitAt(glm::vec3(3, 0, 0.6f)));
    EXPECT_GT(lit, 0.5f);
    EXPECT_LT(shadow, lit * 0.5f);
}

TEST_F(SpotShadowFixture, EachShadowCasterAndEachHUDElementIsDrawnInARenderSection)
{
    AddMatte("Quad.obj", glm::vec3(0.0f), glm::vec3(20.0f));
    RenderableSpecNorm* box = AddMatte("DefaultCube.obj", glm::vec3(4, 0, 7.5f), glm::vec3(1.0f));
    box->CastShadow = false;   // its section opens all the same
    Light* l = AddLight(2, glm::vec3(0, 0, 15), glm::vec3(1, 0, -1.5f), 40.0f);
    GameObject* badge = NewObject("Badge");
    badge->NeedSpace = false;
    AddComponent<Transform>(badge, "Transform");
    auto* hud = AddComponent<RenderableHUD>(badge, "RenderableHUD");
    hud->SetShaders("HUD.vert", "HUD.frag");
    hud->SetMesh("Quad.obj");
    // The badge is assembled by hand, so it is initialised after its shaders and mesh have been
    // set.
    InitObjects();
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 30), glm::vec3(0, 0, 0));
    Frames();
    ASSERT_TRUE(l->enabled);

    SectionProfiler& profiler = Profiler2::Instance();
    // Closes off what earlier frames recorded, so that the count covers the single Update below.
    profiler.EndFrame();
    // The outer section becomes records[0], the parent under which the Render sections are
    // expected.
    profiler.Start("Graphics");
    gm->Update(0.0f);
    profiler.End("Graphics", 1.0);
    const std::vector<ProfilerData>& records = profiler.GetRecords();
    const auto sections = std::count_if(records.begin(), records.end(),
                                        [](const ProfilerData& r) { return r.name == "Render"; });
    // The sum is exact: a box with CastShadow off still counts among the casters, and ordinary
    // scene draws must add no Render section.
    EXPECT_EQ(std::size_t(sections), l->shadowCasters.size() + gm->hudList.size());
    // A section left open would take the next one as its own child, and the outer section would
    // then have fewer direct children than the count.
    EXPECT_EQ(records[0].children.size(), std::size_t(sections)) << "every section closed inside the frame's";
    profiler.EndFrame();
}
