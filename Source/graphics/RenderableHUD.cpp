#include "graphics/RenderableHUD.h"

#include "core/Conversions.h"
#include "graphics/ComponentWriter.h"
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
    return owner ? static_cast<Transform*>(owner->has("Transform")) : nullptr;
}

// A renderable that never named a texture still draws, with the default one.
unsigned TextureName(Texture* texture)
{
    if (texture)
        return texture->GetGLName();
    ResourcesManager* resources = ResourcesManager::Get();
    auto* fallback = resources ? static_cast<Texture*>(resources->GetDefaultAsset(TextureAsset)) : nullptr;
    return fallback ? fallback->GetGLName() : 0;
}
}

void RenderableHUD::Deserialize(Serializer& reader)
{
    if (!reader.EnterChildren())
        return;
    do
    {
        std::string tag, value;
        reader.GetElementName(tag);
        if (tag == "Mesh" || tag == "Texture")
        {
            reader.ReadString(value);
            if (tag == "Mesh")
                RequestMesh(value);
            else
                RequestTexture(value);
        }
        else if (tag == "VertShader")
            reader.ReadString(vertexShaderName);
        else if (tag == "FragShader")
            reader.ReadString(fragmentShaderName);
        else if (tag == "Alpha")
            reader.ReadFloatAttribute("float", alpha);
        else if (tag == "Glow")
            reader.ReadFloatAttribute("float", glow);
    } while (reader.Next());
    reader.Leave();
}

void RenderableHUD::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "RenderableHUD");
    w.String("Mesh", meshName);
    w.String("Texture", textureName);
    w.String("VertShader", vertexShaderName);
    w.String("FragShader", fragmentShaderName);
    w.Float("Alpha", alpha);
    w.Float("Glow", glow);
}

std::string RenderableHUD::GetEditorText()
{
    return "RenderableHUD#mesh#" + meshName + "#texture#" + textureName + "#vshader#" + vertexShaderName +
           "#fshader#" + fragmentShaderName + "#";
}

void RenderableHUD::GetUniformLocations()
{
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
    CurrentProgram::Use(program->GetGLName());
    SetUniforms(camera, depthPass);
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
    glUniform1i(textureDataLoc, 0);
}

void RenderableHUD::ReplaceAsset(int type, std::string& name, const std::string& newName)
{
    ResourcesManager* resources = ResourcesManager::Get();
    if (resources && resources->IsHeld(name))
        resources->ReleaseAsset(name);
    if (type == MeshAsset)
        RequestMesh(newName);
    else
        RequestTexture(newName);
}

void RenderableHUD::ApplyEditorText(const std::string& text, std::size_t position)
{
    std::string token;
    int at = GetNextToken(static_cast<int>(position), token, text, "#");
    while (at != -1)
    {
        std::string key, value;
        at = GetNextToken(at, key, text, "#");
        if (at == -1)
            break;
        at = GetNextToken(at, value, text, "#");
        if (key == "mesh")
            ReplaceAsset(MeshAsset, meshName, value);
        else if (key == "texture")
            ReplaceAsset(TextureAsset, textureName, value);
        else if (key == "vshader")
        {
            pendingVertexShader = value;
            programDirty = true;
        }
        else if (key == "fshader")
        {
            pendingFragmentShader = value;
            programDirty = true;
        }
    }
}

