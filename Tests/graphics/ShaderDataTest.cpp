/*
 * Turns small XML texts into lists of shader variables and checks their kinds, values, order and
 * serialized form. The fixture writes each text into a temporary game folder and ReadShaderData
 * parses it, while TextWriter collects what the variables write back. Texture variables also take
 * references from the fixture's ResourcesManager, so the tests check those counts too.
 */
#include "MessageRecorder.h"
#include "TestGameFolder.h"

#include "graphics/FloatShaderVar.h"
#include "graphics/IntShaderVar.h"
#include "graphics/Mat4x4ShaderVar.h"
#include "graphics/ShaderData.h"
#include "graphics/Texture.h"
#include "graphics/TextureShaderVar.h"
#include "graphics/Vec2ShaderVar.h"
#include "graphics/Vec3ShaderVar.h"
#include "objects/Deserializer.h"
#include "objects/ResourcesManager.h"

#include <gtest/gtest.h>

namespace
{
/// Writes elements as text lines so a test can read what Serialize produced.
class TextWriter : public Deserializer
{
public:
    // Each element starts on a new line and is never closed, which keeps the expected strings
    // short and shows the order of elements.
    void AddSiblingElement(const std::string& name) override { text += "\n<" + name; }
    void WriteIntAttribute(const std::string& name, int value) override { text += " " + name + "=" + std::to_string(value); }
    void WriteStringAttribute(const std::string& name, const std::string& value) override
    {
        text += " " + name + "=" + value;
    }
    void WriteFloatAttribute(const std::string& name, float value) override
    {
        char buffer[32];
        // %f writes six decimals, so 1.5 becomes 1.500000. The buffer fits the small values used
        // here; snprintf would cut a much longer one short.
        std::snprintf(buffer, sizeof buffer, "%f", value);
        text += " " + name + "=" + buffer;
    }
    // The rest of the writer is not used by the variables.
    tinyxml2::XMLElement* GoToFirst() override { return nullptr; }
    std::string EndElement() override { return "NULL"; }
    std::string EnterChildren() override { return "NULL"; }
    std::string Next() override { return "NULL"; }
    std::string GetNameAttribute() override { return ""; }
    std::string GetElementName() override { return ""; }
    bool FindSiblingByName(const std::string&) override { return false; }
    bool FindChildByName(const std::string&) override { return false; }
    bool EnterChild(const std::string&) override { return false; }
    bool AtEnd() override { return true; }
    bool IsOpen() override { return true; }
    bool SaveFile(const std::string&) override { return false; }
    void BeginElement(const std::string& name) override { text += "\n<" + name; }
    // From here on the writers leave a mark without name or value, so a variable that called one
    // of them by mistake would still change the text and fail the comparison.
    void WriteVec4Attributes(const std::string&, float, float, float, float) override { text += " vec4"; }
    void WriteVec3Attributes(const std::string&, float, float, float) override { text += " vec3"; }
    void WriteBoolAttribute(const std::string&, bool) override { text += " bool"; }
    void WriteCharAttribute(const std::string&, char) override { text += " char"; }
    void WriteVec4(float, float, float, float) override { text += " vec4"; }
    void WriteVec3(float, float, float) override { text += " vec3"; }
    void WriteVec2(float, float) override { text += " vec2"; }
    void WriteBool(bool) override { text += " bool"; }
    void WriteChar(char) override { text += " char"; }
    void WriteInt(int) override { text += " int"; }
    void WriteString(const std::string&) override { text += " string"; }
    void WriteFloat(float) override { text += " float"; }
    std::string text;
};

class ShaderDataFile : public ::testing::Test
{
protected:
    // Wraps the elements in the root tag and reads them back. Each call overwrites d.xml, and
    // ReadShaderData is given only the file name because it adds the ShaderData folder itself.
    ShaderVarList Read(const std::string& body)
    {
        folder.Write("Assets/ShaderData/d.xml", "<?xml version=\"1.0\"?>\n<ShaderData>" + body + "</ShaderData>\n");
        return ReadShaderData("d.xml");
    }

    TestGameFolder folder;
    MessageRecorder messages;
    // Declared last, so it is destroyed first, while the folder and the recorder still exist.
    // Variable lists are locals of the tests and are gone before it.
    ResourcesManager resources;
};
}

