// The exact texts the engine's own components write: their file elements (children, order, attribute forms)
// and their editor texts. The shipped levels only show that values survive; these pin the form itself.
#include "core/Engine.h"
#include "core/EngineGameFolder.h"
#include "objects/Factory.h"
#include "objects/Transform.h"
#include "objects/XMLDeserializer.h"
#include "objects/XMLSerializer.h"
#include "graphics/Renderable.h"
#include "graphics/RenderableHUD.h"
#include "particles/ParticleSystem.h"
#include "physics/PhysicsCmp.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <functional>
#include <string>

namespace
{
// One row of the table: a component is read from input, and then both of its outputs are compared
// with fixed texts.
struct FormatCase
{
    const char* className;
    const char* input;     // the component's element as a file gives it
    // Empty when the component adds no element to its game object.
    const char* written;   // the element it writes back
    // A null pointer skips the comparison. An empty string is still compared and demands an empty
    // text.
    const char* editor;    // its editor text once read
};

// Gives each test a running engine and a scratch folder, with Read and Written as the two halves
// of a round trip through real files.
struct EngineComponentFormat : ::testing::Test
{
    // Declared before the engine so that the folder is in place when the engine starts and stays
    // until the engine is gone.
    EngineGameFolder gameFolder;
    Engine engine{nullptr, 0, false};
    TempFolder scratch;

    // Creates a component by class name and lets it read the given element from a file. Returns
    // null when the factory makes nothing for the name, so callers check before use. The caller
    // ends the component with Destroy().
    Component* Read(const std::string& className, const std::string& element)
    {
        Component* component = Factory::Get()->CreateComponent(className);
        if (!component)
            return nullptr;
        const std::string input = scratch.File("component.xml");
        // The unnamed stream is closed at the end of this statement, so the reader below finds the
        // whole text in the file.
        std::ofstream(input) << element;
        XMLSerializer reader(input, XMLSerializer::Start::TopLevel);
        component->Deserialize(reader);
        return component;
    }

