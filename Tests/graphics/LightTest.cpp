/*
 * Tests a light from its data to its depth map: sort order, following a parent, the shadow camera,
 * the saved file and the editor text. These parts are plain calculation and need no window. The
 * LightGL tests then run real frames in the lit scene fixture, where initialising a spot light
 * creates the depth texture and framebuffer and Terminate frees them. Type 2 marks a spot light
 * throughout.
 */
#include "LitSceneFixture.h"
#include "XmlTestWriter.h"

#include "graphics/Light.h"
#include "graphics/ShaderProgram.h"
#include "objects/XMLSerializer.h"

#include <glm/gtc/matrix_access.hpp>

#include <cmath>

namespace
{
bool Finite(const glm::mat4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r]))
                return false;
    return true;
}

// Builds a spot light that belongs to no object and is never initialised, so it has matrices but
// no depth map. The w of 1 makes the position a point and the w of 0 makes the direction a pure
// vector.
Light MakeSpot(const glm::vec3& position, const glm::vec3& direction, float cutoff)
{
    Light l;
    l.Type = 2;
    l.Position = glm::vec4(position, 1.0f);
    l.Direction = glm::vec4(direction, 0.0f);
    l.Cutoff = cutoff;
    return l;
}

// Takes a world point through the shadow matrix and divides by w, giving map coordinates. Points
// inside the map come out between 0 and 1 on each axis, with 0.5 in the middle.
glm::vec3 ShadowCoordinates(const Light& l, const glm::vec3& p)
{
    const glm::vec4 c = l.shadowMatrix * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
}
}

