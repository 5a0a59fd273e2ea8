/*
 * Draws beams through the real renderer and checks the result in three ways: pixels read back from
 * the G-buffer and the lit target, GL state after a draw, and the laser segments queued for the
 * lighting. The fixture makes one laser, and each test then drives it through a whole frame or
 * calls Draw and Update directly. Updating an active laser queues its segment in the graphics
 * manager, and the lighting pass consumes that queue within the same frame.
 */
#include "RendererFixture.h"

#include "graphics/BeamMesh.h"
#include "graphics/RenderableShoot.h"

namespace
{
class BeamFixture : public RendererFixture
{
protected:
    // Shaders and end points are set before InitObjects, so the component is fully described when
    // it is initialised. The object gets no Transform, because the beam's points are given
    // directly.
    RenderableShoot* MakeLaser(const glm::vec3& start, const glm::vec3& end, float thickness)
    {
        GameObject* o = NewObject("LaserBeam");
        o->NeedSpace = false;
        auto* r = AddComponent<RenderableShoot>(o, "RenderableShoot");
        r->SetShaders("LaserD.vert", "LaserD.frag");
        r->SetLaserBeam(start, end, thickness);
        InitObjects();
        return r;
    }

    // The lit colour of the render target at a pixel after one frame.
    glm::vec4 LitPixel(int x, int y)
    {
        // A time step of zero still runs a complete frame, so the pixel read afterwards includes
        // the lighting.
        gm->Update(0.0f);
        return ReadPixel(gm->render->framebuffer, 0, x, y);
    }
};
}

TEST_F(BeamFixture, LaserIsDrawnBetweenItsTwoPoints)
{
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 9));
    RenderableShoot* laser = MakeLaser({-3, 0, 0}, {3, 0, 0}, 0.4f);
    ASSERT_NE(laser->GetBeamMesh(), nullptr);
    EXPECT_EQ(laser->GetBeamMesh()->positions.size(), 4u) << "one quad";
    ProcessAllTasks();
    gm->Update(0.0f);
    const unsigned g = gm->gBuffer->framebuffer;
    const glm::vec4 middle = ReadPixel(g, 4, Width / 2, Height / 2);
    EXPECT_GT(middle.r, 0.5f) << "red glow along the beam";
    EXPECT_GT(middle.r, middle.b + 0.2f);
    // The beam runs horizontally through the middle row, so 15 pixels higher is beside it, and
    // column 5 in the same row lies past its left end.
    EXPECT_EQ(ReadPixel(g, 4, Width / 2, Height / 2 + 15).r, 0.0f) << "nothing beside the beam";
    EXPECT_EQ(ReadPixel(g, 4, 5, Height / 2).r, 0.0f) << "nothing past its end";
    EXPECT_EQ(ReadPixel(g, 1, Width / 2, Height / 2).w, 0.0f) << "the G-buffer position is left alone";
}

TEST_F(BeamFixture, DrawRestoresCullingAndBlending)
{
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 9));
    RenderableShoot* laser = MakeLaser({-3, 0, 0}, {3, 0, 0}, 0.4f);
    // Draw is called directly, without a frame around it, so the state seen next is what this one
    // call left behind.
    laser->Draw(&gm->GetCurrentCamera(), false);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(laser->offset, 0.005f) << "a drawn frame moves the pattern";
    // Only the pause differs from the first draw, so an unchanged offset shows that the animation
    // stops while drawing is still allowed.
    engine->SetPaused(true);
    laser->Draw(&gm->GetCurrentCamera(), false);
    EXPECT_EQ(laser->offset, 0.005f) << "not while paused";
}

