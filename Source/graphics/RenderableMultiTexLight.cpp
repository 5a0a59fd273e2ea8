#include "graphics/RenderableMultiTexLight.h"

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

const char* const RenderableMultiTexLight::UniformNames[UniformCount] = {
    "outputMode", "MVP", "MV", "NormalMatrix", "Ka", "Kd", "Ks", "Shininess", "textureData", "texture1Data",
    "texture2Data"};

namespace
{
std::string Triple(const char* key, const glm::vec3& v)
{
    return std::string(key) + "#" + FloatToString(v.x) + "#" + FloatToString(v.y) + "#" + FloatToString(v.z) + "#";
}
}

void RenderableMultiTexLight::Terminate()
{
    CommonTerminate();
    secondTexture.Release();
    thirdTexture.Release();
}

void RenderableMultiTexLight::Update(float)
{
    CommonUpdate();
    secondTexture.Update();
    thirdTexture.Update();
}

int RenderableMultiTexLight::Location(const std::string& name) const
{
    for (int i = 0; i < UniformCount; ++i)
        if (name == UniformNames[i])
            return locations[i];
    return -1;
}

void RenderableMultiTexLight::GetUniformLocations()
{
    for (int i = 0; i < UniformCount; ++i)
        locations[i] = program ? glGetUniformLocation(program->GetGLName(), UniformNames[i]) : -1;
}

void RenderableMultiTexLight::SetUniforms(Camera* camera, bool depthPass)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    const glm::mat4 mvp = camera->projection * mv;
    // The whole inverse of MV, not transposed: shaders multiply normals from the left.
    const glm::mat4 normalMatrix = glm::inverse(mv);
    glUniformMatrix4fv(locations[MVP], 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(locations[MV], 1, GL_FALSE, glm::value_ptr(mv));
    glUniformMatrix4fv(locations[NormalMatrix], 1, GL_FALSE, glm::value_ptr(normalMatrix));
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
    secondTexture.Bind(1, locations[Texture1Data]);
    thirdTexture.Bind(2, locations[Texture2Data]);
}

void RenderableMultiTexLight::Deserialize(Serializer& reader)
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
        else if (tag == "Diffuse")
            ComponentFields::ReadVec3(reader, Diffuse);
        else if (tag == "Ambient")
            ComponentFields::ReadVec3(reader, Ambient);
        else if (tag == "Specular")
            ComponentFields::ReadVec3(reader, Specular);
        else if (tag == "Shininess")
            ComponentFields::ReadFloat(reader, Shininess);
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
           fragmentShaderName + "#" + Triple("diffuse", Diffuse) + Triple("ambient", Ambient) +
           Triple("specular", Specular) + "shininess#" + FloatToString(Shininess) + "#";
}

void RenderableMultiTexLight::ApplyEditorText(const std::string& text, std::size_t position)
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
        else if (key == "diffuse")
            in.Triple(Diffuse);
        else if (key == "ambient")
            in.Triple(Ambient);
        else if (key == "specular")
            in.Triple(Specular);
        else if (key == "shininess")
            in.Float(Shininess);
    }
}
