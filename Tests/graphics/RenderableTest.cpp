/*
 * Follows a renderable from its text forms to its GL state: editor text, shader programs shared
 * through a reference-counted cache, the uploaded normal matrix, and XML written and read back.
 * Tests on the fixture have a live renderer, where program changes wait for Update on the main
 * thread. In the XML tests XMLDeserializer is the class that writes and XMLSerializer the one that
 * reads. Renderables built on the stack are ended with Terminate by the test itself.
 */
#include "RendererFixture.h"

#include "graphics/FloatShaderVar.h"
#include "graphics/ShaderProgram.h"
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"
#include "platform/MessageBox.h"

#include <glm/gtc/type_ptr.hpp>

#include <fstream>

TEST(RenderableEditorText, DefaultTextListsNamesAndMaterial)
{
    Renderable r;
    EXPECT_EQ(r.GetEditorText(), "Renderable#mesh#suzanne.obj#texture#test.dds#vshader#basic.vert#fshader#basic.frag#"
                                 "diffuse#0#0#0#ambient#0#0#0#specular#0#0#0#shininess#0#");
}

TEST(RenderableEditorText, MaterialValuesAreApplied)
{
    Renderable r;
    // Tokens are found by name: diffuse takes the three values after it, shininess one, and the
    // ambient and specular entries in between can be left out.
    r.ApplyEditorText("Renderable#diffuse#1#0.5#0#shininess#8#", 0);
    EXPECT_EQ(r.Diffuse, glm::vec3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(r.Shininess, 8.0f);
}

TEST_F(RendererFixture, ProgramCacheMatchesEitherOrderAndReleasesSafely)
{
    // Sizes are compared with this starting count, as the fixture may already hold programs of its
    // own.
    size_t before = gm->programCache.Size();
    ShaderProgram* a = gm->GetProgram("basic.vert", "basic.frag");
    ShaderProgram* b = gm->GetProgram("basic.frag", "basic.vert");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetReferenceCount(), 2);
    EXPECT_EQ(gm->programCache.Size(), before + 1);
    gm->ReleaseProgram(a);
    gm->ReleaseProgram(a);
    // FindProgram only looks in the cache, whereas GetProgram would create the program again and
    // hide the release.
    EXPECT_EQ(gm->FindProgram("basic.vert", "basic.frag"), nullptr);
    // The pointer is dangling by now, so ReleaseProgram has to compare its address with the cached
    // programs before it reads through it.
    gm->ReleaseProgram(a); // already destroyed: ignored
    gm->ReleaseProgram(nullptr);
    EXPECT_EQ(gm->programCache.Size(), before);
}

TEST_F(RendererFixture, EditorShaderChangeTakesEffectOnTheMainThreadUpdate)
{
    GameObject* o = MakeObject("Cube", glm::mat4(1.0f));
    auto* r = static_cast<Renderable*>(o->has("Renderable"));
    ShaderProgram* original = r->GetProgram();
    size_t cached = gm->programCache.Size();

    r->ApplyEditorText("Renderable#vshader#basic.vert#", 0);
    EXPECT_EQ(r->GetProgram(), original) << "the same name changes nothing";

    // The editor call only records the new name, because GL calls belong to the thread that owns
    // the context. The program and the cache stay as they are until Update.
    r->ApplyEditorText("Renderable#fshader#linesD.frag#", 0);
    EXPECT_EQ(r->GetProgram(), original) << "no GL work from the editor's thread";
    EXPECT_EQ(gm->programCache.Size(), cached);
    r->Update(0.0f);
    // Compared with null and not with the old pointer: the old program has been freed, so the new
    // one may sit at the same address. The name check below proves the switch.
    EXPECT_NE(r->GetProgram(), nullptr);
    EXPECT_EQ(r->GetFragmentShaderName(), "linesD.frag");
    EXPECT_EQ(r->GetProgram()->GetFragmentName(), "linesD.frag");
    EXPECT_EQ(gm->FindProgram("basic.vert", "basic.frag"), nullptr) << "the old program went with its last holder";
}

TEST_F(RendererFixture, NormalMatrixIsTheInverseOfModelView)
{
    // The matrix turns without scaling, so its inverse transpose would equal the rotation itself.
    // Comparing with the plain inverse therefore catches an added transpose.
    glm::mat4 world = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, -3)), 0.7f, glm::vec3(1, 1, 0));
    GameObject* o = MakeObject("Cube", world);
    auto* r = static_cast<Renderable*>(o->has("Renderable"));
    ProcessAllTasks();
    LookAt(glm::vec3(0, 0, 6), glm::vec3(0, 0, 0));
    gm->Update(0.0f);
    // A location of -1 means the linked program has no such uniform, and there would be nothing to
    // read back.
    ASSERT_NE(r->normalMatrixLoc, -1);
    glUseProgram(r->GetProgram()->GetGLName());
    glm::mat3 uploaded(0.0f);
    glGetUniformfv(r->GetProgram()->GetGLName(), r->normalMatrixLoc, glm::value_ptr(uploaded));
    glm::mat3 expected = glm::mat3(glm::inverse(gm->GetCurrentCamera().view * world));
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(uploaded[c][k], expected[c][k], 1e-4f);
}

