#pragma once

// Reads rectangles of a framebuffer's colour attachment back, for tests that look for ink or colour.

#include <GL/glew.h>
#include <glm/vec4.hpp>

#include <algorithm>
#include <vector>

namespace ScreenProbe
{
/// The RGBA float pixels of a rectangle (x, y from the bottom left) of a colour attachment.
inline std::vector<glm::vec4> Read(unsigned framebuffer, int attachment, int x, int y, int width, int height)
{
    std::vector<glm::vec4> pixels(static_cast<std::size_t>(width) * height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(framebuffer ? GL_COLOR_ATTACHMENT0 + attachment : GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

/// The largest alpha in a rectangle.
inline float MaxAlpha(unsigned framebuffer, int x, int y, int width, int height)
{
    float best = 0.0f;
    for (const glm::vec4& p : Read(framebuffer, 0, x, y, width, height))
        best = std::max(best, p.a);
    return best;
}

/// The summed alpha of a rectangle: how much ink it holds.
inline float Ink(unsigned framebuffer, int x, int y, int width, int height)
{
    float sum = 0.0f;
    for (const glm::vec4& p : Read(framebuffer, 0, x, y, width, height))
        sum += p.a;
    return sum;
}
}
