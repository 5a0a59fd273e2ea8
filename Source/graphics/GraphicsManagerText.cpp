// The texts of the HUD pass: menu texts drawn with the FreeType font, and the frame-rate text drawn
// with the bitmap font "font.dds".
#include "graphics/GraphicsManager.h"

#include "graphics/CurrentProgram.h"
#include "graphics/Font.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Text.h"
#include "graphics/Texture.h"
#include "objects/AssetType.h"
#include "objects/ResourcesManager.h"

#include <GL/glew.h>

#include <cstdio>
#include <cstring>

// A text lasts for one DrawTexts call, which empties the list, so a text that should stay on
// screen is added again every frame.
void GraphicsManager::AddText(const std::string& text, const glm::vec3& position, const glm::vec4& colour)
{
    frameTexts.insert({text, TextItem{position, colour}});
}

void GraphicsManager::InitTextResources()
{
    if (ResourcesManager* resources = ResourcesManager::Get())
        fpsFontTexture = static_cast<Texture*>(resources->GetAsset(TextureAsset, fpsFontName));
    glGenVertexArrays(1, &fpsVertexArray);
    glGenBuffers(1, &fpsPositionBuffer);
    glGenBuffers(1, &fpsUvBuffer);
    fpsProgram = MakeProgram("FPStextD.vert", "FPStextD.frag");
    fpsTextTextureLoc = fpsProgram->GetUniformLocation("textTexture");
    Font::InitFreeType();
    font = new Font(editorMode);
    font->Load("SEASANS.TTF", fontSize);
}

// Handles are zeroed or nulled once released, so a second call finds nothing left to free.
void GraphicsManager::FreeTextResources()
{
    if (fpsVertexArray)
    {
        unsigned buffers[2] = {fpsPositionBuffer, fpsUvBuffer};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &fpsVertexArray);
    }
    fpsVertexArray = fpsPositionBuffer = fpsUvBuffer = 0;
    // Each cached Text was built with a pointer to font, so the texts go before the font does.
    for (auto& [s, text] : textCache)
    {
        delete text;
        text = nullptr;
    }
    textCache.clear();
    // The texture came from the resource manager, so it is handed back by name instead of being
    // deleted here.
    if (fpsFontTexture && ResourcesManager::Get())
        ResourcesManager::Get()->ReleaseAsset(fpsFontName);
    fpsFontTexture = nullptr;
    delete fpsProgram;
    fpsProgram = nullptr;
    delete font;
    font = nullptr;
}

void GraphicsManager::DrawTexts()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    for (const auto& [s, item] : frameTexts)
    {
        // The reference points into the cache: a string seen for the first time gets a null entry,
        // and the assignment below stores the new Text there. Later frames with the same string
        // reuse that object.
        Text*& text = textCache[s];
        if (!text)
            text = new Text(s, font);
        text->offset = item.position;
        text->colour = item.colour;
        text->drawn = true;
        text->Draw();
    }
    frameTexts.clear();
}

std::string GraphicsManager::FormatFPS(double framesPerSecond)
{
    char buffer[64];
    // %f prints six decimals, so 60 gives "FPS: 60.000000" plus a newline, 15 characters in all;
    // snprintf cuts off what does not fit.
    std::snprintf(buffer, sizeof buffer, "FPS: %f\n", framesPerSecond);
    return buffer;
}

// Each character becomes two triangles, six vertices of two floats in both arrays, so the arrays
// stay equal in length and order. A null or empty text leaves both empty, which DrawFPS takes as
// nothing to draw.
void GraphicsManager::BuildFPSVertices(const char* text, std::vector<float>& positions, std::vector<float>& uvs)
{
    positions.clear();
    uvs.clear();
    const std::size_t length = text ? std::strlen(text) : 0;
    for (std::size_t i = 0; i < length; ++i)
    {
        // Characters are 15 units wide after a left margin of 10: the third one, i = 2, spans x
        // from 40 to 55.
        const float x0 = 15.0f * static_cast<float>(i) + 10.0f, x1 = x0 + 15.0f;
        const float cell[12] = {x0, 25, x0, 10, x1, 25, x1, 10, x1, 25, x0, 10};
        positions.insert(positions.end(), std::begin(cell), std::end(cell));
        // The character as a signed byte, with truncating division, picks its cell of the 16 by 16 grid.
        const int c = static_cast<signed char>(text[i]);
        // For 'F', code 70, the column is 6 and the row 4: u runs from 0.375 to 0.4375 and v from
        // 0.75 down to 0.6875.
        const float uL = static_cast<float>(c % 16) / 16.0f, uR = uL + 1.0f / 16.0f;
        const float vT = 1.0f - static_cast<float>(c / 16) / 16.0f, vB = vT - 1.0f / 16.0f;
        const float cellUvs[12] = {uL, vT, uL, vB, uR, vT, uR, vB, uR, vT, uL, vB};
        uvs.insert(uvs.end(), std::begin(cellUvs), std::end(cellUvs));
    }
}

void GraphicsManager::DrawFPS(const char* text)
{
    ResourcesManager* resources = ResourcesManager::Get();
    // The default answers until "font.dds" is uploaded; a hot reload replaces it.
    if (resources && fpsFontTexture && (fpsFontTexture->isDefault || fpsFontTexture->replaced))
        if (auto* found = static_cast<Texture*>(resources->FindAsset(fpsFontName)); found && found->IsUploaded())
            fpsFontTexture = found;
    std::vector<float> positions, uvs;
    BuildFPSVertices(text, positions, uvs);
    // This test comes before the first GL call, so leaving here has no state to restore.
    if (positions.empty() || !fpsProgram || !fpsProgram->IsLinked())
        return;
    glBindVertexArray(fpsVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, fpsPositionBuffer);
    glBufferData(GL_ARRAY_BUFFER, positions.size() * sizeof(float), positions.data(), GL_STATIC_DRAW);
    // The call records the buffer bound at this moment, so each buffer is bound just before its
    // attribute is described.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, fpsUvBuffer);
    glBufferData(GL_ARRAY_BUFFER, uvs.size() * sizeof(float), uvs.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    CurrentProgram::Use(fpsProgram->GetGLName());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, fpsFontTexture ? fpsFontTexture->GetGLName() : 0);
    glUniform1i(fpsTextTextureLoc, 0);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With y running down the screen the cells wind clockwise: culling would drop them.
    const bool culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    // Two floats make a vertex: 15 characters give 180 floats and 90 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(positions.size() / 2));
    if (culling)
        glEnable(GL_CULL_FACE);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glDisable(GL_BLEND);
}
