/*
 * Renders small scenes and compares pixels to check the lighting, fog and HUD passes. Each test
 * places its objects, lets ProcessAllTasks load their assets, aims the camera and calls Update,
 * then reads the lit target, the HUD target or the window. The expected values are mostly
 * comparisons between two pixels, so they do not depend on exact shading. HUDFixture builds on
 * LightingFixture and adds a quad over one corner of the screen.
 */
#include "RendererFixture.h"

#include "graphics/Light.h"
#include "graphics/HUD.h"
#include "graphics/RenderableHUD.h"
#include "flow/LoadingBehavior.h"

#include <glm/gtc/matrix_transform.hpp>

namespace
{
// An unweighted sum of the channels, so white gives 3 and not 1; the thresholds below are on that
// scale.
float Luminance(const glm::vec4& c) { return c.r + c.g + c.b; }
float Distance(const glm::vec4& c, const glm::vec3& f) { return glm::length(glm::vec3(c) - f); }
}

class LightingFixture : public RendererFixture
{
protected:
    // Adds a white lamp with no highlight and constant attenuation, so brightness depends on the
    // angle of the surface and not on its distance. The object gets no Transform, and the position
    // is written straight into the light before InitObjects initialises it.
    Light* AddPointLight(const glm::vec3& position)
    {
        GameObject* o = NewObject("Lamp");
        o->NeedSpace = false;
        auto* light = AddComponent<Light>(o, "Light");
        light->Position = glm::vec4(position, 1.0f);
        light->IntDif = glm::vec3(1.0f);
        light->IntSpec = glm::vec3(0.0f);
        light->Attenuation = glm::vec3(1.0f, 0.0f, 0.0f);
        light->Radius = 0.0f;
        InitObjects();
        return light;
    }
};

TEST_F(LightingFixture, PointLightMakesItsSideOfTheCubeBrighter)
{
    // With the sun black and the fog starting far behind the cube, the lamp alone makes the two
    // faces differ.
    gm->fog.sunColor = glm::vec3(0.0f);
    gm->fog.minFogDistance = gm->fog.maxFogDistance = 10000.0f;
    // Turned 45 degrees: the right face looks towards +x+z, the left one towards -x+z.
    MakeObject("Cube", glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // Seen from the cube's centre, the light direction makes a cosine of about 0.95 with the right
    // face's normal (9 / 1.41 / 6.71) and a negative one with the left face's, which therefore
    // gets no diffuse light.
    AddPointLight(glm::vec3(6.0f, 0.0f, 3.0f));
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    gm->Update(0.0f);

    // The cube's vertical edge is in the middle of the picture, so 8 pixels to either side lie on
    // the two different faces.
    glm::vec4 right = ReadPixel(gm->render->framebuffer, 0, Width / 2 + 8, Height / 2);
    glm::vec4 left = ReadPixel(gm->render->framebuffer, 0, Width / 2 - 8, Height / 2);
    EXPECT_GT(Luminance(right), 0.5f);
    EXPECT_GT(Luminance(right), Luminance(left) + 0.3f);
}

TEST_F(LightingFixture, SunLightsFacesTurnedTowardsIt)
{
    gm->fog.sunColor = glm::vec3(1.0f);
    // The right face's normal is at 45 degrees to the incoming light, a cosine of about 0.71,
    // while the left face is turned away. No lamp is added, so the sun alone must make the
    // difference.
    gm->fog.sunDirection = glm::vec3(-1.0f, 0.0f, 0.0f); // travelling towards -x: lights faces looking +x
    gm->fog.minFogDistance = gm->fog.maxFogDistance = 10000.0f;
    MakeObject("Cube", glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0)));
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    gm->Update(0.0f);
    glm::vec4 right = ReadPixel(gm->render->framebuffer, 0, Width / 2 + 8, Height / 2);
    glm::vec4 left = ReadPixel(gm->render->framebuffer, 0, Width / 2 - 8, Height / 2);
    EXPECT_GT(Luminance(right), Luminance(left) + 0.5f);
}

TEST_F(LightingFixture, FogTurnsDistantSurfacesTowardsTheFogColour)
{
    MakeObject("Cube", glm::scale(glm::mat4(1.0f), glm::vec3(20.0f)));
    ProcessAllTasks();
    const glm::vec3 fogColour = gm->fog.fogColor;
    struct Case
    {
        float distance;
        glm::vec4 colour{0.0f};
    };
    // Only the distances are given here; the loop fills in each colour, and the checks after it
    // compare neighbouring cases.
    Case cases[] = {{60.0f}, {300.0f}, {520.0f}};
    for (Case& c : cases)
    {
        LookAt(glm::vec3(0, 0, c.distance), glm::vec3(0, 0, 0));
        gm->Update(0.0f);
        c.colour = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height / 2);
    }
    // Each step away must bring the colour closer to the fog's, and at 520 units the surface has
    // almost merged with it.
    EXPECT_GT(Distance(cases[0].colour, fogColour), Distance(cases[1].colour, fogColour));
    EXPECT_GT(Distance(cases[1].colour, fogColour), Distance(cases[2].colour, fogColour));
    EXPECT_LT(Distance(cases[2].colour, fogColour), 0.25f);
}

