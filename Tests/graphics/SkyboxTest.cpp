/*
 * Tests the layered sky from its offset arithmetic up to the drawn pixel. The first two tests need
 * no scene: one steps an offset by hand, the other sends a sky through an XML file. The fixture
 * tests place a large sky mesh around a camera at the origin, give its six layers flat colours and
 * read the middle pixel of the lit image or the program's uniforms. Layers with zero alpha keep a
 * test down to the colours it names.
 */
#include "LitSceneFixture.h"
#include "XmlTestWriter.h"

#include "graphics/RenderableSkybox.h"
#include "graphics/ShaderProgram.h"
#include "objects/XMLSerializer.h"

TEST(SkyboxOffsets, StepOncePerDrawAndWrapToZeroPastOne)
{
    struct Case
    {
        float step;
        std::vector<float> expected;
    };
    // The wrap goes to zero and drops the excess: 0.9 + 0.3 is past one and gives 0, not 0.2.
    // Exactly 1.0 is kept for one draw, and only the next step, 1.25, wraps. A negative step has
    // no lower bound, so -0.5 runs on to -2.
    const Case cases[] = {{0.3f, {0.3f, 0.6f, 0.9f, 0.0f, 0.3f}},
                          {0.25f, {0.25f, 0.5f, 0.75f, 1.0f, 0.0f}},
                          {-0.5f, {-0.5f, -1.0f, -1.5f, -2.0f}}};
    for (const Case& c : cases)
    {
        float offset = 0.0f;
        for (float expected : c.expected)
        {
            offset = RenderableSkybox::AdvanceOffset(offset, c.step);
            EXPECT_NEAR(offset, expected, 1e-5f) << c.step;
        }
    }
}

TEST(SkyboxFile, KeepsStepsAndRestartsOffsets)
{
    RenderableSkybox sky;
    EXPECT_FALSE(sky.CastShadow);
    sky.OffsetInc = 0.001f;
    sky.OffsetInc3 = 0.25f;
    // Offset and night_alpha are running state: they get non-zero values here so that the zeros
    // read back prove they were not stored.
    sky.Offset = 0.5f;
    sky.night_alpha = 0.9f;
    XmlTestWriter writer;
    sky.Serialize(writer);
    // The whole sequence is compared, so an added, missing or moved element fails the test.
    const std::vector<std::string> order = {"Mesh",          "Texture",       "Texture2",   "Texture3",
                                            "TextureNight",  "TextureNight2", "TextureNight3", "VertShader",
                                            "FragShader",    "OffsetInc",     "OffsetInc2", "OffsetInc3"};
    EXPECT_EQ(writer.ChildNames(), order);
    const std::string path = (std::filesystem::temp_directory_path() / "ostrel_sky_roundtrip.xml").string();
    ASSERT_TRUE(writer.Save(path));
    XMLSerializer reader(path);
    RenderableSkybox read;
    read.Deserialize(reader);
    EXPECT_FLOAT_EQ(read.OffsetInc, 0.001f);
    EXPECT_FLOAT_EQ(read.OffsetInc3, 0.25f);
    EXPECT_FLOAT_EQ(read.Offset, 0.0f);
    EXPECT_FLOAT_EQ(read.night_alpha, 0.0f);
    EXPECT_FALSE(read.CastShadow);
    std::filesystem::remove(path);
}