    // Returns the component's element as one line of XML, or an empty string when it wrote none.
    // It goes through a saved file, so the text is what a level file would hold. Just the first
    // child of the game object is looked at.
    std::string Written(Component& component)
    {
        const std::string output = scratch.File("written.xml");
        // Removes the result of an earlier call, so a save that fails cannot pass off old text as
        // new.
        std::remove(output.c_str());
        {
            XMLDeserializer writer(output);
            // Components write into the current game object, so one is opened here to hold the
            // element.
            writer.AddSiblingElement("GameObject");
            component.Serialize(writer);
            writer.SaveFile(output);
        }
        tinyxml2::XMLDocument written;
        written.LoadFile(output.c_str());
        const tinyxml2::XMLElement* object = written.FirstChildElement("GameObject");
        const tinyxml2::XMLElement* element = object ? object->FirstChildElement() : nullptr;
        if (!element)
            return "";
        // With no file the printer collects the text in memory. Compact mode leaves out line
        // breaks and indents, so the expected texts can be plain single lines.
        tinyxml2::XMLPrinter printer(nullptr, true);
        element->Accept(&printer);
        return printer.CStr();
    }
};

// Rows differ from their input on purpose. Children come back in the writer's order, with scale
// before rotation before position, and floats get six decimals in files but a short form in editor
// texts. Missing children are filled in, as with friction 0.84 and restitution 0.2. In the second
// Transform row the zero Euler element after Rot wins and gives the identity rotation. Renderable
// does not keep the texture it reads, RenderableBillboard does not write its mesh, and two classes
// write nothing.
const FormatCase Cases[] = {
    {"Transform",
     "<Transform><Pos X=\"1\" Y=\"2\" Z=\"3\"/><Sca X=\"4\" Y=\"5\" Z=\"6\"/><Rot X=\"0\" Y=\"0.6\" Z=\"0\" W=\"0.8\"/></Transform>",
     "<Transform><Sca X=\"4.000000\" Y=\"5.000000\" Z=\"6.000000\"/><Rot X=\"0.000000\" Y=\"0.600000\" Z=\"0.000000\" W=\"0.800000\"/><Pos X=\"1.000000\" Y=\"2.000000\" Z=\"3.000000\"/></Transform>",
     "TransformCmp#pos#1#2#3#sca#4#5#6#rot#0#0.6#0#0.8#"},
    {"Transform", "<Transform><Rot X=\"1\" Y=\"0\" Z=\"0\" W=\"0\"/><Euler X=\"0\" Y=\"0\" Z=\"0\"/></Transform>",
     "<Transform><Sca X=\"1.000000\" Y=\"1.000000\" Z=\"1.000000\"/><Rot X=\"0.000000\" Y=\"0.000000\" Z=\"0.000000\" W=\"1.000000\"/><Pos X=\"0.000000\" Y=\"0.000000\" Z=\"0.000000\"/></Transform>",
     "TransformCmp#pos#0#0#0#sca#1#1#1#rot#0#0#0#1#"},
    {"PhysicsCmp",
     "<PhysicsCmp><Vel X=\"1\" Y=\"2\" Z=\"3\"/><Acc X=\"0\" Y=\"-1\" Z=\"0\"/><Friction float=\"0.5\"/>"
     "<Restitution float=\"0.25\"/><Mass float=\"4\"/><CanSleep bool=\"0\"/></PhysicsCmp>",
     "<PhysicsCmp><Vel X=\"1.000000\" Y=\"2.000000\" Z=\"3.000000\"/><Acc X=\"0.000000\" Y=\"-1.000000\" Z=\"0.000000\"/><Friction float=\"0.500000\"/>"
     "<Restitution float=\"0.250000\"/><Mass float=\"4.000000\"/><CanSleep bool=\"0\"/><Forces/></PhysicsCmp>",
     "PhysicsCmp#friction#0.5#restitution#0.25#mass#4#invmass#0.25#"},
    {"PhysicsCmp",
     "<PhysicsCmp><Forces><Gravity float=\"-9.5\"/><Drag float=\"0.75\"/><ConstantForce X=\"0\" Y=\"1\" Z=\"2\"/>"
     "</Forces></PhysicsCmp>",
     "<PhysicsCmp><Vel X=\"0.000000\" Y=\"0.000000\" Z=\"0.000000\"/><Acc X=\"0.000000\" Y=\"0.000000\" Z=\"0.000000\"/><Friction float=\"0.840000\"/>"
     "<Restitution float=\"0.200000\"/><Mass float=\"0.000000\"/><CanSleep bool=\"1\"/><Forces><Gravity float=\"-9.500000\"/>"
     "<Drag float=\"0.750000\"/><ConstantForce X=\"0.000000\" Y=\"1.000000\" Z=\"2.000000\"/></Forces></PhysicsCmp>",
     nullptr},
    {"CollisionCmp",
     "<CollisionCmp><ResolveCollision bool=\"0\"/><OBB><LocalPos X=\"1\" Y=\"2\" Z=\"3\"/><LocalSca X=\"4\" Y=\"5\" Z=\"6\"/>"
     "</OBB><Sphere><Radius float=\"2.5\"/><LocalRot X=\"0\" Y=\"0\" Z=\"0\" W=\"1\"/></Sphere></CollisionCmp>",
     "<CollisionCmp><ResolveCollision bool=\"0\"/><OBB><LocalPos X=\"1.000000\" Y=\"2.000000\" Z=\"3.000000\"/>"
     "<LocalRot X=\"0.000000\" Y=\"0.000000\" Z=\"0.000000\" W=\"1.000000\"/><LocalSca X=\"4.000000\" Y=\"5.000000\" Z=\"6.000000\"/></OBB><Sphere>"
     "<LocalPos X=\"0.000000\" Y=\"0.000000\" Z=\"0.000000\"/><LocalRot X=\"0.000000\" Y=\"0.000000\" Z=\"0.000000\" W=\"1.000000\"/><LocalSca X=\"1.000000\" Y=\"1.000000\" Z=\"1.000000\"/>"
     "<Radius float=\"2.500000\"/></Sphere></CollisionCmp>",
     nullptr},
    {"Renderable",
     "<Renderable><Mesh string=\"Cube.obj\"/><Texture string=\"ignored.dds\"/><VertShader string=\"a.vert\"/>"
     "<FragShader string=\"b.frag\"/></Renderable>",
     "<Renderable><Mesh string=\"Cube.obj\"/><Texture string=\"test.dds\"/><VertShader string=\"a.vert\"/>"
     "<FragShader string=\"b.frag\"/><ShaderData string=\"\"/></Renderable>",
     "Renderable#mesh#Cube.obj#texture#test.dds#vshader#a.vert#fshader#b.frag#diffuse#0#0#0#ambient#0#0#0#"
     "specular#0#0#0#shininess#0#"},
    {"RenderableHUD",
     "<RenderableHUD><Glow float=\"0.5\"/><Mesh string=\"Quad.obj\"/><Texture string=\"logo.dds\"/>"
     "<VertShader string=\"HUD.vert\"/><FragShader string=\"HUD.frag\"/><Alpha float=\"0.25\"/></RenderableHUD>",
     "<RenderableHUD><Mesh string=\"Quad.obj\"/><Texture string=\"logo.dds\"/><VertShader string=\"HUD.vert\"/>"
     "<FragShader string=\"HUD.frag\"/><Alpha float=\"0.250000\"/><Glow float=\"0.500000\"/></RenderableHUD>",
     "RenderableHUD#mesh#Quad.obj#texture#logo.dds#vshader#HUD.vert#fshader#HUD.frag#"},
    {"RenderableBillboard",
     "<RenderableBillboard><Mesh string=\"Other.obj\"/><Texture string=\"tree.dds\"/><VertShader string=\"bb.vert\"/>"
     "<FragShader string=\"bb.frag\"/></RenderableBillboard>",
     "<RenderableBillboard><VertShader string=\"bb.vert\"/><FragShader string=\"bb.frag\"/>"
     "<Texture string=\"tree.dds\"/></RenderableBillboard>",
     ""},
    {"RenderableShoot", "<RenderableShoot><Mesh string=\"x.obj\"/></RenderableShoot>", "",
     "RenderableShoot#mesh#suzanne.obj#vshader#basic.vert#fshader#basic.frag#"},
    {"ParticleSysRenderable",
     "<ParticleSysRenderable><VertShader string=\"p.vert\"/><FragShader string=\"p.frag\"/></ParticleSysRenderable>", "",
     ""},
};
}

