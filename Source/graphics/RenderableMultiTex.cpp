#include "graphics/RenderableMultiTex.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "graphics/ShaderProgram.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

const char* const RenderableMultiTex::UniformNames[UniformCount] = {
    "MVP", "textureData", "texture1Data", "texture2Data"};

void RenderableMultiTex::Terminate()
{
    CommonTerminate();
    secondTexture.Release();
    thirdTexture.Release();
}

void RenderableMultiTex::Update(float)
{
    CommonUpdate();
    secondTexture.Update();
    thirdTexture.Update();
}

int RenderableMultiTex::Location(const std::string& name) const
{
    for (int i = 0; i < UniformCount; ++i)
        if (name == UniformNames[i])
            return locations[i];
    return -1;
}

void RenderableMultiTex::GetUniformLocations()
{
    for (int i = 0; i < UniformCount; ++i)
        locations[i] = program ? glGetUniformLocation(program->GetGLName(), UniformNames[i]) : -1;
}

void RenderableMultiTex::SetUniforms(Camera* camera, bool)
{
    // The depth pass draws with the same uniforms: the shaders have no depth-only mode.
    const glm::mat4 mvp = camera->projection * camera->view * transform->worldMatrix;
    glUniformMatrix4fv(locations[MVP], 1, GL_FALSE, glm::value_ptr(mvp));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureSlot::GLNameOf(texture));
    glUniform1i(locations[TextureData], 0);
    secondTexture.Bind(1, locations[Texture1Data]);
    thirdTexture.Bind(2, locations[Texture2Data]);
}

void RenderableMultiTex::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        std::string value;
        if (tag == "Mesh" || tag == "Texture" || tag == "Texture2" || tag == "Texture3")
        {
            ComponentFields::ReadString(reader, value);
            if (tag == "Mesh")
                RequestMesh(value);
            else if (tag == "Texture")
                RequestTexture(value);
            else
                (tag == "Texture2" ? secondTexture : thirdTexture).Request(value);
        }
        else if (tag == "VertShader")
            ComponentFields::ReadString(reader, vertexShaderName);
        else if (tag == "FragShader")
            ComponentFields::ReadString(reader, fragmentShaderName);
    });
}

void RenderableMultiTex::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "RenderableMultiTex");
    w.String("Mesh", meshName);
    w.String("Texture", textureName);
    w.String("Texture2", secondTexture.GetName());
    w.String("Texture3", thirdTexture.GetName());
    w.String("VertShader", vertexShaderName);
    w.String("FragShader", fragmentShaderName);
}

std::string RenderableMultiTex::GetEditorText()
{
    return "RenderableMultiText#mesh#" + meshName + "#texture1#" + textureName + "#texture2#" + secondTexture.GetName() +
           "#texture3#" + thirdTexture.GetName() + "#vshader#" + vertexShaderName + "#fshader#" +
           fragmentShaderName + "#";
}

void RenderableMultiTex::ApplyEditorText(const std::string& text, std::size_t position)
{
    EditorTextReader in(text, position);
    in.Next();
    while (in.More())
    {
        const std::string key = in.Next();
        if (key == "texture2" || key == "texture3")
            (key == "texture2" ? secondTexture : thirdTexture).Replace(in.Next());
        else if (key == "mesh" || key == "texture1")
        {
            // Only a reference this renderable holds is given back.
            ResourcesManager* resources = ResourcesManager::Get();
            if (resources && (key == "mesh" ? mesh != nullptr : texture != nullptr))
                resources->ReleaseAsset(key == "mesh" ? meshName : textureName);
            if (key == "mesh")
                RequestMesh(in.Next());
            else
                RequestTexture(in.Next());
        }
        else if (key == "vshader" || key == "fshader")
        {
            // Programs are GL objects: the pair is taken at the next main-thread Update.
            (key == "vshader" ? pendingVertexShader : pendingFragmentShader) = in.Next();
            programDirty = true;
        }
    }
}