TEST_F(RendererFixture, OverridesAfterShaderDataReplaceTheFileValue)
{
    const std::string path = testing::TempDir() + "renderable_override.xml";
    // The order of the elements matters. The emissive value of 2 comes before ShaderData and the 3
    // after it, and the later one has to win. The temporary stream closes at the end of the
    // statement, so the file is complete before the reader opens it.
    std::ofstream(path) << "<Level><Renderable>"
                           "<float name=\"emissive\" float=\"2\"/>"
                           "<Mesh string=\"DefaultCube.obj\"/>"
                           "<ShaderData string=\"basic.xml\"/>"
                           "<float name=\"emissive\" float=\"3\"/>"
                           "<float name=\"unknown\" float=\"4\"/>"
                           "</Renderable></Level>";
    XMLSerializer reader(path);
    Renderable r;
    r.Deserialize(reader);
    ASSERT_FALSE(r.GetVariables().empty());
    // The unknown name is the last element in the file, yet emissive is still the last variable,
    // so an unknown name adds none.
    auto* last = dynamic_cast<FloatShaderVar*>(r.GetVariables().back());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name, "emissive");
    EXPECT_EQ(last->value, 3.0f);
    EXPECT_TRUE(last->overridden);
    EXPECT_EQ(r.GetMeshName(), "DefaultCube.obj");
    r.Terminate();
}

TEST(GraphicsManagerContext, NoUsableContextEndsTheProgramWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The hook keeps a message box from waiting for a click. It is set inside the child process,
    // so it does not stay on for other tests.
    EXPECT_EXIT(
        {
            SetMessageBoxHook([](const std::string&, const std::string&) {});
            GraphicsManager gm(nullptr, nullptr);
        },
        testing::ExitedWithCode(1), "");
}

TEST_F(RendererFixture, ARenderableIsSavedInsideItsObjectAndReadBack)
{
    const std::string source = testing::TempDir() + "renderable_source.xml";
    std::ofstream(source) << "<Level><Renderable><Mesh string=\"DefaultCube.obj\"/></Renderable></Level>";
    XMLSerializer sourceReader(source);
    Renderable r;
    r.Deserialize(sourceReader);

    const std::string path = testing::TempDir() + "renderable_saved.xml";
    {
        // Level becomes the root and BeginElement opens the object within it, so what the
        // component writes up to EndElement lands inside GameObject.
        XMLDeserializer writer(path);
        writer.AddSiblingElement("Level");
        writer.BeginElement("GameObject");
        writer.WriteStringAttribute("name", "Lamp");
        r.Serialize(writer);
        writer.EndElement();
        ASSERT_TRUE(writer.SaveFile(path));
    }
    XMLSerializer reader(path);
    std::string name;
    // The reader starts at the first element below the root, not at Level itself.
    reader.GetElementName(name);
    EXPECT_EQ(name, "GameObject");
    EXPECT_FALSE(reader.Next()) << "nothing was written beside the object";
    reader.EnterChild("Renderable");   // always answers false; the level it pushes is what counts
    Renderable back;
    back.Deserialize(reader);
    // Pairs with EnterChild above and returns the reader to the object's level.
    reader.LeaveChild();
    EXPECT_EQ(back.GetMeshName(), "DefaultCube.obj");
    r.Terminate();
    back.Terminate();
}

TEST_F(RendererFixture, EveryRenderableIsSavedInsideItsObject)
{
    const char* classes[] = {"Renderable",      "RenderableHUD",     "RenderableBillboard",       "RenderableShoot",
                             "RenderableColumn", "RenderableSkybox", "RenderableSpecNorm",        "RenderableMultiTex",
                             "RenderableMultiTexLight", "RenderableSpecNormMultiTex", "Light"};
    for (const char* name : classes)
    {
        // Names the class in each failure message, since all classes run through the same checks.
        SCOPED_TRACE(name);
        Component* component = factory->CreateComponent(name);
        ASSERT_NE(component, nullptr);
        // Each class gets its own file, so a leftover from one class cannot pass for the output of
        // another.
        const std::string path = testing::TempDir() + "saved_" + name + ".xml";
        {
            XMLDeserializer writer(path);
            writer.AddSiblingElement("Level");
            writer.BeginElement("GameObject");
            writer.WriteStringAttribute("name", "Holder");
            component->Serialize(writer);
            writer.EndElement();
            ASSERT_TRUE(writer.SaveFile(path));
        }
        // The component is no longer needed once the file is saved; the checks below work on the
        // file alone.
        component->Destroy();
        XMLSerializer reader(path);
        EXPECT_FALSE(reader.Next()) << "nothing was written beside the object";
        // A component with no file data of its own writes nothing; one that writes, writes inside the object.
        if (reader.EnterChildren())
        {
            std::string element;
            reader.GetElementName(element);
            // The element name has to match the name given to the factory, so that loading can
            // create the same class again.
            EXPECT_EQ(element, name);
            reader.Leave();
        }
    }
}
