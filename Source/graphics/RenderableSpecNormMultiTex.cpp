#include "graphics/RenderableSpecNormMultiTex.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "graphics/RenderableSpecNorm.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

const char* const RenderableSpecNormMultiTex::UniformNames[UniformCount] = {
    "outputMode", "MV", "P", "NormalMatrix3x3", "Ka", "Kd", "Ks", "Shininess", "multiplyWidthUV",
    "multiplyHeightUV", "textureData", "specTextureData", "specColTextureData", "normTextureData",
    "alphaText2", "alphaText3", "texture2Data", "texture3Data"};

void RenderableSpecNormMultiTex::Init()
{
    CommonInit(false);
    const float scaleX = transform ? transform->scale.x : 0.0f;
    widthMultiplier = transform ? RenderableSpecNorm::UVMultiplier(DefaultWidth, scaleX) : 1.0f;
    heightMultiplier = transform ? RenderableSpecNorm::UVMultiplier(DefaultHeight, scaleX) : 1.0f;
}

void RenderableSpecNormMultiTex::Terminate()
{
    TerminateWith({&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNormMultiTex::Update(float)
{
    UpdateWith({&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNormMultiTex::SetUniforms(Camera* camera, bool depthPass)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    const glm::mat3 normalMatrix = glm::mat3(glm::inverse(mv));
    UploadMatrix(locations[P], camera->projection);
    UploadMatrix(locations[MV], mv);
    UploadMatrix(locations[NormalMatrix3x3], normalMatrix);
    UploadMaterial(&locations[Ka], Ambient, Diffuse, Specular, Shininess);
    glUniform1f(locations[MultiplyWidthUV], widthMultiplier);
    glUniform1f(locations[MultiplyHeightUV], heightMultiplier);
    glUniform1f(locations[AlphaText2], alphaText2);
    glUniform1f(locations[AlphaText3], alphaText3);
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    BindBaseTexture(locations[TextureData]);
    specularMap.Bind(1, locations[SpecTextureData]);
    specularColourMap.Bind(2, locations[SpecColTextureData]);
    normalMap.Bind(3, locations[NormTextureData]);
    secondTexture.Bind(4, locations[Texture2Data]);
    thirdTexture.Bind(5, locations[Texture3Data]);
}

void RenderableSpecNormMultiTex::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        TextureSlot* slot = tag == "Texture2"         ? &secondTexture
                            : tag == "Texture3"       ? &thirdTexture
                            : tag == "SpecularTex"    ? &specularMap
                            : tag == "SpecularColTex" ? &specularColourMap
                            : tag == "NormalMap"      ? &normalMap
                                                      : nullptr;
        std::string value;
        if (ReadCommonField(reader, tag) || ReadMaterialField(reader, tag, Ambient, Diffuse, Specular, Shininess))
            return;
        if (slot)
        {
            ComponentFields::ReadString(reader, value);
            slot->Request(value);
        }
        else if (tag == "DefaultWidth")
            ComponentFields::ReadFloat(reader, DefaultWidth);
        else if (tag == "DefaultHeight")
            ComponentFields::ReadFloat(reader, DefaultHeight);
        else if (tag == "AlphaText2")
            ComponentFields::ReadFloat(reader, alphaText2);
        else if (tag == "AlphaText3")
            ComponentFields::ReadFloat(reader, alphaText3);
    });
}

void RenderableSpecNormMultiTex::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "RenderableSpecNormMultiTex");
    w.String("Mesh", meshName);
    w.String("Texture", textureName);
    w.String("Texture2", secondTexture.GetName());
    w.String("Texture3", thirdTexture.GetName());
    w.String("VertShader", vertexShaderName);
    w.String("FragShader", fragmentShaderName);
    w.Vec3("Diffuse", Diffuse);
    w.Vec3("Ambient", Ambient);
    w.Vec3("Specular", Specular);
    w.String("SpecularTex", specularMap.GetName());
    w.String("SpecularColTex", specularColourMap.GetName());
    w.String("NormalMap", normalMap.GetName());
    w.Float("Shininess", Shininess);
    w.Float("DefaultWidth", DefaultWidth);
    w.Float("DefaultHeight", DefaultHeight);
    w.Float("AlphaText2", alphaText2);
    w.Float("AlphaText3", alphaText3);
}

std::string RenderableSpecNormMultiTex::GetEditorText()
{
    return "RenderableSpecNormMultiTex#mesh#" + meshName + "#texture1#" + textureName + "#texture2#" +
           secondTexture.GetName() + "#texture3#" + thirdTexture.GetName() + "#spectexture#" + specularMap.GetName() +
           "#scolortexture#" + specularColourMap.GetName() + "#normmap#" + normalMap.GetName() + "#vshader#" +
           vertexShaderName + "#fshader#" + fragmentShaderName + "#" + EditorTriple("diffuse", Diffuse) +
           EditorTriple("ambient", Ambient) + EditorTriple("specular", Specular) + "shininess#" + FloatToString(Shininess) +
           "#defaultwidth#" + FloatToString(DefaultWidth) + "#defaultheight#" + FloatToString(DefaultHeight) +
           "#alphatext2#" + FloatToString(alphaText2) + "#alphatext3#" + FloatToString(alphaText3) + "#";
}

void RenderableSpecNormMultiTex::ApplyEditorText(const std::string& text, std::size_t position)
{
    EditorTextReader in(text, position);
    in.Next();
    while (in.More())
    {
        const std::string key = in.Next();
        if (ApplyCommonKey(in, key, "texture1") || ApplyMaterialKey(in, key, Ambient, Diffuse, Specular, Shininess))
            continue;
        TextureSlot* slot = key == "texture2"        ? &secondTexture
                            : key == "texture3"      ? &thirdTexture
                            : key == "spectexture"   ? &specularMap
                            : key == "scolortexture" ? &specularColourMap
                            : key == "normmap"       ? &normalMap
                                                     : nullptr;
        if (slot)
            slot->Replace(in.Next());
        else if (key == "defaultwidth")
            in.Float(DefaultWidth);
        else if (key == "defaultheight")
            in.Float(DefaultHeight);
        else if (key == "alphatext2")
            in.Float(alphaText2);
        else if (key == "alphatext3")
            in.Float(alphaText3);
    }
}
