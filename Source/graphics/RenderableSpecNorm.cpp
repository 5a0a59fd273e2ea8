#include "graphics/RenderableSpecNorm.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

const char* const RenderableSpecNorm::UniformNames[UniformCount] = {
    "outputMode", "MV", "P", "NormalMatrix3x3", "Ka", "Kd", "Ks", "Shininess", "multiplyWidthUV",
    "multiplyHeightUV", "textureData", "specTextureData", "specColTextureData", "normTextureData"};

float RenderableSpecNorm::UVMultiplier(float reference, float scaleX)
{
    return reference == 0.0f ? 1.0f : scaleX / reference;
}

void RenderableSpecNorm::ComputeMultipliers(bool width, bool height)
{
    // Without a Transform there is no scale to measure: the texture is not stretched.
    const float scaleX = transform ? transform->scale.x : 0.0f;
    if (width)
        widthMultiplier = transform ? UVMultiplier(DefaultWidth, scaleX) : 1.0f;
    if (height)
        heightMultiplier = transform ? UVMultiplier(DefaultHeight, scaleX) : 1.0f;
}

void RenderableSpecNorm::Init()
{
    CommonInit(false);
    ComputeMultipliers(true, true);
}

void RenderableSpecNorm::Terminate()
{
    TerminateWith({&specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNorm::Update(float)
{
    UpdateWith({&specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNorm::SetUniforms(Camera* camera, bool depthPass)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    // The inverse of MV, not transposed: shaders multiply normals from the left.
    const glm::mat3 normalMatrix = glm::mat3(glm::inverse(mv));
    UploadMatrix(locations[P], camera->projection);
    UploadMatrix(locations[MV], mv);
    UploadMatrix(locations[NormalMatrix3x3], normalMatrix);
    glUniform1f(locations[MultiplyWidthUV], widthMultiplier);
    glUniform1f(locations[MultiplyHeightUV], heightMultiplier);
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    UploadMaterial(&locations[Ka], Ambient, Diffuse, Specular, Shininess);
    BindBaseTexture(locations[TextureData]);
    specularMap.Bind(1, locations[SpecTextureData]);
    specularColourMap.Bind(2, locations[SpecColTextureData]);
    normalMap.Bind(3, locations[NormTextureData]);
}

void RenderableSpecNorm::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        std::string value;
        if (ReadCommonField(reader, tag) || ReadMaterialField(reader, tag, Ambient, Diffuse, Specular, Shininess))
            return;
        if (tag == "SpecularTex" || tag == "SpecularColTex" || tag == "NormalMap")
        {
            ComponentFields::ReadString(reader, value);
            (tag == "SpecularTex" ? specularMap : tag == "NormalMap" ? normalMap : specularColourMap).Request(value);
        }
        else if (tag == "DefaultWidth")
            ComponentFields::ReadFloat(reader, DefaultWidth);
        else if (tag == "DefaultHeight")
            ComponentFields::ReadFloat(reader, DefaultHeight);
        else if (tag == "CastShadow")
            ComponentFields::ReadBool(reader, CastShadow);
    });
}

void RenderableSpecNorm::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "RenderableSpecNorm");
    w.String("Mesh", meshName);
    w.String("Texture", textureName);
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
    const std::string name = owner ? owner->Name : "";
    if (name.find("Rock") != std::string::npos && name.find("Shadow") == std::string::npos)
        CastShadow = false;
    w.Bool("CastShadow", CastShadow);
}

std::string RenderableSpecNorm::GetEditorText()
{
    return "RenderableSpecNorm#mesh#" + meshName + "#texture#" + textureName + "#spectexture#" +
           specularMap.GetName() + "#scolortexture#" + specularColourMap.GetName() + "#normmap#" +
           normalMap.GetName() + "#vshader#" + vertexShaderName + "#fshader#" + fragmentShaderName + "#" +
           EditorTriple("diffuse", Diffuse) + EditorTriple("ambient", Ambient) + EditorTriple("specular", Specular) + "shininess#" +
           FloatToString(Shininess) + "#defaultwidth#" + FloatToString(DefaultWidth) + "#defaultheight#" +
           FloatToString(DefaultHeight) + "#";
}

void RenderableSpecNorm::ApplyEditorText(const std::string& text, std::size_t position)
{
    EditorTextReader in(text, position);
    in.Next();
    while (in.More())
    {
        const std::string key = in.Next();
        if (ApplyCommonKey(in, key, "texture") || ApplyMaterialKey(in, key, Ambient, Diffuse, Specular, Shininess))
            continue;
        if (key == "spectexture")
            specularMap.Replace(in.Next());
        else if (key == "scolortexture")
            specularColourMap.Replace(in.Next());
        else if (key == "normmap")
            normalMap.Replace(in.Next());
        else if (key == "defaultwidth")
        {
            in.Float(DefaultWidth);
            ComputeMultipliers(true, false);
        }
        else if (key == "defaultheight")
        {
            in.Float(DefaultHeight);
            ComputeMultipliers(false, true);
        }
    }
}
