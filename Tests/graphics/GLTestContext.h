#pragma once

#include "platform/OffscreenGLContext.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

/// A test with a real GL 3.3 core context (Xvfb and Mesa in CI); every GL object a test makes must be
/// gone before the fixture's context is.
class GLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.IsValid()) << context.GetError();
    }

    /// The RGBA pixel at (x, y) of the bound framebuffer.
    static std::vector<std::uint8_t> PixelAt(int x, int y)
    {
        std::vector<std::uint8_t> pixel(4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    static GLint TextureParameter(GLenum name)
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    static GLint LevelParameter(int level, GLenum name)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }

    OffscreenGLContext context;
};

/// A vertex stage that passes clip-space positions and uvs through (attributes 0 and 1).
inline const char* PassThroughVertex()
{
    return "#version 330 core\n"
           "// Inputs: attribute 0 position (clip space), attribute 1 uv. Output: uv for the fragment stage.\n"
           "layout(location = 0) in vec3 position;\n"
           "layout(location = 1) in vec2 uv;\n"
           "out vec2 fragUv;\n"
           "void main() { fragUv = uv; gl_Position = vec4(position, 1.0); }\n";
}
