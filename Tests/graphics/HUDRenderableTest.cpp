/*
 * Tests screen elements from creation to the final picture, along with their saved form and editor
 * text. Elements are built as objects with an optional transform and a RenderableHUD, then settled
 * over a few frames so that real assets replace the defaults. Pixels are read either from the
 * HUD's own framebuffer, which shows the elements alone, or from framebuffer 0, where they lie
 * over the world. Editor changes reach textures at once but shaders only in Update.
 */
#include "RendererFixture.h"
#include "ScreenProbe.h"

#include "graphics/HUD.h"
#include "graphics/RenderableHUD.h"
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"

#include <filesystem>

namespace
{
// The badge texture's colour as fractions of 255. The tolerance of 0.02 used with it is about 5
// steps of 255.
const glm::vec3 Badge(230.0f / 255.0f, 160.0f / 255.0f, 40.0f / 255.0f);

/// Renderer tests with screen elements built as an object file would make them.
class HUDElementFixture : public RendererFixture
{
protected:
    // Shaders, mesh and texture are named before InitObjects, so initialisation finds them set.
    // With withTransform false, position and scale are ignored.
    RenderableHUD* MakeHUD(const std::string& name, const glm::vec3& position, const glm::vec3& scale, float alpha,
                           bool withTransform = true)
    {
        GameObject* o = NewObject(name);
        o->NeedSpace = false;
        if (withTransform)
        {
            auto* t = AddComponent<Transform>(o, "Transform");
            t->position = position;
            t->scale = scale;
        }
        auto* r = AddComponent<RenderableHUD>(o, "RenderableHUD");
        r->SetShaders("HUD.vert", "HUD.frag");
        r->SetMesh("Quad.obj");
        r->SetTexture("HUDBadge.dds");
        r->alpha = alpha;
        InitObjects();
        return r;
    }

    /// Frames until the swapped-in assets are the real ones.
    void Settle()
    {
        // The tasks must be served first; the frames that follow then draw with the loaded assets.
        ProcessAllTasks();
        gm->Update(0.0f);
        gm->Update(0.0f);
    }

    glm::vec4 HUDPixel(int x, int y) const { return ReadPixel(gm->hud->framebuffer, 0, x, y); }
};
}

TEST_F(HUDElementFixture, ImageIsDrawnOverTheWorld)
{
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    MakeObject("Wall", glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)));
    MakeHUD("Badge", glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(0.25f, 0.25f, 1.0f), 1.0f);
    Settle();
    // Position 0.5 in clip space is (0.5 + 1) / 2 = 0.75 of the screen, hence three quarters of
    // the width and height.
    const glm::vec4 onScreen = ReadPixel(0, 0, Width * 3 / 4, Height * 3 / 4);
    EXPECT_NEAR(onScreen.r, Badge.r, 0.02f) << "the badge replaces the lit wall";
    EXPECT_NEAR(onScreen.g, Badge.g, 0.02f);
    EXPECT_NEAR(onScreen.b, Badge.b, 0.02f);
    const glm::vec4 world = ReadPixel(0, 0, Width / 2, Height / 2);
    EXPECT_GT(glm::length(glm::vec3(world) - Badge), 0.1f) << "the world shows outside the badge";
    EXPECT_EQ(HUDPixel(5, 5).a, 0.0f);
}

TEST_F(HUDElementFixture, AlphaScalesTheOpacity)
{
    struct Case
    {
        float alpha;
        float share;
    };
    for (const Case& c : {Case{1.0f, 1.0f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}})
    {
        RenderableHUD* r = MakeHUD("Badge", glm::vec3(0.0f), glm::vec3(0.5f, 0.5f, 1.0f), c.alpha);
        Settle();
        const glm::vec4 p = HUDPixel(Width / 2, Height / 2);
        // The colour itself is scaled by alpha in the HUD target: at 0.5 the red is 230 / 255 *
        // 0.5, about 0.45.
        EXPECT_NEAR(p.r, Badge.r * c.share, 0.02f) << "alpha " << c.alpha;
        EXPECT_NEAR(p.g, Badge.g * c.share, 0.02f);
        // Taken out of the renderer so that the next round's badge is read alone.
        gm->RemoveRenderable(r);
    }
}

TEST_F(HUDElementFixture, DepthPassDrawsNothing)
{
    RenderableHUD* r = MakeHUD("Badge", glm::vec3(0.0f), glm::vec3(0.5f, 0.5f, 1.0f), 1.0f);
    Settle();
    // The second round is the control: the same setup without the depth flag must leave a badge.
    for (bool depth : {true, false})
    {
        // Draw is called outside a frame here, so target, viewport and clearing are set by hand.
        // The depth test is off so that old depth values can't hide the quad, and it is switched
        // on again after the loop.
        glBindFramebuffer(GL_FRAMEBUFFER, gm->hud->framebuffer);
        glViewport(0, 0, Width, Height);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        r->Draw(&gm->GetCurrentCamera(), depth);
        EXPECT_EQ(HUDPixel(Width / 2, Height / 2).a > 0.5f, !depth) << "depth pass " << depth;
    }
    glEnable(GL_DEPTH_TEST);
}

TEST_F(HUDElementFixture, ObjectWithoutTransformIsSkipped)
{
    MakeHUD("Loose", glm::vec3(0.0f), glm::vec3(1.0f), 1.0f, false);
    Settle();
    EXPECT_EQ(ScreenProbe::Ink(gm->hud->framebuffer, 0, 0, Width, Height), 0.0f);
}