TEST_F(BeamFixture, LaserLightsANearbySurface)
{
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 9));
    // A wall just behind the beam; the probe looks at the wall a little below the beam.
    MakeObject("Wall", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -1.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(8, 8, 1)));
    RenderableShoot* laser = MakeLaser({-12, 0.5f, 0}, {12, 0.5f, 0}, 0.2f);
    ProcessAllTasks();
    const int x = Width / 2, y = Height / 2 - 8;
    // The dark reading comes first and uses the same pixel, so the difference between the two
    // frames is the laser's own light.
    laser->active = false;
    const glm::vec4 dark = LitPixel(x, y);
    EXPECT_TRUE(gm->lasers.empty()) << "the lighting pass empties the segments";
    laser->active = true;
    const glm::vec4 lit = LitPixel(x, y);
    EXPECT_GT(lit.r - dark.r, 0.05f) << "the laser reddens the wall";
    EXPECT_GT(lit.r - dark.r, lit.b - dark.b);
}

TEST_F(BeamFixture, OnlyActiveVisibleLasersReachTheLighting)
{
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 9));
    RenderableShoot* beam = MakeLaser({-8, 0, 0}, {8, 0, 0}, 0.2f);
    struct Case
    {
        bool active, visible, shot;
        std::size_t segments;
    };
    // The first row is the one that queues a segment. Each other row changes one condition:
    // inactive, invisible, or animated as a shot.
    const Case cases[] = {{true, true, false, 1}, {false, true, false, 0}, {true, false, false, 0}, {true, true, true, 0}};
    for (const Case& c : cases)
    {
        // The queue is emptied by hand because no lighting pass runs here, and segments of earlier
        // cases would add up.
        gm->lasers.clear();
        beam->active = c.active;
        beam->Visible = c.visible;
        beam->animated = c.shot ? 1 : 0;
        beam->Update(0.0f);
        EXPECT_EQ(gm->lasers.size(), c.segments) << c.active << c.visible << c.shot;
    }
}

TEST_F(BeamFixture, UpdateRebuildsChangedAndAnimatedBeams)
{
    RenderableShoot* beam = MakeLaser({0, 0, 0}, {0, 0, 10}, 1.0f);
    beam->Update(0.0f);
    // Setting the same values again must not mark the beam dirty. A changed end point does, and
    // the next Update rebuilds and clears the mark.
    beam->SetLaserBeam({0, 0, 0}, {0, 0, 10}, 1.0f);
    EXPECT_FALSE(beam->dirty);
    beam->SetLaserBeam({0, 0, 0}, {0, 0, 20}, 1.0f);
    beam->Update(0.0f);
    EXPECT_FALSE(beam->dirty);
    EXPECT_EQ(beam->GetBeamMesh()->positions.front(), glm::vec3(0, 0, 20)) << "rebuilt as one quad to the new end";

    beam->SetShaders("ShootD.vert", "ShootD.frag");
    beam->SetBeam({0, 0, 0}, {0, 0, 100}, 1.0f, 10.0f, 2.0f, 6.25f, 25.0f, 1, 1);
    beam->Update(0.0f);
    // Two vertices for each of the 199 points of a curved strip.
    EXPECT_EQ(beam->GetBeamMesh()->positions.size(), 2u * 199u);
    // A fresh build starts u at 0.995, so 0.005 proves that the strip went through regeneration.
    EXPECT_NEAR(beam->GetBeamMesh()->texCoords.front().x, 0.005f, 1e-6f) << "regenerated while the offset is below 0.2";
    beam->offset = 0.5f;
    // With the mesh emptied by hand, any vertices found after Update must have been generated by
    // it.
    beam->GetBeamMesh()->Clear();
    beam->Update(0.0f);
    EXPECT_TRUE(beam->GetBeamMesh()->positions.empty()) << "mode 1 past 0.2 keeps its strip";
    beam->mode = 2;
    beam->Update(0.0f);
    EXPECT_FALSE(beam->GetBeamMesh()->positions.empty()) << "mode 2 is regenerated every frame";
}

TEST_F(BeamFixture, InactiveBeamIsNeitherDrawnNorAnimated)
{
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 9));
    RenderableShoot* laser = MakeLaser({-3, 0, 0}, {3, 0, 0}, 0.4f);
    laser->active = false;
    ProcessAllTasks();
    gm->Update(0.0f);
    EXPECT_EQ(ReadPixel(gm->gBuffer->framebuffer, 4, Width / 2, Height / 2).r, 0.0f);
    EXPECT_EQ(laser->offset, 0.0f);
}