TEST_F(EngineComponentFormat, EachComponentWritesTheFormItsFilesAndEditorTextsHave)
{
    for (const FormatCase& c : Cases)
    {
        // Names the row in each failure, since the same checks run for the whole table.
        SCOPED_TRACE(std::string(c.className) + " " + c.input);
        Component* component = Read(c.className, c.input);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(Written(*component), c.written);
        // Mass 4 shows up in the editor text with invmass 0.25, a value the file element does not
        // hold.
        if (c.editor)
            EXPECT_EQ(component->GetEditorText(), c.editor);
        component->Destroy();
    }
}

TEST_F(EngineComponentFormat, AParticleSystemWritesItsFileNameOnlyWhenItMayBeSaved)
{
    auto* system = static_cast<ParticleSystem*>(Read("ParticleSystem", "<ParticleSystem><ParticleSystemFile string=\"\"/></ParticleSystem>"));
    ASSERT_NE(system, nullptr);
    system->ParticleSystemFile = "Sparks.xml";
    EXPECT_EQ(Written(*system), "<ParticleSystem><ParticleSystemFile string=\"Sparks.xml\"/></ParticleSystem>");
    EXPECT_EQ(system->GetEditorText(), "");
    // With the flag off the whole element is left out, not just its file name, so Written finds no
    // child and returns an empty string.
    system->saveFlag = false;
    EXPECT_EQ(Written(*system), "");
    system->Destroy();
}

