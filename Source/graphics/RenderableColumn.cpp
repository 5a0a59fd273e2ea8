#include "graphics/RenderableColumn.h"

#include "core/Conversions.h"
#include "core/Engine.h"
#include "graphics/Camera.h"
#include "graphics/ComponentFields.h"
#include "graphics/ComponentWriter.h"
#include "graphics/ShaderProgram.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "puzzles/ColumnBehavior.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

const char* const RenderableColumn::UniformNames[UniformCount] = {
    "outputMode", "P", "V", "M", "NormalMatrix3x3", "wallPos", "resizeDir", "alphaText2", "alphaText3", "Ka",
    "Kd", "Ks", "Shininess", "textureData", "specTextureData", "specColTextureData", "normTextureData",
    "texture2Data", "texture3Data"};

namespace
{
bool EditorMode() { return Engine::Get() && Engine::Get()->IsEditorMode(); }

std::string Triple(const char* key, const glm::vec3& v)
{
    return std::string(key) + "#" + FloatToString(v.x) + "#" + FloatToString(v.y) + "#" + FloatToString(v.z) + "#";
}
}

glm::vec3 RenderableColumn::GrowthAxis(const ColumnBehavior& c, const glm::vec3& previous)
{
    // Orientation codes of the behaviour (0 +y, 1 -y, 2 +x, 3 -x, 4 +z, 5 -z) in the order they are tried.
    struct Axis
    {
        int code;
        glm::vec3 direction;
    };
    static const Axis axes[] = {{1, {0, -1, 0}}, {0, {0, 1, 0}}, {2, {1, 0, 0}},
                                {5, {0, 0, -1}}, {3, {-1, 0, 0}}, {4, {0, 0, 1}}};
    for (const Axis& a : axes)
        if (c.HasOrientation(a.code))
            return a.direction;
    return previous;
}

glm::mat4 RenderableColumn::ModelMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
{
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

void RenderableColumn::Init()
{
    CommonInit(false);
    column = owner ? static_cast<ColumnBehavior*>(owner->has("ColumnBehavior")) : nullptr;
}

void RenderableColumn::Terminate()
{
    CommonTerminate();
    for (TextureSlot* slot : {&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap})
        slot->Release();
}

void RenderableColumn::Update(float)
{
    CommonUpdate();
    for (TextureSlot* slot : {&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap})
        slot->Update();
    if (column)
        resizeDir = GrowthAxis(*column, resizeDir);
}

int RenderableColumn::Location(const std::string& name) const
{
    for (int i = 0; i < UniformCount; ++i)
        if (name == UniformNames[i])
            return locations[i];
    return -1;
}

void RenderableColumn::GetUniformLocations()
{
    for (int i = 0; i < UniformCount; ++i)
        locations[i] = program ? glGetUniformLocation(program->GetGLName(), UniformNames[i]) : -1;
}

glm::mat4 RenderableColumn::CurrentModelMatrix(glm::vec3& wallPos) const
{
    auto* t = owner ? static_cast<Transform*>(owner->has("Transform")) : transform;
    if (!t)
        t = transform;
    // A column without its behaviour has no mesh values of its own: it is placed like in the editor.
    if (EditorMode() || !column)
    {
        wallPos = t->position;
        return ModelMatrix(t->position, t->rotation, t->scale);
    }
    wallPos = column->wallPoint;
    return ModelMatrix(column->meshPosition, t->rotation, column->drawScale);
}

void RenderableColumn::SetUniforms(Camera* camera, bool depthPass)
{
    glm::vec3 wallPos(0.0f);
    const glm::mat4 model = CurrentModelMatrix(wallPos);
    const glm::mat3 normalMatrix = glm::mat3(glm::inverse(camera->view * model));
    glUniformMatrix4fv(locations[P], 1, GL_FALSE, glm::value_ptr(camera->projection));
    glUniformMatrix4fv(locations[V], 1, GL_FALSE, glm::value_ptr(camera->view));
    glUniformMatrix4fv(locations[M], 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(locations[NormalMatrix3x3], 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform3fv(locations[WallPos], 1, glm::value_ptr(wallPos));
    glUniform3fv(locations[ResizeDir], 1, glm::value_ptr(resizeDir));
    if (depthPass)
    {
        glUniform1i(locations[OutputMode], 1);
        return;
    }
    glUniform1i(locations[OutputMode], 2);
    glUniform1f(locations[AlphaText2], alphaText2);
    glUniform1f(locations[AlphaText3], alphaText3);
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
    secondTexture.Bind(4, locations[Texture2Data]);
    thirdTexture.Bind(5, locations[Texture3Data]);
}

void RenderableColumn::Deserialize(Serializer& reader)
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
    });
}

void RenderableColumn::Serialize(Deserializer& writer)
{
    ComponentWriter w(writer, "RenderableColumn");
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
}

std::string RenderableColumn::GetEditorText()
{
    return "RenderableColumn#mesh#" + meshName + "#texture1#" + textureName + "#texture2#" + secondTexture.GetName() +
           "#texture3#" + thirdTexture.GetName() + "#spectexture#" + specularMap.GetName() + "#scolortexture#" +
           specularColourMap.GetName() + "#normmap#" + normalMap.GetName() + "#vshader#" + vertexShaderName +
           "#fshader#" + fragmentShaderName + "#" + Triple("diffuse", Diffuse) + Triple("ambient", Ambient) +
           Triple("specular", Specular) + "shininess#" + FloatToString(Shininess) + "#";
}
