/*
 * Lays out a string as one textured quad per character and draws it with the font's program. The
 * constructor builds the mesh on the CPU and uploads it once; Draw then walks the quads, pairing
 * quad i with character i of the text. ScreenWidth runs the same layout without GL, so measured
 * and drawn widths agree.
 */
#include "graphics/Text.h"

#include "graphics/CurrentProgram.h"
#include "graphics/Font.h"
#include "graphics/ShaderProgram.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

// The cast matters where char is signed: a byte such as 0xE9 would be negative, but becomes 233
// and is replaced by a space, as are control characters.
char Text::Drawable(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 32 && u <= 126 ? c : ' ';
}

// Each character takes 4 vertices: 12 position floats, 8 texture-coordinate floats and 6 indices.
// A null glyph map still yields a full set of quads, built from the default glyph.
void Text::BuildMesh(const std::string& source, const std::map<char, FontGlyph>* glyphs, std::vector<float>& positions,
                     std::vector<float>& uvs, std::vector<std::uint16_t>& indices)
{
    const std::string s = source.substr(0, MaxCharacters);
    positions.assign(s.size() * 12, 0.0f);
    uvs.assign(s.size() * 8, 0.0f);
    indices.assign(s.size() * 6, 0);
    static const FontGlyph none{};
    int pen = 0;
    for (std::size_t k = 0; k < s.size(); ++k)
    {
        // A line feed returns the pen to the left edge; lines stand on the same baseline.
        if (s[k] == '\n')
            pen = 0;
        // A line feed is looked up as a space and keeps its own quad, which holds quad k in step
        // with character k of the text.
        auto found = glyphs ? glyphs->find(Drawable(s[k])) : std::map<char, FontGlyph>::const_iterator();
        const FontGlyph& g = glyphs && found != glyphs->end() ? found->second : none;
        const float x0 = static_cast<float>(pen + 2);
        // With the pen at 0 and an advance of 10, the quad spans x 2 to 12, and the next one
        // starts at 14. The floor keeps the pen on whole pixels.
        pen = static_cast<int>(std::floor(static_cast<float>(pen + 2 + g.advance)));
        const float x1 = static_cast<float>(pen);
        // Here y grows downwards from the baseline: a bearing of 9 and a height of 12 give top -9
        // and bottom 3, so the glyph reaches 3 below it.
        const float top = static_cast<float>(-g.bearing);
        const float bottom = g.height - static_cast<float>(g.bearing);
        const float quad[12] = {x0, top, 0, x1, top, 0, x1, bottom, 0, x0, bottom, 0};
        const float quadUvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        std::copy(std::begin(quad), std::end(quad), positions.begin() + static_cast<std::ptrdiff_t>(12 * k));
        std::copy(std::begin(quadUvs), std::end(quadUvs), uvs.begin() + static_cast<std::ptrdiff_t>(8 * k));
        const auto v = static_cast<std::uint16_t>(4 * k);
        // Two triangles sharing the edge between corners 1 and 3. For k = 2, v is 8 and the
        // indices are 8, 11, 9 and 11, 10, 9.
        const std::uint16_t quadIndices[6] = {v, std::uint16_t(v + 3), std::uint16_t(v + 1),
                                              std::uint16_t(v + 3), std::uint16_t(v + 2), std::uint16_t(v + 1)};
        std::copy(std::begin(quadIndices), std::end(quadIndices), indices.begin() + static_cast<std::ptrdiff_t>(6 * k));
    }
}

Text::Text(const std::string& s, Font* f)
    : text(s), font(f)
{
    // Empty text creates no GL objects; Draw and the destructor test vertexArray for 0 before
    // using any.
    if (text.empty())
        return;
    BuildMesh(text, font ? &font->glyphs : nullptr, positions, uvs, indices);
    vertexCount = static_cast<std::uint16_t>(positions.size() / 3);
    // The count is 16-bit: 10922 characters give 65532 indices and one more would wrap, so
    // MaxCharacters must not exceed that.
    indexCount = static_cast<std::uint16_t>(indices.size());
    Upload();
}

void Text::Upload()
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &positionBuffer);
    glGenBuffers(1, &uvBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, positionBuffer);
    glBufferData(GL_ARRAY_BUFFER, positions.size() * sizeof(float), positions.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, uvBuffer);
    glBufferData(GL_ARRAY_BUFFER, uvs.size() * sizeof(float), uvs.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // The vertex array object records this binding, so it must still be bound here; Draw then
    // needs to bind nothing but the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

Text::~Text()
{
    if (vertexArray == 0)
        return;
    unsigned buffers[3] = {positionBuffer, uvBuffer, indexBuffer};
    glDeleteBuffers(3, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

void Text::Draw()
{
    if (vertexArray == 0 || !font || !font->textProgram || !font->textProgram->IsLinked())
    {
        drawn = false;
        return;
    }
    const unsigned id = font->textProgram->GetGLName();
    CurrentProgram::Use(id);
    glBindVertexArray(vertexArray);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Taken from the mesh rather than the text, so characters cut off by MaxCharacters are not
    // drawn.
    const std::size_t count = indexCount / 6;
    // Each glyph has its own texture, hence one draw call per character.
    for (std::size_t i = 0; i < count; ++i)
    {
        glUniform3fv(glGetUniformLocation(id, "offset"), 1, glm::value_ptr(offset));
        // Scales reference pixels to clip space, which is 2 units wide and high; the negative y
        // factor turns the downward layout upright.
        glUniform2f(glGetUniformLocation(id, "pixelToScreen"), 2.0f / ReferenceWidth, -2.0f / ReferenceHeight);
        glUniform4fv(glGetUniformLocation(id, "color"), 1, glm::value_ptr(colour));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, font->GetGlyph(Drawable(text[i])).texture);
        glUniform1i(glGetUniformLocation(id, "textTexture"), 0);
        // The offset is in bytes: six 2-byte indices per quad, so quad 3 starts at byte 36.
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(12 * i));
    }
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glBindVertexArray(0);
    // Cleared on both ways out, so the flag must be set again for each frame that wants the text.
    drawn = false;
}

float Text::ScreenWidth(const std::string& text, const std::map<char, FontGlyph>& glyphs)
{
    std::vector<float> positions, uvs;
    std::vector<std::uint16_t> indices;
    BuildMesh(text, &glyphs, positions, uvs, indices);
    // Takes the largest x over all vertices, so with line feeds the widest line counts, not the
    // last.
    float right = 0.0f;
    for (std::size_t i = 0; i < positions.size(); i += 3)
        right = std::max(right, positions[i]);
    // Uses the same factor as Draw: a right edge at half of ReferenceWidth gives 1.0, half the
    // screen. Empty text gives 0.
    return right * 2.0f / ReferenceWidth;
}