TEST_F(EngineComponentFormat, PhysicsEditorTextListsForcesAfterTheFieldsAndKeepsInverseMassWithMass)
{
    auto* body = static_cast<PhysicsCmp*>(Read("PhysicsCmp", "<PhysicsCmp><Forces><Drag float=\"0.5\"/></Forces></PhysicsCmp>"));
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->forces.size(), 1u);
    // The key of a force is given at run time, so the expected text is built from the map and not
    // from a fixed number.
    const std::string id = std::to_string(body->forces.begin()->first);
    EXPECT_EQ(body->GetEditorText(),
              "PhysicsCmp#friction#0.84#restitution#0.2#mass#0#invmass#0#Force#Drag#" + id + "#dragCoef#0.5#");
    // The inverse mass of 7 leaves no trace, because mass 2 sets it to 1 / 2 = 0.5. The known id
    // changes the drag in place from 0.5 to 0.25, while id 0 with a type name adds a new gravity
    // force, which makes two forces.
    body->ParseEditorText("PhysicsCmp#invmass#7#mass#2#friction#0.5#Force#" + id + "#dragCoef#0.25#Force#0#Gravity#-3#");
    EXPECT_FLOAT_EQ(body->mass, 2.0f);
    EXPECT_FLOAT_EQ(body->inverseMass, 0.5f);
    EXPECT_FLOAT_EQ(body->friction, 0.5f);
    ASSERT_EQ(body->forces.size(), 2u);
    // Looks for the forces alone, as the table above already fixes the rest of the element.
    EXPECT_EQ(Written(*body).find("<Forces><Drag float=\"0.250000\"/><Gravity float=\"-3.000000\"/></Forces>") != std::string::npos,
              true)
        << Written(*body);
    body->Destroy();
}

TEST_F(EngineComponentFormat, EditorTextsSetTheFieldsTheirKeysName)
{
    auto* transform = static_cast<Transform*>(Read("Transform", "<Transform/>"));
    ASSERT_NE(transform, nullptr);
    // The keys stand in another order than the one written back, and junk is a key that the parser
    // must step over without losing sca and pos.
    const std::string text = "COMP#TransformCmp#rot#0#1#0#0#junk#sca#2#3#4#pos#5#6#7#";
    // Parsing starts at the first key, here offset 18, past the two leading names. This call takes
    // the offset first, while ApplyEditorText below takes the text first.
    transform->ParseEditorText(static_cast<unsigned>(text.find("rot")), text);
    EXPECT_EQ(transform->GetEditorText(), "TransformCmp#pos#5#6#7#sca#2#3#4#rot#0#1#0#0#");
    transform->Destroy();

    auto* hud = static_cast<RenderableHUD*>(Read("RenderableHUD", "<RenderableHUD/>"));
    ASSERT_NE(hud, nullptr);
    // The texture changes within this call, but the vertex shader still reads basic.vert
    // afterwards.
    hud->ApplyEditorText("RenderableHUD#texture#fade.dds#vshader#v.vert#", 0);
    EXPECT_EQ(hud->GetTextureName(), "fade.dds");
    EXPECT_EQ(hud->GetEditorText(), "RenderableHUD#mesh#suzanne.obj#texture#fade.dds#vshader#basic.vert#fshader#basic.frag#")
        << "a shader change waits for the main thread";
    hud->Destroy();

    auto* renderable = static_cast<Renderable*>(Read("Renderable", "<Renderable/>"));
    ASSERT_NE(renderable, nullptr);
    // Keys that are missing from the text keep their values, so diffuse stays at zero and the
    // texture at test.dds. Colours take three numbers after their key and shininess takes one.
    renderable->ApplyEditorText("Renderable#mesh#Cube.obj#ambient#1#2#3#specular#0.5#0.5#0.5#shininess#16#", 0);
    EXPECT_EQ(renderable->GetEditorText(), "Renderable#mesh#Cube.obj#texture#test.dds#vshader#basic.vert#fshader#basic.frag#"
                                           "diffuse#0#0#0#ambient#1#2#3#specular#0.5#0.5#0.5#shininess#16#");
    renderable->Destroy();
}
