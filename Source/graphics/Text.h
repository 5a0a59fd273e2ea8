#pragma once

#include "graphics/FontGlyph.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Font;

/// The mesh of one string in a Font: a quad per character in pixel units (y down from the baseline),
/// drawn at an offset and in a colour with one draw per character. Main thread.
class Text
{
public:
    /// Characters a text can hold with 16-bit vertex counts; longer strings are cut there.
    static constexpr std::size_t MaxCharacters = 65535 / 6;
    /// The reference screen whose pixels the glyphs are measured in, so texts keep their size on every mode: at
    /// the font's size the menus' longest labels (in every language) fit their columns and end before their value
    /// columns.
    static constexpr float ReferenceWidth = 2240.0f;
    static constexpr float ReferenceHeight = 1260.0f;
    /// How wide the string stands on screen (in the -1..1 units of the HUD) in the glyphs' font.
    static float ScreenWidth(const std::string& text, const std::map<char, FontGlyph>& glyphs);

    /// Builds and uploads the mesh of the string (nothing for an empty string).
    Text(const std::string& text, Font* font);
    /// Deletes the vertex array and the buffers.
    ~Text();
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    /// Draws the string at its offset and colour, blended.
    void Draw();
    /// The character a text draws for c: c itself within 32..126, a space otherwise.
    static char Drawable(char c);
    /// Fills the arrays for the string (no GL): 3 floats and 2 floats per vertex, 6 indices per character.
    static void BuildMesh(const std::string& text, const std::map<char, FontGlyph>* glyphs, std::vector<float>& positions,
                          std::vector<float>& uvs, std::vector<std::uint16_t>& indices);

    bool drawn = true;
    unsigned vertexArray = 0;
    unsigned positionBuffer = 0;
    unsigned uvBuffer = 0;
    unsigned indexBuffer = 0;
    std::uint16_t vertexCount = 0;
    std::uint16_t indexCount = 0;
    std::vector<float> positions;
    std::vector<float> uvs;
    std::vector<std::uint16_t> indices;
    glm::vec3 offset{0.0f};
    glm::vec4 colour{0.0f};
    std::string text;
    Font* font = nullptr;

private:
    void Upload();
};
