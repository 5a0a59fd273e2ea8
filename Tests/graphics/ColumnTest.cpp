/*
 * Tests the growing column from its orientation to the drawn pixels. The transform's rotation
 * selects one of six growth axes, and the column behaviour supplies the mesh position, the tip and
 * the scale that the renderable draws with. In editor mode, or without a behaviour, the column
 * belongs where its Transform is. The fixture keeps the Transform and the behaviour's mesh
 * position far apart, so a pixel probe can tell which one was used.
 */
#include "LitSceneFixture.h"
#include "XmlTestWriter.h"

#include "graphics/RenderableColumn.h"
#include "graphics/ShaderProgram.h"
#include "core/GameHooks.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/PuzzleBehaviors.h"

namespace
{
// The sine and cosine of 45 degrees: a quaternion stores half the angle, so these components
// describe quarter turns.
const float Quarter = 0.70710678f;

struct AxisCase
{
    glm::quat rotation; // (w, x, y, z)
    glm::vec3 axis;
};

// One rotation per growth axis, as the column behaviour recognises them.
const AxisCase Axes[] = {{glm::quat(1, 0, 0, 0), {0, 1, 0}},         {glm::quat(0, 1, 0, 0), {0, -1, 0}},
                         {glm::quat(Quarter, 0, 0, -Quarter), {1, 0, 0}}, {glm::quat(Quarter, 0, 0, Quarter), {-1, 0, 0}},
                         {glm::quat(Quarter, Quarter, 0, 0), {0, 0, 1}},  {glm::quat(Quarter, -Quarter, 0, 0), {0, 0, -1}}};
}

TEST(ColumnGrowthAxis, EachRecognisedOrientationGivesItsAxisAndOthersKeepThePrevious)
{
    Transform t;
    ColumnBehavior c;
    c.transform = &t;
    // The placement is filled anew on each call, so it picks up the rotation just written to the
    // transform.
    auto placement = [&] {
        ColumnPlacement p;
        FillColumnPlacement(c, p);
        return p;
    };
    for (const AxisCase& a : Axes)
    {
        t.rotation = a.rotation;
        EXPECT_EQ(RenderableColumn::GrowthAxis(placement(), glm::vec3(0.0f)), a.axis);
        // The rotation really turns the column's local +y onto its axis.
        const glm::vec3 turned = a.rotation * glm::vec3(0, 1, 0);
        EXPECT_NEAR(glm::length(turned - a.axis), 0.0f, 1e-5f);
    }
    // 30 degrees matches none of the six orientations, so the axis passed in as the previous one
    // comes back unchanged.
    t.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    EXPECT_EQ(RenderableColumn::GrowthAxis(placement(), glm::vec3(0.0f)), glm::vec3(0.0f));
    EXPECT_EQ(RenderableColumn::GrowthAxis(placement(), glm::vec3(0, 0, -1)), glm::vec3(0, 0, -1));
}

TEST(ColumnModelMatrix, TranslationRotationThenScale)
{
    // The quaternion (0, 1, 0, 0) is a half turn about x. The tip (0, 1, 0) is scaled to (0, 5,
    // 0), turned to (0, -5, 0) and moved to (1, -3, 3); another order would give a different
    // point.
    const glm::mat4 m = RenderableColumn::ModelMatrix(glm::vec3(1, 2, 3), glm::quat(0, 1, 0, 0), glm::vec3(2, 5, 2));
    const glm::vec3 tip = glm::vec3(m * glm::vec4(0, 1, 0, 1));
    EXPECT_NEAR(glm::length(tip - glm::vec3(1, -3, 3)), 0.0f, 1e-5f);
}