class HUDFixture : public LightingFixture
{
protected:
    // A HUD quad placed straight in clip space over the top-right quarter of the screen.
    RenderableHUD* AddOverlay(const std::string& name)
    {
        LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
        // A screen-space object: no octree leaf; the HUD places it by its position and scale.
        GameObject* o = NewObject(name);
        o->NeedSpace = false;
        auto* t = AddComponent<Transform>(o, "Transform");
        // Centre 0.5 with half size 0.5 spans 0 to 1 on both axes, which is the top-right quarter
        // of clip space.
        t->position = glm::vec3(0.5f, 0.5f, 0.0f);
        t->scale = glm::vec3(0.5f, 0.5f, 1.0f);
        auto* hudQuad = AddComponent<RenderableHUD>(o, "RenderableHUD");
        // Shaders and mesh are named before InitObjects, and the tasks are processed after it, so
        // the quad is ready to draw when this returns.
        hudQuad->SetShaders("HUD.vert", "HUD.frag");
        hudQuad->SetMesh("Quad.obj");
        InitObjects();
        ProcessAllTasks();
        return hudQuad;
    }
    // Reads the HUD's own target, where alpha tells whether the quad was drawn: 0 where nothing
    // was, close to 1 where it covers the pixel.
    float CornerAlpha() { return ReadPixel(gm->hud->framebuffer, 0, Width - 5, Height - 5).a; }
};

TEST_F(HUDFixture, HUDIsDrawnOverTheScene)
{
    AddOverlay("Overlay");
    gm->Update(0.0f);

    // Framebuffer 0 is the window, where scene and HUD are already combined; hudTarget is the same
    // corner before that step.
    glm::vec4 hudPixel = ReadPixel(0, 0, Width - 5, Height - 5);
    glm::vec4 scenePixel = ReadPixel(0, 0, 5, 5);
    glm::vec4 hudTarget = ReadPixel(gm->hud->framebuffer, 0, Width - 5, Height - 5);
    EXPECT_GT(hudTarget.a, 0.99f) << "the quad covers its corner of the HUD target";
    EXPECT_NEAR(hudPixel.r, hudTarget.r, 0.02f) << "the HUD replaces the scene where it is opaque";
    EXPECT_NEAR(hudPixel.g, hudTarget.g, 0.02f);
    // Guards against a quad that happens to have the sky's colour, which would make the two checks
    // above pass without any HUD.
    EXPECT_GT(Distance(hudPixel, gm->fog.fogColor), 0.1f);
    EXPECT_EQ(ReadPixel(gm->hud->framebuffer, 0, 5, 5).a, 0.0f) << "nothing drawn outside the quad";
    EXPECT_NEAR(scenePixel.r, gm->fog.fogColor.r, 0.02f) << "the sky outside the HUD";
    EXPECT_NEAR(scenePixel.b, gm->fog.fogColor.b, 0.02f);
}

TEST_F(HUDFixture, HiddenHUDRenderableIsDrawnFromTheSecondFrameOn)
{
    AddOverlay("Overlay")->Visible = false;
    gm->Update(0.0f);
    EXPECT_EQ(CornerAlpha(), 0.0f);
    // Nothing in the test sets Visible back, so the quad can appear now only because the previous
    // frame's HUD pass turned it on, too late for that frame.
    gm->Update(0.0f);
    EXPECT_GT(CornerAlpha(), 0.99f) << "the HUD pass forces its objects to draw";
}

TEST_F(HUDFixture, CursorIsDrawnOnlyWhenTheLoadingScreenIsOff)
{
    // The object's name is what counts here: the quad from the other tests, now called "Cursor",
    // obeys the loading screen.
    AddOverlay("Cursor");
    gm->Update(0.0f);
    EXPECT_EQ(CornerAlpha(), 0.0f) << "without \"Loading_Blue\" the cursor is not drawn";

    GameObject* loading = NewObject("Loading_Blue");
    loading->NeedSpace = false;
    auto* behaviour = AddComponent<LoadingBehavior>(loading, "LoadingBehavior");
    InitObjects();
    ASSERT_EQ(behaviour->GetLoadingFlag(), 1) << "the loading screen shows from its Init";
    gm->Update(0.0f);
    EXPECT_EQ(CornerAlpha(), 0.0f) << "hidden while loading";
    // After Hide the loading object still exists but is no longer loading, the one state of the
    // three in which the cursor is drawn.
    behaviour->Hide();
    gm->Update(0.0f);
    EXPECT_GT(CornerAlpha(), 0.99f);
}