TEST(LightOrder, SpotLightsFirstThenByTypeThenNearestToTheEye)
{
    GraphicsManager gm(GraphicsManager::WithoutContext);
    if (gm.cameras.empty())
        gm.cameras.emplace_back(1000.0f, 60.0f, glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    // CompareLights is given only two lights, so the eye it measures from has to be set on the
    // current camera.
    gm.GetCurrentCamera().eye = glm::vec3(0.0f);
    Light far, near, spot, one, three;
    far.Position = glm::vec4(5, 0, 0, 1);
    near.Position = glm::vec4(3, 0, 0, 1);
    spot.Type = 2;
    spot.Position = glm::vec4(100, 0, 0, 1);
    one.Type = 1;
    three.Type = 3;
    struct Case
    {
        const Light* a;
        const Light* b;
        bool aFirst;
    };
    // The spot light at distance 100 still beats the point light at 3, and far, 5 units away,
    // beats the type 1 light at the origin, so distance decides only between equal types. The last
    // pair compares a light with itself: the answer must be false, because std::sort needs a
    // strict ordering.
    const Case cases[] = {{&near, &far, true}, {&far, &near, false}, {&spot, &near, true}, {&near, &spot, false},
                          {&far, &one, true},  {&one, &three, true}, {&three, &one, false}, {&near, &near, false}};
    for (const Case& c : cases)
        EXPECT_EQ(CompareLights(c.a, c.b), c.aFirst);
}

TEST(LightUpdate, ChildLightAddsOnlyItsParentsPosition)
{
    GameObject parent, child;
    Transform parentTransform, childTransform;
    parentTransform.position = glm::vec3(10, 0, 0);
    // The quarter turn is there to be ignored. Applied to the child's offset (1, 0, 0), it would
    // give (10, 0, -1) instead of the expected (11, 0, 0).
    parentTransform.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    childTransform.position = glm::vec3(1, 0, 0);
    parent.AddComponent("Transform", &parentTransform);
    child.AddComponent("Transform", &childTransform);
    child.Parent = &parent;
    Light light;
    child.AddComponent("Light", &light);
    // Init is not called in this test, so the link to the transform is set by hand.
    light.transform = &childTransform;
    light.Update(0.0f);
    EXPECT_EQ(light.Position, glm::vec4(11, 0, 0, 1));

    // A light without an object has nothing to follow: Update leaves its position as it was,
    // including the w of 0.
    Light alone;
    alone.Position = glm::vec4(4, 5, 6, 0);
    alone.Update(0.0f);
    EXPECT_EQ(alone.Position, glm::vec4(4, 5, 6, 0));
    // The components live on this stack, not in pools.
    parent.Components.clear();
    child.Components.clear();
}

TEST(LightShadowCamera, OrthographicDepthMapAndConeFieldOfView)
{
    Light l = MakeSpot(glm::vec3(0.0f), glm::vec3(0, 0, -1), 30.0f);
    l.UpdateShadowCamera();
    // The cutoff is the angle from the axis to the edge of the cone, so the field of view is twice
    // that.
    EXPECT_FLOAT_EQ(l.shadowCamera.fieldOfView, 60.0f);
    // An orthographic scale of 0.01 is 2 / 200, so the map reaches 100 units to each side of the
    // axis. That is why x = 100 lands on the map's edge at 1.0 below.
    EXPECT_NEAR(l.shadowCamera.projection[0][0], 0.01f, 1e-6f);
    const glm::vec3 centre = ShadowCoordinates(l, glm::vec3(0, 0, -250));
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    // Orthographic depth is linear, so a depth of 0.5 at 250 units puts the middle of the depth
    // range there.
    EXPECT_NEAR(centre.z, 0.5f, 1e-3f);
    EXPECT_NEAR(ShadowCoordinates(l, glm::vec3(100, 0, -250)).x, 1.0f, 1e-4f);
    EXPECT_TRUE(l.shadowCamera.IsPointInFrustum(glm::vec3(0, 0, -50)));
    // Casters are chosen by the cone, not by the wider map. At 50 units the 30-degree cone reaches
    // 50 * tan(30) = 28.9, so y = 80 is outside it although the map itself extends to 100.
    EXPECT_FALSE(l.shadowCamera.IsPointInFrustum(glm::vec3(0, 80, -50)));
}

TEST(LightShadowCamera, StraightUpAndDownGiveAFiniteCamera)
{
    // These directions are parallel to the usual up vector, where the cross product of a look-at
    // matrix is zero and normalising it gives NaN. The third one also has length 3, so the
    // direction may not be taken as a unit vector.
    for (const glm::vec3& direction : {glm::vec3(0, -1, 0), glm::vec3(0, 1, 0), glm::vec3(0, -3, 0)})
    {
        Light l = MakeSpot(glm::vec3(2, 10, 3), direction, 30.0f);
        l.UpdateShadowCamera();
        EXPECT_TRUE(Finite(l.shadowMatrix));
        EXPECT_TRUE(Finite(l.shadowCamera.view));
        // One NaN or infinite component makes the whole sum non-finite, so a single check covers
        // the plane.
        for (const glm::vec4& plane : l.shadowCamera.frustumPlanes)
            EXPECT_TRUE(std::isfinite(plane.x + plane.y + plane.z + plane.w));
        // The point on the light's axis lands in the middle of the map and inside the caster volume.
        const glm::vec3 onAxis = glm::vec3(2, 10, 3) + glm::normalize(direction) * 20.0f;
        const glm::vec3 s = ShadowCoordinates(l, onAxis);
        EXPECT_NEAR(s.x, 0.5f, 1e-4f);
        EXPECT_NEAR(s.y, 0.5f, 1e-4f);
        EXPECT_TRUE(l.shadowCamera.IsPointInFrustum(onAxis));
    }
}

TEST(LightShadowCamera, ConesWiderThanTheCameraKeepTheirCasters)
{
    // A 60-degree cutoff is a 120-degree cone: the caster volume is then the depth map's own box.
    Light l = MakeSpot(glm::vec3(0.0f), glm::vec3(0, 0, -1), 60.0f);
    l.UpdateShadowCamera();
    EXPECT_TRUE(l.shadowCamera.IsPointInFrustum(glm::vec3(0, 0, -50)));
    // At x = 80 the point is within the map's half width of 100, and at x = 120 below it is past
    // it.
    EXPECT_TRUE(l.shadowCamera.IsPointInFrustum(glm::vec3(80, 0, -50)));
    EXPECT_FALSE(l.shadowCamera.IsPointInFrustum(glm::vec3(0, 0, 50)));
    EXPECT_FALSE(l.shadowCamera.IsPointInFrustum(glm::vec3(120, 0, -50)));
}

TEST(LightFile, SavedInOrderAndReadBack)
{
    Light l = MakeSpot(glm::vec3(1, 2, 3), glm::vec3(0, -1, 0), 35.0f);
    l.IntAmb = glm::vec3(0.1f, 0.2f, 0.3f);
    l.IntDif = glm::vec3(0.9f, 0.8f, 0.7f);
    l.IntSpec = glm::vec3(0.5f);
    l.Attenuation = glm::vec3(1.0f, 0.05f, 0.01f);
    l.Exponent = 4.0f;
    l.Radius = 60.0f;
    l.Far = 300.0f;
    XmlTestWriter writer;
    l.Serialize(writer);
    EXPECT_EQ(writer.ComponentName(), "Light");
    const std::vector<std::string> order = {"Type",     "Position", "IntAmb", "IntDif", "IntSpec",     "Direction",
                                            "Exponent", "Cutoff",   "Radius", "Attenuation", "Far"};
    // The order of the written elements is part of the format, so the names are compared as a
    // sequence and not as a set.
    EXPECT_EQ(writer.ChildNames(), order);
    const std::string path = (std::filesystem::temp_directory_path() / "ostrel_light_roundtrip.xml").string();
    ASSERT_TRUE(writer.Save(path));
    XMLSerializer reader(path);
    Light read;
    read.Deserialize(reader);
    EXPECT_EQ(read.Type, 2);
    // The vectors are compared exactly, so values such as 0.1f must be written with enough digits
    // to come back as the same float.
    EXPECT_EQ(read.Position, l.Position);
    EXPECT_EQ(read.IntAmb, l.IntAmb);
    EXPECT_EQ(read.IntDif, l.IntDif);
    EXPECT_EQ(read.IntSpec, l.IntSpec);
    EXPECT_EQ(read.Direction, l.Direction);
    EXPECT_EQ(read.Attenuation, l.Attenuation);
    EXPECT_FLOAT_EQ(read.Exponent, 4.0f);
    EXPECT_FLOAT_EQ(read.Cutoff, 35.0f);
    EXPECT_FLOAT_EQ(read.Radius, 60.0f);
    EXPECT_FLOAT_EQ(read.Far, 300.0f);
    std::filesystem::remove(path);
}

TEST(LightEditorText, WrittenWithoutFarAndApplied)
{
    Light l;
    l.IntDif = glm::vec3(1.0f, 0.5f, 0.0f);
    l.Radius = 12.5f;
    // Each name is followed by its one, three or four values, all separated by '#'. A new light
    // has type 0 and points along +x.
    EXPECT_EQ(l.GetEditorText(), "LightCmp#type#0#pos#0#0#0#intAmb#0#0#0#intDif#1#0.5#0#intSpec#0#0#0#"
                                 "attenuation#0#0#0#radius#12.5#direction#1#0#0#0#exponent#0#cutoff#0#");
    // The unknown name "bogus" has no value and must not swallow the "radius" after it. The fields
    // come in a different order from the written one, and several are left out.
    const std::string text = "LightCmp#type#2#bogus#radius#40#intDif#0.25#0.5#0.75#direction#0#-1#0#0#";
    // The second argument is where the first field name starts, just past the component's own
    // name.
    l.ApplyEditorText(text, std::string("LightCmp#").size());
    EXPECT_EQ(l.Type, 2);
    EXPECT_FLOAT_EQ(l.Radius, 40.0f);
    EXPECT_EQ(l.IntDif, glm::vec3(0.25f, 0.5f, 0.75f));
    EXPECT_EQ(l.Direction, glm::vec4(0, -1, 0, 0));
    // Becoming type 2 through the text alone does not create a depth map.
    EXPECT_FALSE(l.HasShadowMap());
}

using LightGL = LitSceneFixture;

TEST_F(LightGL, SpotLightMakesACompleteDepthMapAndFreesIt)
{
    Light* l = AddLight(2, glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 30.0f);
    ASSERT_TRUE(l->HasShadowMap());
    glBindFramebuffer(GL_FRAMEBUFFER, l->shadowFramebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, l->depthTexture);
    GLint format = 0, width = 0, height = 0, compare = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, &compare);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(format, GL_DEPTH_COMPONENT32F);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
    // In this mode a lookup through a shadow sampler returns the result of a depth comparison
    // instead of the stored depth.
    EXPECT_EQ(compare, GL_COMPARE_REF_TO_TEXTURE);
    // The names are copied first so that they can still be queried after Terminate has released
    // the objects.
    const unsigned texture = l->depthTexture, framebuffer = l->shadowFramebuffer;
    EXPECT_EQ(gm->lights.front(), l);
    l->Terminate();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_TRUE(gm->lights.empty());
}

