#include "graphics/RenderableMultiTexLight.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "objects/Transform.h"

#include <glm/matrix.hpp>

const char* const RenderableMultiTexLight::UniformNames[UniformCount] = {
    "outputMode", "MVP", "MV", "NormalMatrix", "Ka", "Kd", "Ks", "Shininess", "textureData", "texture1Data",
    "texture2Data"};

void RenderableMultiTexLight::Terminate()
{
    TerminateWith({&secondTexture, &thirdTexture});
}

void RenderableMultiTexLight::Update(float)
{
    UpdateWith({&secondTexture, &thirdTexture});
}

void RenderableMultiTexLight::SetUniforms(Camera* camera, bool depthPass)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    const glm::mat4 mvp = camera->projection * mv;
    // The whole inverse of MV, not transposed: shaders multiply normals from the left.
    const glm::mat4 normalMatrix = glm::inverse(mv);
    UploadMatrix(locations[MVP], mvp);
    UploadMatrix(locations[MV], mv);
    UploadMatrix(locations[NormalMatrix], normalMatrix);
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    UploadMaterial(&locations[Ka], Ambient, Diffuse, Specular, Shininess);
    BindBaseTexture(locations[TextureData]);
    secondTexture.Bind(1, locations[Texture1Data]);
    thirdTexture.Bind(2, locations[Texture2Data]);
}

void RenderableMultiTexLight::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        std::string value;
        if (ReadCommonField(reader, tag) || ReadMaterialField(reader, tag, Ambient, Diffuse, Specular, Shininess))
            return;
        if (tag == "Texture2" || tag == "Texture3")
        {
            ComponentFields::ReadString(reader, value);
            (tag == "Texture2" ? secondTexture : thirdTexture).Request(value);
        }
    });
}

void RenderableMultiTexLight::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "RenderableMultiTexLight");
    w.String("Mesh", meshName);
    w.String("Texture", textureName);
    w.String("Texture2", secondTexture.GetName());
    w.String("Texture3", thirdTexture.GetName());
    w.String("VertShader", vertexShaderName);
    w.String("FragShader", fragmentShaderName);
    w.Vec3("Diffuse", Diffuse);
    w.Vec3("Ambient", Ambient);
    w.Vec3("Specular", Specular);
    w.Float("Shininess", Shininess);
}

std::string RenderableMultiTexLight::GetEditorText()
{
    return "RenderableMultiTextLight#mesh#" + meshName + "#texture1#" + textureName + "#texture2#" + secondTexture.GetName() +
           "#texture3#" + thirdTexture.GetName() + "#vshader#" + vertexShaderName + "#fshader#" +
           fragmentShaderName + "#" + EditorTriple("diffuse", Diffuse) + EditorTriple("ambient", Ambient) +
           EditorTriple("specular", Specular) + "shininess#" + FloatToString(Shininess) + "#";
}

void RenderableMultiTexLight::ApplyEditorText(const std::string& text, std::size_t position)
{
    EditorTextReader in(text, position);
    in.Next();
    while (in.More())
    {
        const std::string key = in.Next();
        if (ApplyCommonKey(in, key, "texture1") || ApplyMaterialKey(in, key, Ambient, Diffuse, Specular, Shininess))
            continue;
        if (key == "texture2" || key == "texture3")
            (key == "texture2" ? secondTexture : thirdTexture).Replace(in.Next());
    }
}
