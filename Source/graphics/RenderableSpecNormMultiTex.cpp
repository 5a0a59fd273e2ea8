#include "graphics/RenderableSpecNormMultiTex.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "graphics/RenderableSpecNorm.h"
#include "graphics/ShaderProgram.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

const char* const RenderableSpecNormMultiTex::UniformNames[UniformCount] = {
    "outputMode", "MV", "P", "NormalMatrix3x3", "Ka", "Kd", "Ks", "Shininess", "multiplyWidthUV",
    "multiplyHeightUV", "textureData", "specTextureData", "specColTextureData", "normTextureData",
    "alphaText2", "alphaText3", "texture2Data", "texture3Data"};

namespace
{
std::string Triple(const char* key, const glm::vec3& v)
{
    return std::string(key) + "#" + FloatToString(v.x) + "#" + FloatToString(v.y) + "#" + FloatToString(v.z) + "#";
}
}

void RenderableSpecNormMultiTex::Init()
{
    CommonInit(false);
    const float scaleX = transform ? transform->scale.x : 0.0f;
    widthMultiplier = transform ? RenderableSpecNorm::UVMultiplier(DefaultWidth, scaleX) : 1.0f;
    heightMultiplier = transform ? RenderableSpecNorm::UVMultiplier(DefaultHeight, scaleX) : 1.0f;
}

void RenderableSpecNormMultiTex::Terminate()
{
    CommonTerminate();
    for (TextureSlot* slot : {&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap})
        slot->Release();
}

void RenderableSpecNormMultiTex::Update(float)
{
    CommonUpdate();
    for (TextureSlot* slot : {&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap})
        slot->Update();
}

int RenderableSpecNormMultiTex::Location(const std::string& name) const
{
    for (int i = 0; i < UniformCount; ++i)
        if (name == UniformNames[i])
            return locations[i];
    return -1;
}

void RenderableSpecNormMultiTex::GetUniformLocations()
{
    for (int i = 0; i < UniformCount; ++i)
        locations[i] = program ? glGetUniformLocation(program->GetGLName(), UniformNames[i]) : -1;
}

void RenderableSpecNormMultiTex::SetUniforms(Camera* camera, bool depthPass)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    const glm::mat3 normalMatrix = glm::mat3(glm::inverse(mv));
    glUniformMatrix4fv(locations[P], 1, GL_FALSE, glm::value_ptr(camera->projection));
    glUniformMatrix4fv(locations[MV], 1, GL_FALSE, glm::value_ptr(mv));
    glUniformMatrix3fv(locations[NormalMatrix3x3], 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform3fv(locations[Ka], 1, glm::value_ptr(Ambient));
    glUniform3fv(locations[Kd], 1, glm::value_ptr(Diffuse));
    glUniform3fv(locations[Ks], 1, glm::value_ptr(Specular));
    glUniform1f(locations[ShininessLoc], Shininess);
    glUniform1f(locations[MultiplyWidthUV], widthMultiplier);
    glUniform1f(locations[MultiplyHeightUV], heightMultiplier);
    glUniform1f(locations[AlphaText2], alphaText2);
    glUniform1f(locations[AlphaText3], alphaText3);
    if (depthPass)
    {
        glUniform1i(locations[OutputMode], 1);
        return;
    }
    glUniform1i(locations[OutputMode], 2);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureSlot::GLNameOf(texture));
    glUniform1i(locations[TextureData], 0);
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
        if (slot || tag == "Mesh" || tag == "Texture")
        {
            ComponentFields::ReadString(reader, value);
            if (slot)
                slot->Request(value);
            else if (tag == "Mesh")
                RequestMesh(value);
            else
                RequestTexture(value);
        }
        else if (tag == "VertShader")
            ComponentFields::ReadString(reader, vertexShaderName);
        else if (tag == "FragShader")
            ComponentFields::ReadString(reader, fragmentShaderName);
        else if (tag == "Diffuse")
            ComponentFields::ReadVec3(reader, Diffuse);
        else if (tag == "Ambient")
            ComponentFields::ReadVec3(reader, Ambient);
        else if (tag == "Specular")
            ComponentFields::ReadVec3(reader, Specular);
        else if (tag == "Shininess")
            ComponentFields::ReadFloat(reader, Shininess);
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
           vertexShaderName + "#fshader#" + fragmentShaderName + "#" + Triple("diffuse", Diffuse) +
           Triple("ambient", Ambient) + Triple("specular", Specular) + "shininess#" + FloatToString(Shininess) +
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
        TextureSlot* slot = key == "texture2"        ? &secondTexture
                            : key == "texture3"      ? &thirdTexture
                            : key == "spectexture"   ? &specularMap
                            : key == "scolortexture" ? &specularColourMap
                            : key == "normmap"       ? &normalMap
                                                     : nullptr;
        if (slot)
            slot->Replace(in.Next());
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
            (key == "vshader" ? pendingVertexShader : pendingFragmentShader) = in.Next();
            programDirty = true;
        }
        else if (key == "diffuse")
            in.Triple(Diffuse);
        else if (key == "ambient")
            in.Triple(Ambient);
        else if (key == "specular")
            in.Triple(Specular);
        else if (key == "shininess")
            in.Float(Shininess);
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
