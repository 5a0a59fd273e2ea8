#include "graphics/RenderableSpecNorm.h"

#include "core/Conversions.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/EditorTextReader.h"
#include "graphics/ShaderProgram.h"
#include "objects/GameObject.h"
#include "objects/ResourcesManager.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

const char* const RenderableSpecNorm::UniformNames[UniformCount] = {
    "outputMode", "MV", "P", "NormalMatrix3x3", "Ka", "Kd", "Ks", "Shininess", "multiplyWidthUV",
    "multiplyHeightUV", "textureData", "specTextureData", "specColTextureData", "normTextureData"};

namespace
{
std::string Triple(const char* key, const glm::vec3& v)
{
    return std::string(key) + "#" + FloatToString(v.x) + "#" + FloatToString(v.y) + "#" + FloatToString(v.z) + "#";
}
}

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
    CommonTerminate();
    specularMap.Release();
    specularColourMap.Release();
    normalMap.Release();
}

void RenderableSpecNorm::Update(float)
{
    CommonUpdate();
    specularMap.Update();
    specularColourMap.Update();
    normalMap.Update();
}

int RenderableSpecNorm::Location(const std::string& name) const
{
    for (int i = 0; i < UniformCount; ++i)
        if (name == UniformNames[i])
            return locations[i];
    return -1;
}

void RenderableSpecNorm::GetUniformLocations()
{
    for (int i = 0; i < UniformCount; ++i)
        locations[i] = program ? glGetUniformLocation(program->GetGLName(), UniformNames[i]) : -1;
}

void RenderableSpecNorm::SetUniforms(Camera* camera, bool depthPass)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    // The inverse of MV, not transposed: shaders multiply normals from the left.
    const glm::mat3 normalMatrix = glm::mat3(glm::inverse(mv));
    glUniformMatrix4fv(locations[P], 1, GL_FALSE, glm::value_ptr(camera->projection));
    glUniformMatrix4fv(locations[MV], 1, GL_FALSE, glm::value_ptr(mv));
    glUniformMatrix3fv(locations[NormalMatrix3x3], 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform1f(locations[MultiplyWidthUV], widthMultiplier);
    glUniform1f(locations[MultiplyHeightUV], heightMultiplier);
    if (depthPass)
    {
        glUniform1i(locations[OutputMode], 1);
        return;
    }
    glUniform1i(locations[OutputMode], 2);
    glUniform3fv(locations[Ka], 1, glm::value_ptr(Ambient));
    glUniform3fv(locations[Kd], 1, glm::value_ptr(Diffuse));
    glUniform3fv(locations[Ks], 1, glm::value_ptr(Specular));
    glUniform1f(locations[ShininessLoc], Shininess);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureSlot::GLNameOf(texture));
    glUniform1i(locations[TextureData], 0);
    specularMap.Bind(1, locations[SpecTextureData]);
    specularColourMap.Bind(2, locations[SpecColTextureData]);
    normalMap.Bind(3, locations[NormTextureData]);
}

void RenderableSpecNorm::Deserialize(Serializer& reader)
{
    ComponentFields::ForEachChild(reader, [&](const std::string& tag) {
        std::string value;
        if (tag == "Mesh" || tag == "Texture" || tag == "SpecularTex" || tag == "SpecularColTex" || tag == "NormalMap")
        {
            ComponentFields::ReadString(reader, value);
            if (tag == "Mesh")
                RequestMesh(value);
            else if (tag == "Texture")
                RequestTexture(value);
            else
                (tag == "SpecularTex" ? specularMap : tag == "NormalMap" ? normalMap : specularColourMap).Request(value);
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
           Triple("diffuse", Diffuse) + Triple("ambient", Ambient) + Triple("specular", Specular) + "shininess#" +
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
        if (key == "mesh")
        {
            ResourcesManager* resources = ResourcesManager::Get();
            if (resources && mesh)
                resources->ReleaseAsset(meshName);
            RequestMesh(in.Next());
        }
        else if (key == "texture")
        {
            ResourcesManager* resources = ResourcesManager::Get();
            if (resources && texture)
                resources->ReleaseAsset(textureName);
            RequestTexture(in.Next());
        }
        else if (key == "spectexture")
            specularMap.Replace(in.Next());
        else if (key == "scolortexture")
            specularColourMap.Replace(in.Next());
        else if (key == "normmap")
            normalMap.Replace(in.Next());
        else if (key == "vshader" || key == "fshader")
        {
            // Programs are GL objects: the pair is taken at the next main-thread Update.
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
