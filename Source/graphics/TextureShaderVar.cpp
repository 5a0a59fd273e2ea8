/*
 * Points a sampler uniform at a texture asset found by file name. SetTexture trades the reference
 * on the old name for one on the new, and the destructor gives back the last. Upload first swaps
 * in the loaded texture if there is one, then binds it to the next unit of a counter shared by all
 * these variables.
 */
#include "graphics/TextureShaderVar.h"

#include "graphics/Texture.h"
#include "objects/Deserializer.h"
#include "objects/ResourcesManager.h"

#include <GL/glew.h>

int TextureShaderVar::nextUnit = 0;

TextureShaderVar::~TextureShaderVar()
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (resources && texture)
        resources->ReleaseAsset(fileName);
}

void TextureShaderVar::SetTexture(const std::string& file)
{
    ResourcesManager* resources = ResourcesManager::Get();
    // The release goes by the old name, so it must come before fileName changes.
    if (resources && texture)
        resources->ReleaseAsset(fileName);
    fileName = file;
    texture = resources ? static_cast<Texture*>(resources->GetAsset(TextureAsset, fileName)) : nullptr;
}

void TextureShaderVar::SwapInLoadedTexture()
{
    if (!texture || !(texture->isDefault || texture->replaced))
        return;
    ResourcesManager* resources = ResourcesManager::Get();
    Asset* found = resources ? resources->FindAsset(fileName) : nullptr;
    // The look-up is by name alone, so the type is checked before the cast.
    if (found && found->GetType() == TextureAsset && static_cast<Texture*>(found)->IsUploaded())
        texture = static_cast<Texture*>(found);
}

void TextureShaderVar::Upload()
{
    SwapInLoadedTexture();
    // Variables get units 0, 1, 2 in upload order, provided ResetTextureUnits ran before the draw.
    const int unit = nextUnit++;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture ? texture->GetGLName() : 0);
    glUniform1i(location, unit);
}

void TextureShaderVar::Serialize(Deserializer& writer)
{
    writer.AddSiblingElement("Texture");
    writer.WriteStringAttribute("name", name);
    writer.WriteStringAttribute("string", fileName);
}