TEST_F(LightGL, LightMadeSpotAfterInitNeverDrawsItsShadowPassIntoTheWindow)
{
    MakeObject("Cube", glm::mat4(1.0f));
    Light* l = AddLight(0, glm::vec3(0, 0, 5), glm::vec3(0, 0, -1), 30.0f);
    // The light was initialised as type 0 and so got no depth map; only now does it become a spot
    // light.
    l->ApplyEditorText("LightCmp#type#2#radius#40#", std::string("LightCmp#").size());
    ASSERT_EQ(l->Type, 2);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    GLint viewport[4] = {};
    // The hook reads the viewport when the lighting pass is reported, after the point where a
    // shadow pass would have changed it.
    gm->passHook = [&](const std::string& pass) {
        if (pass == "Lighting")
            glGetIntegerv(GL_VIEWPORT, viewport);
    };
    Frames();
    // A shadow pass into framebuffer 0 would have left the 1024 x 1024 shadow viewport behind.
    EXPECT_EQ(viewport[2], Width);
    EXPECT_EQ(viewport[3], Height);
    EXPECT_FALSE(l->HasShadowMap());
    // Without a depth map the light casts no shadow: the lighting pass gets a matrix that puts every point
    // outside the map, where it reads as lit.
    const unsigned program = gm->deferredProgram.program->GetGLName();
    // Starts as the identity, which would map x to 0.3 and fail the check below. The test can
    // therefore pass only with a matrix that was really read back, and a bad uniform location
    // would show up in glGetError.
    glm::mat4 uploaded(1.0f);
    glGetUniformfv(program, glGetUniformLocation(program, "lightsSpot[0].shadowMatrix"), glm::value_ptr(uploaded));
    const glm::vec4 mapped = uploaded * glm::vec4(0.3f, -0.2f, 0.5f, 1.0f);
    EXPECT_GT(mapped.x / mapped.w, 1.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