class SkyboxFixture : public LitSceneFixture
{
protected:
    RenderableSkybox* AddSky()
    {
        // The scale of 100 puts the camera, which the tests place at the origin, well inside the
        // mesh.
        GameObject* o = MakePlaced("Skybox", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(100.0f));
        // Zero alpha makes the upper layers add nothing, which leaves the base day and night
        // colours to be seen.
        Texture* clear = Solid(glm::vec4(0.0f));
        Texture* day = Solid(glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
        Texture* night = Solid(glm::vec4(0.0f, 0.0f, 0.1f, 1.0f));
        return Attach<RenderableSkybox>(o, [&](RenderableSkybox& s) {
            s.SetMesh("SkyBox.obj");
            s.SetShaders("Skybox.vert", "Skybox.frag");
            s.UseTexture(day);
            s.SecondTexture().SetTexture(clear);
            s.ThirdTexture().SetTexture(clear);
            s.NightTexture().SetTexture(night);
            s.SecondNightTexture().SetTexture(clear);
            s.ThirdNightTexture().SetTexture(clear);
        });
    }
};

TEST_F(SkyboxFixture, BlendsDayIntoNightByNightAlpha)
{
    RenderableSkybox* sky = AddSky();
    ProcessAllTasks();
    LookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1));
    struct Case
    {
        float nightAlpha;
        glm::vec3 colour;
    };
    // The middle case is the plain average: half of (0.2, 0.4, 1.0) plus half of (0, 0, 0.1) is
    // (0.1, 0.2, 0.55).
    const Case cases[] = {{0.0f, {0.2f, 0.4f, 1.0f}}, {0.5f, {0.1f, 0.2f, 0.55f}}, {1.0f, {0.0f, 0.0f, 0.1f}}};
    for (const Case& c : cases)
    {
        sky->night_alpha = c.nightAlpha;
        Frames(1);
        // The sky is unlit and unfogged: the lit image shows its own colour.
        const glm::vec4 seen = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height / 2);
        EXPECT_NEAR(glm::length(glm::vec3(seen) - c.colour), 0.0f, 0.03f) << c.nightAlpha;
    }
}

TEST_F(SkyboxFixture, UpperNightLayersShowThroughTheirSamplersAndTheSkyIsAlwaysDrawn)
{
    RenderableSkybox* sky = AddSky();
    Texture* red = Solid(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Opaque red in the top night layer must cover the layers beneath it, and night_alpha 1
    // removes the day colour.
    sky->ThirdNightTexture().SetTexture(red);
    sky->night_alpha = 1.0f;
    sky->OffsetInc2 = 0.3f;
    ProcessAllTasks();
    LookAt(glm::vec3(0.0f), glm::vec3(0, 0, -1));
    sky->Visible = false; // the forced draw wins over a hidden octree node or flag
    // Exactly one frame: the offset advances with each draw, so a second would leave 0.6 in
    // Offset2 where 0.3 is expected.
    Frames(1);
    const glm::vec4 seen = ReadPixel(gm->render->framebuffer, 0, Width / 2, Height / 2);
    EXPECT_NEAR(glm::length(glm::vec3(seen) - glm::vec3(1, 0, 0)), 0.0f, 0.03f);
    float offset = 0.0f;
    // Uniform values stay in the program object after the draw, so they can still be read here.
    glGetUniformfv(sky->GetProgram()->GetGLName(), sky->Location("Offset2"), &offset);
    EXPECT_NEAR(offset, 0.3f, 1e-6f);
    int unit = -1;
    glGetUniformiv(sky->GetProgram()->GetGLName(), sky->Location("textureNight2Data"), &unit);
    EXPECT_EQ(unit, 5);
    // Never drawn into a shadow map.
    Light* spot = AddLight(2, glm::vec3(0, 0, 0), glm::vec3(0, 0, -1), 30.0f);
    Frames(2);
    EXPECT_TRUE(spot->shadowCasters.count(sky) == 0 || !sky->CastShadow);
}

TEST_F(SkyboxFixture, EditorTextChangesTheNamedNightLayer)
{
    RenderableSkybox* sky = AddSky();
    // The text is a class name followed by key and value pairs, each ended by '#'. Keys that are
    // absent leave their fields alone, so the third night layer keeps its texture. The key
    // offsetInc1 sets the field OffsetInc.
    sky->ApplyEditorText("RenderableSkybox#textureNight2#SkyNightStars.dds#offsetInc1#0.01#", 0);
    EXPECT_EQ(sky->SecondNightTexture().GetName(), "SkyNightStars.dds");
    EXPECT_EQ(sky->ThirdNightTexture().GetName(), "test.dds");
    EXPECT_FLOAT_EQ(sky->OffsetInc, 0.01f);
    EXPECT_EQ(resources->GetReferenceCount("SkyNightStars.dds"), 1);
    // No frame has been drawn, so the three offsets are still 0 in the text.
    EXPECT_EQ(sky->GetEditorText(),
              "RenderableSkybox#mesh#SkyBox.obj#texture1#test.dds#texture2#test.dds#texture3#test.dds#"
              "textureNight1#test.dds#textureNight2#SkyNightStars.dds#textureNight3#test.dds#offset1#0#offset2#0#"
              "offset3#0#offsetInc1#0.01#offsetInc2#0#offsetInc3#0#vshader#Skybox.vert#fshader#Skybox.frag#");
}
