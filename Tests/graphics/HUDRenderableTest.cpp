#include "RendererFixture.h"
#include "ScreenProbe.h"

#include "graphics/HUD.h"
#include "graphics/RenderableHUD.h"
#include "objects/Deserializer.h"

#include <sstream>

namespace
{
const glm::vec3 Badge(230.0f / 255.0f, 160.0f / 255.0f, 40.0f / 255.0f);

/// Renderer tests with screen elements built as an object file would make them.
class HUDFixture : public RendererFixture
{
protected:
    RenderableHUD* MakeHUD(const std::string& name, const glm::vec3& position, const glm::vec3& scale, float alpha,
                           bool withTransform = true)
    {
        auto* o = new GameObject();
        o->Name = name;
        if (withTransform)
        {
            auto* t = new Transform();
            t->position = position;
            t->scale = scale;
            o->AddComponent("Transform", t);
        }
        auto* r = new RenderableHUD();
        r->SetShaders("HUD.vert", "HUD.frag");
        r->SetMesh("Quad.obj");
        r->SetTexture("HUDBadge.dds");
        r->alpha = alpha;
        o->AddComponent("RenderableHUD", r);
        r->Init();
        objects.push_back(o);
        factory->objects.push_back(o);
        return r;
    }

    /// Frames until the swapped-in assets are the real ones.
    void Settle()
    {
        ProcessAllTasks();
        gm->Update(0.0f);
        gm->Update(0.0f);
    }

    glm::vec4 HUDPixel(int x, int y) const { return ReadPixel(gm->hud->framebuffer, 0, x, y); }
};

/// Records what a component writes, as "element attribute=value" lines.
class RecordingWriter : public Deserializer
{
public:
    void AddSiblingElement(const std::string& name) override { out << name << ":"; }
    void BeginElement(const std::string& name) override { out << "{" << name << ":"; }
    std::string EndElement() override
    {
        out << "}";
        return "NULL";
    }
    void WriteIntAttribute(const std::string& name, int value) override { out << name << "=" << value << ";"; }
    void WriteStringAttribute(const std::string& name, const std::string& value) override
    {
        out << name << "=" << value << ";";
    }
    void WriteFloatAttribute(const std::string& name, float value) override { out << name << "=" << value << ";"; }
    std::ostringstream out;
};
}

TEST_F(HUDFixture, ImageIsDrawnOverTheWorld)
{
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    MakeObject("Wall", glm::scale(glm::mat4(1.0f), glm::vec3(3.0f)));
    MakeHUD("Badge", glm::vec3(0.5f, 0.5f, 0.0f), glm::vec3(0.25f, 0.25f, 1.0f), 1.0f);
    Settle();
    const glm::vec4 onScreen = ReadPixel(0, 0, Width * 3 / 4, Height * 3 / 4);
    EXPECT_NEAR(onScreen.r, Badge.r, 0.02f) << "the badge replaces the lit wall";
    EXPECT_NEAR(onScreen.g, Badge.g, 0.02f);
    EXPECT_NEAR(onScreen.b, Badge.b, 0.02f);
    const glm::vec4 world = ReadPixel(0, 0, Width / 2, Height / 2);
    EXPECT_GT(glm::length(glm::vec3(world) - Badge), 0.1f) << "the world shows outside the badge";
    EXPECT_EQ(HUDPixel(5, 5).a, 0.0f);
}

TEST_F(HUDFixture, AlphaScalesTheOpacity)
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
        EXPECT_NEAR(p.r, Badge.r * c.share, 0.02f) << "alpha " << c.alpha;
        EXPECT_NEAR(p.g, Badge.g * c.share, 0.02f);
        r->Visible = false;
        r->GetOwner()->Name = "Hidden";
        gm->RemoveRenderable(r);
    }
}

TEST_F(HUDFixture, DepthPassDrawsNothing)
{
    RenderableHUD* r = MakeHUD("Badge", glm::vec3(0.0f), glm::vec3(0.5f, 0.5f, 1.0f), 1.0f);
    Settle();
    for (bool depth : {true, false})
    {
        glBindFramebuffer(GL_FRAMEBUFFER, gm->hud->framebuffer);
        glViewport(0, 0, Width, Height);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        r->Draw(&gm->GetCurrentCamera(), depth);
        EXPECT_EQ(HUDPixel(Width / 2, Height / 2).a > 0.5f, !depth) << "depth pass " << depth;
    }
    glEnable(GL_DEPTH_TEST);
}

TEST_F(HUDFixture, ObjectWithoutTransformIsSkipped)
{
    MakeHUD("Loose", glm::vec3(0.0f), glm::vec3(1.0f), 1.0f, false);
    Settle();
    EXPECT_EQ(ScreenProbe::Ink(gm->hud->framebuffer, 0, 0, Width, Height), 0.0f);
}

TEST_F(HUDFixture, SavedAndEditorTexts)
{
    RenderableHUD* r = MakeHUD("Badge", glm::vec3(0.0f), glm::vec3(1.0f), 0.5f);
    r->glow = 0.25f;
    RecordingWriter writer;
    r->Serialize(writer);
    EXPECT_EQ(writer.out.str(), "RenderableHUD:{Mesh:string=Quad.obj;Texture:string=HUDBadge.dds;VertShader:string=HUD.vert;"
                                "FragShader:string=HUD.frag;Alpha:float=0.5;Glow:float=0.25;}");
    EXPECT_EQ(r->GetEditorText(), "RenderableHUD#mesh#Quad.obj#texture#HUDBadge.dds#vshader#HUD.vert#fshader#HUD.frag#");
    EXPECT_STREQ(r->GetTypeName(), "RenderableHUD");
}

TEST_F(HUDFixture, EditorTextReplacesAssetsAndShaders)
{
    RenderableHUD* r = MakeHUD("Badge", glm::vec3(0.0f), glm::vec3(1.0f), 1.0f);
    const int before = resources->GetReferenceCount("HUDBadge.dds");
    r->ApplyEditorText("RenderableHUD#texture#HUDBadge.dds#", 0);
    EXPECT_EQ(resources->GetReferenceCount("HUDBadge.dds"), before) << "given back and taken again";
    r->ApplyEditorText("RenderableHUD#texture#test.dds#fshader#HUDD.frag#", 0);
    EXPECT_EQ(r->GetTextureName(), "test.dds");
    EXPECT_EQ(resources->GetReferenceCount("HUDBadge.dds"), before - 1);
    EXPECT_EQ(r->GetFragmentShaderName(), "HUD.frag") << "shader changes wait for the main thread's Update";
    r->Update(0.0f);
    EXPECT_EQ(r->GetFragmentShaderName(), "HUDD.frag");
    EXPECT_NE(r->GetProgram(), nullptr);
}

TEST_F(HUDFixture, NewInstanceIsNeitherInitialisedNorRegistered)
{
    RenderableHUD prototype;
    Component* made = prototype.NewInstance();
    EXPECT_NE(dynamic_cast<RenderableHUD*>(made), nullptr);
    EXPECT_TRUE(gm->hudList.empty());
    delete made;
}