TEST_F(ShaderDataFile, ReadsEveryKindInFileOrder)
{
    ShaderVarList vars = Read(R"(<Matrix4x4 name="MVP"/><float name="f" float="0.5"/><int name="i" int="7"/>
        <vec2 name="v2" X="1" Y="2"/><vec3 name="v3" X="3" Y="4" Z="5"/><Texture name="tex" string="t.dds"/>
        <Matrix3x3 name="NormalMatrix"/>)");
    ASSERT_EQ(vars.size(), 7u);
    EXPECT_NE(dynamic_cast<Mat4x4ShaderVar*>(vars[0].get()), nullptr);
    EXPECT_EQ(vars[0]->name, "MVP");
    // The casts to references throw on a wrong kind, so a mix-up in the order fails the test here
    // instead of reading through a null pointer.
    EXPECT_EQ(dynamic_cast<FloatShaderVar&>(*vars[1]).value, 0.5f);
    EXPECT_EQ(dynamic_cast<IntShaderVar&>(*vars[2]).value, 7);
    EXPECT_EQ(dynamic_cast<Vec2ShaderVar&>(*vars[3]).y, 2.0f);
    EXPECT_EQ(dynamic_cast<Vec3ShaderVar&>(*vars[4]).z, 5.0f);
    auto& texture = dynamic_cast<TextureShaderVar&>(*vars[5]);
    EXPECT_EQ(texture.fileName, "t.dds");
    // The variable points to the default texture for now, but the reference is already counted
    // under the requested name.
    EXPECT_EQ(static_cast<Asset*>(texture.texture), resources.GetDefaultAsset(TextureAsset)) << "default until loaded";
    EXPECT_EQ(resources.GetReferenceCount("t.dds"), 1);
    // No program has looked the variables up yet, so they have no uniform location.
    for (const auto& v : vars)
        EXPECT_EQ(v->location, -1);
    // Destroys the variables, so the texture reference taken above must not be used after this
    // line.
    vars.clear();
    EXPECT_EQ(resources.GetReferenceCount("t.dds"), 0) << "the variable gives its texture back";
}

TEST_F(ShaderDataFile, UnknownTagsAndMissingNamesAreSkipped)
{
    testing::internal::CaptureStdout();
    // Tags are case-sensitive: Float is reported as unknown, the second element is dropped for its
    // missing name, and only the third remains.
    ShaderVarList vars = Read(R"(<Float name="a" float="1"/><float float="2"/><float name="ok" float="3"/>)");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(vars.size(), 1u);
    EXPECT_EQ(vars[0]->name, "ok");
    EXPECT_NE(out.find("Not valid type Float\n"), std::string::npos);
}

TEST_F(ShaderDataFile, MissingFileGivesNoVariables)
{
    // The capture ends before the assertions, so a failing one cannot leave stdout redirected.
    testing::internal::CaptureStdout();
    ShaderVarList vars = ReadShaderData("missing.xml");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(vars.empty());
    // The whole output is compared, so any extra line would fail. The recorder staying empty shows
    // that a missing file is reported on stdout alone.
    EXPECT_EQ(out, "No element found at route: ./Assets/ShaderData/missing.xml\n");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ShaderDataFile, SerializeWritesTheValueKinds)
{
    ShaderVarList vars = Read(R"(<float name="f" float="1.5"/><int name="i" int="-3"/><vec2 name="p" X="1" Y="2"/>
        <vec3 name="c" X="1" Y="2" Z="3"/><Texture name="tex" string="t.dds"/><Matrix4x4 name="MV"/>)");
    TextWriter writer;
    for (const auto& v : vars)
        v->Serialize(writer);
    // The list has six variables but the text five elements, because the matrix writes nothing.
    EXPECT_EQ(writer.text, "\n<float name=f float=1.500000"
                           "\n<int name=i int=-3"
                           "\n<vec2 name=p X=1.000000 Y=2.000000"
                           "\n<vec3 name=c X=1.000000 Y=2.000000 Z=3.000000"
                           "\n<Texture name=tex string=t.dds");
}

TEST_F(ShaderDataFile, ShippedBasicDataReads)
{
    // copy_file creates no directories, so the temporary folder must already have
    // Assets/ShaderData.
    std::filesystem::copy_file(std::string(OSTREL_GAME_DIR) + "/Assets/ShaderData/basic.xml",
                               folder.Path("Assets/ShaderData/basic.xml"));
    // The number is tied to the shipped basic.xml and has to change when a variable is added there
    // or removed.
    EXPECT_EQ(ReadShaderData("basic.xml").size(), 6u);
}
