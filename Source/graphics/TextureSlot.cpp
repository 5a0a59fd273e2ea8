/*
 * Holds one named texture for a renderable and binds it to a unit the caller picks. Request takes
 * a counted reference, Update later exchanges a default or replaced texture for the uploaded one
 * of the same name, and Release gives the reference back.
 */
#include "graphics/TextureSlot.h"

#include "graphics/Texture.h"
#include "objects/AssetType.h"
#include "objects/ResourcesManager.h"

#include <GL/glew.h>

void TextureSlot::Request(const std::string& newName)
{
    name = newName;
    if (ResourcesManager* resources = ResourcesManager::Get())
    {
        texture = static_cast<Texture*>(resources->GetAsset(TextureAsset, name));
        // Records that a reference is held, so Release gives none back for a texture set only
        // through SetTexture.
        requested = true;
    }
}

void TextureSlot::Release()
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (resources && requested)
        resources->ReleaseAsset(name);
    requested = false;
    texture = nullptr;
}

void TextureSlot::Replace(const std::string& newName)
{
    // Release works by the stored name, which Request overwrites, so it has to run first.
    Release();
    Request(newName);
}

void TextureSlot::Update()
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (!resources || !texture || !(texture->isDefault || texture->replaced))
        return;
    // A replaced asset stays alive until its holders look their name up again.
    auto* found = static_cast<Texture*>(resources->FindAsset(name));
    // Until the new texture is uploaded the slot keeps the one it has.
    if (found && found != texture && found->IsUploaded())
        texture = found;
}

unsigned int TextureSlot::GLNameOf(const Texture* texture)
{
    if (texture && texture->IsUploaded())
        return texture->GetGLName();
    ResourcesManager* resources = ResourcesManager::Get();
    auto* fallback = resources ? static_cast<Texture*>(resources->GetDefaultAsset(TextureAsset)) : nullptr;
    return fallback ? fallback->GetGLName() : 0;
}

void TextureSlot::Bind(int unit, int samplerLocation) const
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, GLName());
    // The sampler takes the plain unit number, not GL_TEXTURE0 + unit.
    glUniform1i(samplerLocation, unit);
}