class ColumnFixture : public LitSceneFixture
{
protected:
    // Places the object at (-6, -4, 0) but tells the behaviour to draw at (4, 2, 0). The behaviour
    // is also returned through the second parameter, so that tests can read its values.
    RenderableColumn* AddColumn(const glm::quat& rotation, ColumnBehavior** behaviour)
    {
        GameObject* o = MakePlaced("ColumnS", glm::vec3(-6, -4, 0), rotation, glm::vec3(1.0f));
        auto* c = AddComponent<ColumnBehavior>(o, "ColumnBehavior");
        RenderableColumn* r = Attach<RenderableColumn>(o, [](RenderableColumn& column) {
            column.SetMesh("Column.obj");
            column.SetShaders("Column.vert", "Column.frag");
            column.Diffuse = glm::vec3(1.0f);
        });
        // The behaviour's own values, as its grow and shrink tweens would leave them.
        c->meshPosition = glm::vec3(4, 2, 0);
        // The tip lies 4 units along the growth axis, matching the y scale of 4 set below.
        c->wallPoint = glm::vec3(4, 2, 0) + rotation * glm::vec3(0, 4, 0);
        c->drawScale = glm::vec3(1, 4, 1);
        *behaviour = c;
        return r;
    }
};

TEST_F(ColumnFixture, DrawnAtTheBehavioursMeshPositionAlongEachGrowthAxis)
{
    for (const AxisCase& a : Axes)
    {
        ColumnBehavior* behaviour = nullptr;
        RenderableColumn* r = AddColumn(a.rotation, &behaviour);
        // Outstanding tasks are finished before the frame, so the probes do not run ahead of work
        // that is still queued.
        ProcessAllTasks();
        LookAt(glm::vec3(0, 0, 30), glm::vec3(0, 0, 0));
        Frames(1);
        EXPECT_EQ(r->GetResizeDir(), a.axis);
        // Half-way up the column along its axis (the near cap for a column that points at the camera).
        const glm::vec3 middle = behaviour->meshPosition + a.axis * (a.axis.z > 0.5f ? 4.0f : 2.0f);
        EXPECT_GT(GBufferAt(1, middle).w, 0.5f) << a.axis.x << a.axis.y << a.axis.z;
        // A column along z points at or away from the camera, so a point behind its base falls on
        // nearly the same pixels as the column and proves nothing.
        if (a.axis.z == 0.0f)
        {
            EXPECT_LT(GBufferAt(1, behaviour->meshPosition - a.axis * 1.5f).w, 0.5f);
        }
        // Nothing may be drawn at the object's own Transform, since the behaviour's position takes
        // its place.
        EXPECT_LT(GBufferAt(1, glm::vec3(-6, -4, 0) + a.axis * 0.5f).w, 0.5f);
        // The uniforms carry the growth axis and the tip.
        glm::vec3 uploaded(0.0f), wall(0.0f);
        // The address of x serves as the start of three consecutive floats, which is how glm
        // stores a vec3.
        glGetUniformfv(r->GetProgram()->GetGLName(), r->Location("resizeDir"), &uploaded.x);
        glGetUniformfv(r->GetProgram()->GetGLName(), r->Location("wallPos"), &wall.x);
        EXPECT_EQ(uploaded, a.axis);
        EXPECT_NEAR(glm::length(wall - behaviour->wallPoint), 0.0f, 1e-4f);
        // The scene is rebuilt for each axis; otherwise the previous column would still be drawn
        // and could satisfy the next probes.
        TearDown();
        SetUp();
    }
}

TEST_F(ColumnFixture, EditorModeDrawsTheColumnWhereItsTransformIs)
{
    ColumnBehavior* behaviour = nullptr;
    RenderableColumn* r = AddColumn(glm::quat(1, 0, 0, 0), &behaviour);
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 30), glm::vec3(0, 0, 0));
    // As an editor-mode GraphicsManager leaves it at Init (that mode would read the assets from another folder).
    r->placedAsInEditor = true;
    Frames(1);
    // Half a unit above the Transform's position, inside the column at scale 1.
    EXPECT_GT(GBufferAt(1, glm::vec3(-6, -3.5f, 0)).w, 0.5f);
    // This point is half-way up the column as the behaviour would place it, so it must stay empty
    // here.
    EXPECT_LT(GBufferAt(1, glm::vec3(4, 4, 0)).w, 0.5f);
    glm::vec3 wall(0.0f);
    glGetUniformfv(r->GetProgram()->GetGLName(), r->Location("wallPos"), &wall.x);
    // In this mode the tip uniform takes the Transform's position, not the behaviour's wall point.
    EXPECT_EQ(wall, glm::vec3(-6, -4, 0));
}

