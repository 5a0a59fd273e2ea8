/*
 * Checks that values read from a shader data XML file arrive in a linked GL program. The test
 * writes a shader pair and the XML into a temporary game folder, builds the program, reads the
 * list, then locates and uploads the entries one by one. The results are read back from GL itself,
 * not from the C++ objects. Uploading needs the program in use and the texture unit counter reset
 * first.
 */
#include "GLTestContext.h"
#include "TestGameFolder.h"

#include "graphics/CurrentProgram.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ShaderData.h"
#include "graphics/ShaderProgram.h"
#include "graphics/ShaderVar.h"
#include "graphics/Texture.h"
#include "graphics/TextureShaderVar.h"
#include "objects/ResourcesManager.h"

#include <memory>

namespace
{
class ShaderVarUpload : public GLTest
{
protected:
    // As a fixture member it is built before SetUp and destroyed after TearDown, so the written
    // files outlast the managers that read them.
    TestGameFolder folder;
};
}

TEST_F(ShaderVarUpload, TypedValuesAndTextureUnitsReachTheProgram)
{
    folder.Write("Assets/Shaders/vars.vert", PassThroughVertex());
    // Each uniform feeds the output colour; a linker may drop an unused one, and its location
    // would then be -1.
    folder.Write("Assets/Shaders/vars.frag",
                 "#version 330 core\n"
                 "// Uniforms: float gain, int mode, vec2 offset, vec3 tint, samplers first and second.\n"
                 "in vec2 fragUv;\nuniform float gain;\nuniform int mode;\nuniform vec2 offset;\nuniform vec3 tint;\n"
                 "uniform sampler2D first;\nuniform sampler2D second;\nout vec4 colour;\n"
                 "void main() { colour = texture(first, fragUv + offset) * gain + texture(second, fragUv)"
                 " + vec4(tint, float(mode)); }\n");
    // The list keeps this order: gain 0, second 1, mode 2, offset 3, first 4, tint 5, MVP 6. The
    // indices used below depend on it.
    folder.Write("Assets/ShaderData/vars.xml",
                 "<ShaderData><float name=\"gain\" float=\"0.25\"/><Texture name=\"second\" string=\"test.dds\"/>"
                 "<int name=\"mode\" int=\"3\"/><vec2 name=\"offset\" X=\"0.5\" Y=\"-1\"/>"
                 "<Texture name=\"first\" string=\"DefaultTex.dds\"/><vec3 name=\"tint\" X=\"1\" Y=\"2\" Z=\"3\"/>"
                 "<Matrix4x4 name=\"MVP\"/></ShaderData>");
    auto resources = std::make_unique<ResourcesManager>();
    resources->UploadDefaults();
    auto graphics = std::make_unique<GraphicsManager>();
    {
        ShaderProgram* program = graphics->GetProgram("vars.vert", "vars.frag");
        ShaderVarList vars = ReadShaderData("vars.xml");
        ASSERT_EQ(vars.size(), 7u);
        // glUniform calls write to the program in use, so this must come before the uploads.
        CurrentProgram::Use(program->GetGLName());
        TextureShaderVar::ResetTextureUnits();
        for (auto& v : vars)
        {
            v->GetLocation(program);
            v->Upload();
        }
        const GLuint id = program->GetGLName();
        auto intOf = [&](const char* name) {
            GLint value = -1;
            // With location -1 the query raises a GL error and writes nothing, so -1 comes back.
            glGetUniformiv(id, glGetUniformLocation(id, name), &value);
            return value;
        };
        auto floatsOf = [&](const char* name) {
            // Three floats hold the largest uniform asked for, the vec3; a smaller one leaves the
            // rest at zero.
            std::vector<GLfloat> values(3, 0.0f);
            glGetUniformfv(id, glGetUniformLocation(id, name), values.data());
            return values;
        };
        EXPECT_EQ(intOf("second"), 0) << "texture units count in file order";
        EXPECT_EQ(intOf("first"), 1);
        EXPECT_EQ(intOf("mode"), 3);
        EXPECT_FLOAT_EQ(floatsOf("gain")[0], 0.25f);
        EXPECT_EQ(floatsOf("offset")[1], -1.0f);
        EXPECT_EQ(floatsOf("tint"), (std::vector<GLfloat>{1, 2, 3}));
        EXPECT_EQ(vars[6]->location, -1) << "MVP is not in this program";
        GLint bound = 0;
        // GL_TEXTURE_BINDING_2D reports the active unit only, so unit 1, the one given to "first",
        // is selected before asking.
        glActiveTexture(GL_TEXTURE1);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), static_cast<TextureShaderVar&>(*vars[4]).texture->GetGLName());
        graphics->ReleaseProgram(program);
    }
    graphics->Shutdown();
    resources->Shutdown();
}
