/*
 * Tests the surface with normal and specular maps: its shading, the uniforms of its two passes,
 * and its saved and editor forms. The shading tests light a quad made by AddQuad, draw frames and
 * compare the luminance at chosen world points. The uniform test calls Draw directly, so that it
 * can pick the pass and look at GL state straight afterwards. Tests that loop over scenes tear the
 * fixture down and set it up again between cases, which makes pointers from the previous case
 * invalid.
 */
#include "LitSceneFixture.h"
#include "XmlTestWriter.h"

#include "graphics/RenderableSpecNorm.h"
#include "graphics/RenderableSpecNormMultiTex.h"
#include "graphics/ShaderProgram.h"

class SpecNormFixture : public LitSceneFixture
{
protected:
    /// A quad facing the camera at the origin, scale 4, with a white texture and the given normal map texel.
    RenderableSpecNorm* AddQuad(const glm::vec4& normalTexel, const glm::vec3& ks = glm::vec3(0.0f), float shininess = 0.0f)
    {
        Texture* white = Solid(glm::vec4(1.0f));
        Texture* normals = Solid(normalTexel);
        GameObject* o = MakePlaced("Panel", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(4.0f));
        return Attach<RenderableSpecNorm>(o, [&](RenderableSpecNorm& r) {
            r.SetMesh("Quad.obj");
            r.SetShaders("SpecNorm.vert", "SpecNorm.frag");
            r.UseTexture(white);
            r.SpecularMap().SetTexture(white);
            r.SpecularColourMap().SetTexture(white);
            r.NormalMap().SetTexture(normals);
            r.Diffuse = glm::vec3(1.0f);
            r.Specular = ks;
            r.Shininess = shininess;
        });
    }

    float UniformFloat(RenderableBase* r, int location)
    {
        // The start value of -1 survives when the location is -1, since GL then writes nothing.
        // The same holds for UniformInt.
        float v = -1.0f;
        glGetUniformfv(r->GetProgram()->GetGLName(), location, &v);
        return v;
    }
    int UniformInt(RenderableBase* r, int location)
    {
        int v = -1;
        glGetUniformiv(r->GetProgram()->GetGLName(), location, &v);
        return v;
    }
};

TEST_F(SpecNormFixture, NormalMapTurnsTheSurfaceTowardsOneSide)
{
    // Tangent-space normals: flat, and leaning towards +u (the quad's +x).
    struct Case
    {
        glm::vec4 texel;
        bool leansRight;
    };
    // A texel t stands for the normal 2t - 1, so the first is (0, 0, 1) and the second (0.7, 0,
    // 0.7), leaning 45 degrees to +x. With the light at x = 6, z = 2 the leaning normal meets it
    // at a cosine of about 0.89; from x = -6 the cosine is about -0.45, facing away. The flat
    // normal gets about 0.32 from both sides.
    const Case cases[] = {{{0.5f, 0.5f, 1.0f, 1.0f}, false}, {{0.85f, 0.5f, 0.85f, 1.0f}, true}};
    for (const Case& c : cases)
    {
        AddQuad(c.texel);
        Light* l = AddLight(0, glm::vec3(-6, 0, 2), glm::vec3(0, 0, -1), 0.0f);
        ProcessAllTasks();
        LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0));
        Frames(1);
        const float fromLeft = Luminance(LitAt(glm::vec3(0.0f)));
        // The same light is moved within the same scene, so nothing but its side differs between
        // the two readings.
        l->transform->position = glm::vec3(6, 0, 2);
        Frames(1);
        const float fromRight = Luminance(LitAt(glm::vec3(0.0f)));
        if (c.leansRight)
            EXPECT_GT(fromRight, fromLeft + 0.3f);
        else
            EXPECT_NEAR(fromRight, fromLeft, 0.08f);
        // Starts the next case with a new scene, so this quad and light do not add to it. Ending
        // on SetUp leaves a live scene for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(SpecNormFixture, SpecularHighlightFollowsKsAndShininess)
{
    struct Case
    {
        glm::vec3 ks;
        float shininess;
        float centre = 0.0f, aside = 0.0f;
    };
    // The readings are stored in the cases because the scenes are gone by the time they are
    // compared with each other.
    Case cases[] = {{glm::vec3(0.0f), 8.0f}, {glm::vec3(1.0f), 8.0f}, {glm::vec3(1.0f), 200.0f}};
    for (Case& c : cases)
    {
        AddQuad(glm::vec4(0.5f, 0.5f, 1.0f, 1.0f), c.ks, c.shininess);
        // The light sits at the camera, so at the quad's centre the light, view and normal
        // directions coincide and the highlight peaks whatever the shininess.
        Light* l = AddLight(0, glm::vec3(0, 0, 10), glm::vec3(0, 0, -1), 0.0f);
        // Without diffuse light the readings depend on the specular term.
        l->IntDif = glm::vec3(0.0f);
        l->IntSpec = glm::vec3(1.0f);
        ProcessAllTasks();
        LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0));
        Frames(1);
        c.centre = Luminance(LitAt(glm::vec3(0.0f)));
        // At x = 2.5 the cosine between normal and light is 10 / 10.3, about 0.97. As a power it
        // is still 0.78 at 8 but only about 0.002 at 200.
        c.aside = Luminance(LitAt(glm::vec3(2.5f, 0, 0)));
        TearDown();
        SetUp();
    }
    EXPECT_LT(cases[0].centre, 0.01f);
    EXPECT_GT(cases[1].centre, 2.0f);
    EXPECT_GT(cases[2].centre, 2.0f);
    // The higher exponent keeps the highlight tight: less of it reaches the side of the quad.
    EXPECT_GT(cases[1].aside, cases[2].aside + 0.2f);
}