TEST_F(ColumnFixture, GlowWeightsLightTheEmissiveLayerAndTheDepthPassSetsOnlyItsUniforms)
{
    ColumnBehavior* behaviour = nullptr;
    RenderableColumn* r = AddColumn(glm::quat(1, 0, 0, 0), &behaviour);
    // The two glow textures are plain orange and plain blue, so the emissive colour shows which
    // weight was applied.
    r->SecondTexture().SetTexture(Solid(glm::vec4(1.0f, 0.5f, 0.0f, 1.0f)));
    r->ThirdTexture().SetTexture(Solid(glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)));
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 30), glm::vec3(0, 0, 0));
    struct Case
    {
        float a2, a3;
        glm::vec3 glow;
    };
    // Each weight scales its texture's colour: 0.6 times (1, 0.5, 0) gives (0.6, 0.3, 0).
    const Case cases[] = {{0.0f, 0.0f, {0, 0, 0}}, {0.6f, 0.0f, {0.6f, 0.3f, 0}}, {0.0f, 1.0f, {0, 0, 1}}};
    const glm::vec3 nearTip = behaviour->wallPoint - glm::vec3(0, 0.5f, 0);
    for (const Case& c : cases)
    {
        r->alphaText2 = c.a2;
        r->alphaText3 = c.a3;
        Frames(1);
        EXPECT_NEAR(glm::length(glm::vec3(GBufferAt(4, nearTip)) - c.glow), 0.0f, 0.05f) << c.a2 << " " << c.a3;
    }
    r->alphaText2 = 0.25f;
    // The second argument selects the depth pass, which sets the output mode but must not upload
    // the glow weight of 0.25.
    r->Draw(&gm->GetCurrentCamera(), true);
    int mode = 0;
    float weight = 0.0f;
    glGetUniformiv(r->GetProgram()->GetGLName(), r->Location("outputMode"), &mode);
    glGetUniformfv(r->GetProgram()->GetGLName(), r->Location("alphaText2"), &weight);
    EXPECT_EQ(mode, 1);
    EXPECT_FLOAT_EQ(weight, 0.0f); // left from the last standard pass
}

TEST_F(ColumnFixture, FileAndEditorText)
{
    GameObject* o = MakePlaced("ColumnS", glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(1.0f));
    auto* r = Attach<RenderableColumn>(o, [](RenderableColumn& c) {
        c.SetMesh("Column.obj");
        c.Shininess = 16.0f;
    });
    XmlTestWriter writer;
    r->Serialize(writer);
    // The order is compared as well as the names, so moving an element in Serialize fails the
    // test.
    const std::vector<std::string> order = {"Mesh",    "Texture", "Texture2",    "Texture3",       "VertShader",
                                            "FragShader", "Diffuse", "Ambient", "Specular", "SpecularTex",
                                            "SpecularColTex", "NormalMap", "Shininess"};
    EXPECT_EQ(writer.ComponentName(), "RenderableColumn");
    EXPECT_EQ(writer.ChildNames(), order);
    // Names and values are joined by #, with one field for each vector component. Only the mesh
    // and the shininess are set in this test; the other values were there beforehand.
    EXPECT_EQ(r->GetEditorText(), "RenderableColumn#mesh#Column.obj#texture1#test.dds#texture2#test.dds#texture3#test.dds#"
                                  "spectexture#test.dds#scolortexture#test.dds#normmap#test.dds#vshader#basic.vert#"
                                  "fshader#basic.frag#diffuse#0#0#0#ambient#0#0#0#specular#0#0#0#shininess#16#");
    // Without a column behaviour the renderable still draws, where its Transform is.
    EXPECT_FALSE(r->HasColumnBehavior());
    // The update must cope with the absent behaviour and leave the growth axis at zero.
    r->Update(0.0f);
    EXPECT_EQ(r->GetResizeDir(), glm::vec3(0.0f));
}
