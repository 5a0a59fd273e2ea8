/*
 * Draws a textured mesh placed by its Transform alone, without any camera matrix. Draw makes the
 * checks and binds the mesh and the program, then SetUniforms writes to that program through the
 * locations GetUniformLocations stored earlier. The field table built in DeclareFields also serves
 * ApplyEditorText.
 */
#include "graphics/RenderableHUD.h"

#include "core/Conversions.h"
#include "objects/ComponentWriter.h"
#include "graphics/CurrentProgram.h"
#include "graphics/Mesh.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "objects/AssetType.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"

#include "core/ObjectAllocatorRegistry.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace
{
Transform* FindTransform(GameObject* owner)
{
    return owner ? owner->Get<Transform>() : nullptr;
}

// A renderable that never named a texture still draws, with the default one.
unsigned TextureName(Texture* texture)
{
    if (texture)
        return texture->GetGLName();
    ResourcesManager* resources = ResourcesManager::Get();
    auto* fallback = resources ? static_cast<Texture*>(resources->GetDefaultAsset(TextureAsset)) : nullptr;
    // Name 0 selects GL's default texture object, so the draw still goes through when there is no
    // manager or no default asset.
    return fallback ? fallback->GetGLName() : 0;
}
}

void RenderableHUD::DeclareFields(FieldTable& fields)
{
    using R = RenderableHUD;
    fields.EditorKind("RenderableHUD");
    DeclareMeshAndTexture<R>(fields, "texture");
    DeclareShaders<R>(fields);
    fields.Float("Alpha", &R::alpha).NotInEditor();
    fields.Float("Glow", &R::glow).NotInEditor();
}

void RenderableHUD::GetUniformLocations()
{
    // The locations then keep their values, at first -1, which GL ignores in uniform uploads.
    if (!program)
        return;
    mLoc = program->GetUniformLocation("M");
    textureDataLoc = program->GetUniformLocation("textureData");
    alphaLoc = program->GetUniformLocation("alpha");
    glowLoc = program->GetUniformLocation("glow");
}

void RenderableHUD::Draw(Camera* camera, bool depthPass)
{
    // HUD elements cast no shadows, and one without a Transform has no place on the screen.
    if (depthPass || !FindTransform(owner) || !mesh || !mesh->IsCreated() || !program || !program->IsLinked())
        return;
    glBindVertexArray(mesh->GetVertexArray());
    // Must come before SetUniforms, since glUniform calls write to the program in use.
    CurrentProgram::Use(program->GetGLName());
    SetUniforms(camera, depthPass);
    // The null pointer means offset 0 in the index buffer tied to the bound vertex array. With
    // 16-bit indices a mesh can address at most 65536 vertices.
    glDrawElements(GL_TRIANGLES, static_cast<int>(mesh->GetIndexCount()), GL_UNSIGNED_SHORT, nullptr);
}

void RenderableHUD::SetUniforms(Camera*, bool)
{
    glm::mat4 m(1.0f);
    if (Transform* t = FindTransform(owner))
        m = glm::scale(glm::translate(glm::mat4(1.0f), t->position), t->scale);
    glUniformMatrix4fv(mLoc, 1, GL_FALSE, glm::value_ptr(m));
    glUniform1f(alphaLoc, alpha);
    glUniform1f(glowLoc, glow);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureName(texture));
    // The sampler takes the unit number, 0 for GL_TEXTURE0, and not the texture's GL name.
    glUniform1i(textureDataLoc, 0);
}

void RenderableHUD::ApplyEditorText(const std::string& text, std::size_t position)
{
    // One token at the position is passed over first, as these texts have always been read.
    std::string kind;
    const int at = GetNextToken(static_cast<int>(position), kind, text, "#");
    // The fields are read from behind the skipped token; a negative result from GetNextToken
    // leaves the object unchanged.
    if (at >= 0)
        FieldsOf<RenderableHUD>().ApplyEditorText(*this, text, static_cast<std::size_t>(at));
}

