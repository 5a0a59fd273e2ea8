#include "graphics/RenderableMultiTex.h"

#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "objects/Transform.h"

#include <glm/matrix.hpp>

const char* const RenderableMultiTex::UniformNames[UniformCount] = {
    "MVP", "textureData", "texture1Data", "texture2Data"};

void RenderableMultiTex::Terminate()
{
    TerminateWith({&secondTexture, &thirdTexture});
}

void RenderableMultiTex::Update(float)
{
    UpdateWith({&secondTexture, &thirdTexture});
}

void RenderableMultiTex::SetUniforms(Camera* camera, bool)
{
    // The depth pass draws with the same uniforms: the shaders have no depth-only mode.
    const glm::mat4 mvp = camera->projection * camera->view * transform->worldMatrix;
    UploadMatrix(locations[MVP], mvp);
    BindBaseTexture(locations[TextureData]);
    secondTexture.Bind(1, locations[Texture1Data]);
    thirdTexture.Bind(2, locations[Texture2Data]);
}

void RenderableMultiTex::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        std::string value;
        if (ReadCommonField(reader, tag))
            return;
        if (tag == "Texture2" || tag == "Texture3")
        {
            ComponentFields::ReadString(reader, value);
            (tag == "Texture2" ? secondTexture : thirdTexture).Request(value);
        }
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
        if (ApplyCommonKey(in, key, "texture1"))
            continue;
        if (key == "texture2" || key == "texture3")
            (key == "texture2" ? secondTexture : thirdTexture).Replace(in.Next());
    }
}