TEST_F(HUDElementFixture, SavedAndEditorTexts)
{
    // 0.5 and 0.25 are exact both in binary and as short decimals, so they can be compared for
    // equality after passing through text.
    RenderableHUD* r = MakeHUD("Badge", glm::vec3(0.0f), glm::vec3(1.0f), 0.5f);
    r->glow = 0.25f;
    const std::string file = (std::filesystem::temp_directory_path() / "ostrel_hud_saved.xml").string();
    std::filesystem::remove(file);
    // Mind the names: XMLDeserializer writes the file here and XMLSerializer reads it.
    XMLDeserializer writer(file);
    writer.AddSiblingElement("dummy");
    writer.BeginElement("Name");
    r->Serialize(writer);
    ASSERT_TRUE(writer.SaveFile(file));
    XMLSerializer reader(file);
    // The component's element stands inside the element it was written under.
    ASSERT_TRUE(reader.EnterChildren());
    std::string element;
    reader.GetElementName(element);
    ASSERT_EQ(element, "RenderableHUD");
    RenderableHUD copy;
    copy.Deserialize(reader);
    EXPECT_EQ(copy.GetMeshName(), "Quad.obj");
    EXPECT_EQ(copy.GetTextureName(), "HUDBadge.dds");
    EXPECT_EQ(copy.GetVertexShaderName(), "HUD.vert");
    EXPECT_EQ(copy.GetFragmentShaderName(), "HUD.frag");
    EXPECT_EQ(copy.alpha, 0.5f);
    EXPECT_EQ(copy.glow, 0.25f);
    // This copy lives on the stack and belongs to no object, so the test ends it itself.
    copy.Terminate();
    std::filesystem::remove(file);
    // The type name, then pairs of key and value, each closed by a #. Alpha and glow are not part
    // of it.
    EXPECT_EQ(r->GetEditorText(), "RenderableHUD#mesh#Quad.obj#texture#HUDBadge.dds#vshader#HUD.vert#fshader#HUD.frag#");
    EXPECT_STREQ(r->GetTypeName(), "RenderableHUD");
}

TEST_F(HUDElementFixture, EditorTextReplacesAssetsAndShaders)
{
    RenderableHUD* r = MakeHUD("Badge", glm::vec3(0.0f), glm::vec3(1.0f), 1.0f);
    // Counts are compared with this starting value, since others may hold the texture too.
    const int before = resources->GetReferenceCount("HUDBadge.dds");
    r->ApplyEditorText("RenderableHUD#texture#HUDBadge.dds#", 0);
    EXPECT_EQ(resources->GetReferenceCount("HUDBadge.dds"), before) << "given back and taken again";
    // One text changes both kinds of property: the texture and its reference count switch at once,
    // while the shader name stays until Update.
    r->ApplyEditorText("RenderableHUD#texture#test.dds#fshader#HUDD.frag#", 0);
    EXPECT_EQ(r->GetTextureName(), "test.dds");
    EXPECT_EQ(resources->GetReferenceCount("HUDBadge.dds"), before - 1);
    EXPECT_EQ(r->GetFragmentShaderName(), "HUD.frag") << "shader changes wait for the main thread's Update";
    r->Update(0.0f);
    EXPECT_EQ(r->GetFragmentShaderName(), "HUDD.frag");
    EXPECT_NE(r->GetProgram(), nullptr);
}

TEST_F(HUDElementFixture, NewInstanceIsNeitherInitialisedNorRegistered)
{
    RenderableHUD prototype;
    Component* made = prototype.NewInstance();
    EXPECT_NE(dynamic_cast<RenderableHUD*>(made), nullptr);
    EXPECT_TRUE(gm->hudList.empty());
    // NewInstance hands over a plain heap object that the caller must delete.
    delete made;
}

TEST_F(HUDElementFixture, RotationAndParentDoNotMoveIt)
{
    RenderableHUD* plain = MakeHUD("Badge", glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(0.25f, 0.25f, 1.0f), 1.0f);
    Settle();
    const std::vector<glm::vec4> before = ScreenProbe::Read(gm->hud->framebuffer, 0, 0, 0, Width, Height);

    auto* t = static_cast<Transform*>(plain->owner->has("Transform"));
    // The turn and the parent's offset of -0.8 would both visibly move the badge if they were
    // applied.
    t->rotation = glm::angleAxis(0.7f, glm::vec3(0, 0, 1));
    GameObject* parent = NewObject("Frame");
    parent->NeedSpace = false;
    AddTransform(parent, glm::translate(glm::mat4(1.0f), glm::vec3(-0.8f, -0.8f, 0.0f)));
    InitObjects();
    // Parent and child are linked by hand in both directions, and both links are cut again at the
    // end of the test.
    plain->owner->Parent = parent;
    parent->Children.push_back(plain->owner);
    static_cast<Transform*>(parent->has("Transform"))->UpdateMatrices();
    gm->Update(0.0f);
    const std::vector<glm::vec4> after = ScreenProbe::Read(gm->hud->framebuffer, 0, 0, 0, Width, Height);
    // Sums the change over the whole target, so a shift anywhere counts, not just at one sampled
    // pixel.
    float difference = 0.0f;
    for (std::size_t i = 0; i < before.size(); ++i)
        difference += glm::length(before[i] - after[i]);
    EXPECT_LT(difference, 0.01f) << "placed by its own position and scale only";
    parent->Children.clear();
    plain->owner->Parent = nullptr;
}
