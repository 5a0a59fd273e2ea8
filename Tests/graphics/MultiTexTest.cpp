/*
 * Draws a panel with three texture layers through the unlit and the lit multi-texture renderables
 * and reads pixels and GL state back to check them. The shared fixture builds the same red, green
 * and blue panel for both classes, so differences come from the class and its shaders. Tasks are
 * processed before the first draw, and GL state is queried straight after a direct Draw call. The
 * last tests need no picture: they check editor text, saving and loading, and creation by class
 * name.
 */
#include "LitSceneFixture.h"
#include "XmlTestWriter.h"

#include "graphics/RenderableMultiTex.h"
#include "graphics/RenderableMultiTexLight.h"
#include "graphics/ShaderProgram.h"
#include "objects/XMLSerializer.h"

class MultiTexFixture : public LitSceneFixture
{
protected:
    // T needs SetMesh, SetShaders, UseTexture, SecondTexture and ThirdTexture. The layers are set
    // inside the Attach callback, and red is the opaque base while green and blue have alpha 0.5,
    // so the order of the layers shows in the blended colour.
    template <typename T>
    T* AddPanel(const std::string& vert, const std::string& frag)
    {
        Texture* red = Solid(glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
        Texture* green = Solid(glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
        Texture* blue = Solid(glm::vec4(0.0f, 0.0f, 1.0f, 0.5f));
        GameObject* o = MakePlaced("Panel", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(4.0f));
        return Attach<T>(o, [&](T& r) {
            r.SetMesh("Quad.obj");
            r.SetShaders(vert, frag);
            r.UseTexture(red);
            r.SecondTexture().SetTexture(green);
            r.ThirdTexture().SetTexture(blue);
        });
    }
};

TEST_F(MultiTexFixture, ThreeLayersBlendByTheirAlpha)
{
    // Blending in order gives (1, 0, 0), then (0.5, 0.5, 0), then (0.25, 0.25, 0.5), which is the
    // colour expected below.
    AddPanel<RenderableMultiTex>("MultiTex.vert", "MultiTex.frag");
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0));
    Frames(1);
    // Red, half covered by green, then half by blue; self-lit, so the lit image shows it unchanged.
    const glm::vec4 seen = LitAt(glm::vec3(0.0f));
    EXPECT_NEAR(glm::length(glm::vec3(seen) - glm::vec3(0.25f, 0.25f, 0.5f)), 0.0f, 0.03f);
}

TEST_F(MultiTexFixture, LitVariantIsLitAndSetsOnlyTheMatricesInTheDepthPass)
{
    auto* r = AddPanel<RenderableMultiTexLight>("MultiTexLight.vert", "MultiTexLight.frag");
    r->Diffuse = glm::vec3(1.0f);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0));
    Frames(1);
    // With no light added yet the panel has to be nearly black; this is what separates the lit
    // class from the self-lit one.
    EXPECT_LT(Luminance(LitAt(glm::vec3(0.0f))), 0.01f);
    AddLight(0, glm::vec3(0, 0, 3), glm::vec3(0, 0, -1), 0.0f);
    Frames(1);
    const glm::vec4 lit = LitAt(glm::vec3(0.0f));
    EXPECT_GT(lit.b, 0.3f);
    // The last layer weighs most: blue ends at 0.5 against 0.25 for red, so blue stays ahead under
    // a light that favours neither.
    EXPECT_GT(lit.b, lit.r);
    // Unit 2 is emptied first, so that a texture left there by the frame above cannot be mistaken
    // for one bound by this Draw.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    r->Draw(&gm->GetCurrentCamera(), true);
    int mode = 0;
    glGetUniformiv(r->GetProgram()->GetGLName(), r->Location("outputMode"), &mode);
    EXPECT_EQ(mode, 1);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    // The normal matrix is the whole inverse of MV.
    glm::mat4 uploaded(0.0f);
    // A mat4 uniform is returned as 16 floats, column by column, so the target has to be a full
    // glm::mat4 and the loop below compares columns.
    glGetUniformfv(r->GetProgram()->GetGLName(), r->Location("NormalMatrix"), &uploaded[0][0]);
    const Camera& c = gm->GetCurrentCamera();
    const glm::mat4 expected = glm::inverse(c.view * r->GetTransform()->worldMatrix);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::length(uploaded[i] - expected[i]), 0.0f, 1e-4f);
}

TEST_F(MultiTexFixture, UnlitVariantBindsItsTexturesInTheDepthPassToo)
{
    auto* r = AddPanel<RenderableMultiTex>("MultiTex.vert", "MultiTex.frag");
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0));
    r->Update(0.0f);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    r->Draw(&gm->GetCurrentCamera(), true);
    GLint bound = -1;
    // The binding query reads the active unit, so unit 2 is selected again in case Draw left
    // another one active.
    glActiveTexture(GL_TEXTURE2);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unsigned(bound), r->ThirdTexture().GLName());
}

TEST_F(MultiTexFixture, SavedUnderItsOwnClassAndEditedByItsTokens)
{
    GameObject* o = MakePlaced("Runes", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    auto* r = Attach<RenderableMultiTex>(o, [](RenderableMultiTex& m) { m.SetMesh("Quad.obj"); });
    // The editor text starts with RenderableMultiText, which is not the class name; the saved
    // element further down uses RenderableMultiTex. The two spellings must not be swapped.
    r->ApplyEditorText("RenderableMultiText#texture2#MultiMoss.dds#", 0);
    EXPECT_EQ(r->SecondTexture().GetName(), "MultiMoss.dds");
    // Applying the same name again must not take a second reference, or the texture would outlive
    // its one user.
    r->ApplyEditorText("RenderableMultiText#texture2#MultiMoss.dds#", 0);
    EXPECT_EQ(resources->GetReferenceCount("MultiMoss.dds"), 1);
    EXPECT_EQ(r->GetEditorText(), "RenderableMultiText#mesh#Quad.obj#texture1#test.dds#texture2#MultiMoss.dds#"
                                  "texture3#test.dds#vshader#basic.vert#fshader#basic.frag#");
    XmlTestWriter writer;
    r->Serialize(writer);
    EXPECT_EQ(writer.ComponentName(), "RenderableMultiTex");
    const std::string path = (folder / "multitex.xml").string();
    ASSERT_TRUE(writer.Save(path));
    XMLSerializer reader(path);
    RenderableMultiTex read;
    read.Deserialize(reader);
    EXPECT_EQ(read.GetMeshName(), "Quad.obj");
    EXPECT_EQ(read.SecondTexture().GetName(), "MultiMoss.dds");
    EXPECT_EQ(read.ThirdTexture().GetName(), "test.dds");
    // The object lives on the stack, so the test ends its use itself.
    read.Terminate();

    RenderableMultiTexLight light;
    // A result of 0 from rfind with start position 0 means that the text begins with this prefix.
    EXPECT_EQ(light.GetEditorText().rfind("RenderableMultiTextLight#", 0), 0u);
    EXPECT_NE(light.GetEditorText().find("diffuse#0#0#0#ambient#0#0#0#specular#0#0#0#shininess#0#"), std::string::npos);
}

TEST_F(MultiTexFixture, EveryRenderableIsRegisteredUnderItsClassName)
{
    for (const char* name : {"Light", "RenderableColumn", "RenderableMultiTex", "RenderableMultiTexLight",
                             "RenderableSkybox", "RenderableSpecNorm", "RenderableSpecNormMultiTex"})
    {
        Component* c = factory->CreateComponent(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_STREQ(c->GetTypeName(), name);
        c->Destroy();
    }
}