TEST_F(SpecNormFixture, MultipliersFromTheScaleAtInitAndTheDepthPassUploads)
{
    GameObject* o = MakePlaced("Wall", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(4, 2, 1));
    auto* r = Attach<RenderableSpecNorm>(o, [](RenderableSpecNorm& s) {
        s.SetMesh("Quad.obj");
        s.SetShaders("SpecNorm.vert", "SpecNorm.frag");
        s.DefaultWidth = 2.0f;
        s.DefaultHeight = 2.0f;
    });
    // The width multiplier is the x scale over DefaultWidth: 4 / 2 = 2.
    EXPECT_FLOAT_EQ(r->GetWidthMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(r->GetHeightMultiplier(), 2.0f);
    // The scale changes after init on purpose: the draw below must still upload 2, where a fresh
    // division would give 8 / 2 = 4.
    static_cast<Transform*>(o->has("Transform"))->scale = glm::vec3(8.0f);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0));
    r->Update(0.0f);
    // Depth pass: matrices, multipliers and mode 1; no texture is bound.
    glActiveTexture(GL_TEXTURE1);
    // Unit 1 is emptied first, so a texture bound by the depth pass would show up as a non-zero
    // name.
    glBindTexture(GL_TEXTURE_2D, 0);
    r->Draw(&gm->GetCurrentCamera(), true);
    EXPECT_EQ(UniformInt(r, r->Location("outputMode")), 1);
    EXPECT_FLOAT_EQ(UniformFloat(r, r->Location("multiplyWidthUV")), 2.0f);
    GLint bound = -1;
    glActiveTexture(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    // Standard pass: mode 2 and the four units, the unset maps on the default texture.
    r->Draw(&gm->GetCurrentCamera(), false);
    EXPECT_EQ(UniformInt(r, r->Location("outputMode")), 2);
    EXPECT_EQ(UniformInt(r, r->Location("normTextureData")), 3);
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_NE(bound, 0);
    EXPECT_EQ(unsigned(bound), TextureSlot::GLNameOf(nullptr));
    // The editor recomputes the width multiplier with the current scale; the multi-texture class only stores.
    r->ApplyEditorText("RenderableSpecNorm#defaultwidth#4#", 0);
    EXPECT_FLOAT_EQ(r->GetWidthMultiplier(), 2.0f);
    auto* m = Attach<RenderableSpecNormMultiTex>(MakePlaced("Glass", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(4, 2, 1)),
                                                 [](RenderableSpecNormMultiTex& s) { s.DefaultWidth = 2.0f; });
    m->ApplyEditorText("RenderableSpecNormMultiTex#defaultwidth#4#", 0);
    // The stored width changes but the multiplier stays at 4 / 2 = 2; recomputing it would give 1.
    EXPECT_FLOAT_EQ(m->DefaultWidth, 4.0f);
    EXPECT_FLOAT_EQ(m->GetWidthMultiplier(), 2.0f);
}

TEST_F(SpecNormFixture, RocksAreSavedWithoutShadows)
{
    struct Case
    {
        const char* name;
        bool casts;
    };
    // The match on "Rock" is case-sensitive, and "RockShadow2" shows a rock name that keeps its
    // shadow. Serialize itself changes the CastShadow flag of the live object, not just the
    // written value.
    const Case cases[] = {{"RockWall", false}, {"RockShadow2", true}, {"Brick", true}, {"rockwall", true}};
    for (const Case& c : cases)
    {
        GameObject o;
        o.Name = c.name;
        RenderableSpecNorm r;
        // The name belongs to the game object, so the component must be attached before it is
        // serialized.
        o.AddComponent("RenderableSpecNorm", &r);
        XmlTestWriter writer;
        r.Serialize(writer);
        EXPECT_EQ(r.CastShadow, c.casts) << c.name;
        EXPECT_EQ(writer.ChildNames().back(), "CastShadow");
        // Both objects live on the stack and r is destroyed first; clearing the list keeps o from
        // holding a pointer to it.
        o.Components.clear();
    }
}

TEST_F(SpecNormFixture, EditorTextTakesAssetsAgainAndSkipsUnknownKeys)
{
    GameObject* o = MakePlaced("Panel", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    auto* r = Attach<RenderableSpecNorm>(o, [](RenderableSpecNorm& s) { s.NormalMap().Request("FlatNormal.dds"); });
    EXPECT_EQ(resources->GetReferenceCount("FlatNormal.dds"), 1);
    // Asking again for the texture already held must leave one reference, not two.
    r->ApplyEditorText("RenderableSpecNorm#normmap#FlatNormal.dds#", 0);
    EXPECT_EQ(resources->GetReferenceCount("FlatNormal.dds"), 1);
    // An unknown key is skipped together with its value: "colour" and "x" are passed over, so
    // "mesh" is still read as a key.
    r->ApplyEditorText("RenderableSpecNorm#colour#x#mesh#Quad.obj#shininess#12#", 0);
    EXPECT_EQ(r->GetMeshName(), "Quad.obj");
    EXPECT_FLOAT_EQ(r->Shininess, 12.0f);
    EXPECT_EQ(r->GetEditorText(), "RenderableSpecNorm#mesh#Quad.obj#texture#test.dds#spectexture#test.dds#"
                                  "scolortexture#test.dds#normmap#FlatNormal.dds#vshader#basic.vert#fshader#basic.frag#"
                                  "diffuse#0#0#0#ambient#0#0#0#specular#0#0#0#shininess#12#defaultwidth#0#"
                                  "defaultheight#0#");
}
