/*
 * Draws a textured quad that turns about the vertical towards a camera. Init fixes the mesh and
 * remembers the current camera, Update recomputes facingRotation from that camera's eye, and
 * SetUniforms combines it with the world matrix for whichever camera is drawing. The quad
 * therefore faces the remembered camera even when another one views it.
 */
#include "graphics/RenderableBillboard.h"

#include "core/VectorHelpers.h"
#include "graphics/Camera.h"
#include "objects/ComponentWriter.h"
#include "graphics/GraphicsManager.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Texture.h"
#include "objects/AssetType.h"
#include "objects/Deserializer.h"
#include "objects/ResourcesManager.h"
#include "objects/Serializer.h"
#include "objects/Transform.h"

#include "core/ObjectAllocatorRegistry.h"

#include <GL/glew.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

void RenderableBillboard::Init()
{
    // Requested before CommonInit, which would otherwise find no mesh and request the default
    // name.
    RequestMesh("Quad.obj");
    CommonInit(false);
    if (GraphicsManager* gm = GraphicsManager::Get(); gm && !gm->cameras.empty())
    {
        camera = &gm->GetCurrentCamera();
        // The up vector is copied once, while Update reads the eye through the pointer and so
        // follows the camera's movement.
        cameraUp = camera->up;
    }
}

void RenderableBillboard::Update(float)
{
    // CommonUpdate looks the mesh up by this name, so it is set back first in case something
    // changed it.
    meshName = "Quad.obj";
    CommonUpdate();
    facingRotation = glm::mat4(1.0f);
    if (camera && transform)
        facingRotation = FacingRotation(camera->eye, glm::vec3(transform->worldMatrix[3]), cameraUp);
}

glm::mat4 RenderableBillboard::FacingRotation(const glm::vec3& eye, const glm::vec3& position, const glm::vec3& up)
{
    const glm::vec3 d = eye - position;
    if (d.x == 0.0f || d.y == 0.0f || d.z == 0.0f)
        return glm::mat4(1.0f);
    const glm::vec3 n = NormalizeVec3(d);
    // The projection onto the ground plane is shorter than 1 when the eye is above or below: normalised
    // again so that the quad is not squashed; straight above there is no horizontal direction at all.
    const glm::vec3 h = NormalizeVec3(glm::vec3(n.x, 0.0f, n.z));
    if (h == glm::vec3(0.0f))
        return glm::mat4(1.0f);
    const glm::vec3 right = NormalizeVec3(glm::cross(h, up));
    const glm::vec3 up2 = NormalizeVec3(glm::cross(h, right));
    // The glm constructor takes columns, so the three vectors end up as rows. For d = (3, 5, 4)
    // and up = (0, 1, 0), h is (0.6, 0, 0.8) and right is (-0.8, 0, 0.6); the matrix is then
    // symmetric and turns local +Z onto h.
    return glm::mat4(glm::vec4(right.x, up2.x, h.x, 0.0f), glm::vec4(right.y, up2.y, h.y, 0.0f),
                     glm::vec4(right.z, up2.z, h.z, 0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

void RenderableBillboard::DeclareFields(FieldTable& fields)
{
    using R = RenderableBillboard;
    DeclareShaderFiles<R>(fields);
    fields.Text<R>("Texture", [](const R& r) { return r.textureName; },
                   [](R& r, const std::string& v) { r.RequestTexture(v); }, nullptr)
        .NotInEditor();
}

void RenderableBillboard::GetUniformLocations()
{
    if (!program)
        return;
    mvpLoc = program->GetUniformLocation("MVP");
    mvLoc = program->GetUniformLocation("MV");
    textureDataLoc = program->GetUniformLocation("textureData");
}

void RenderableBillboard::SetUniforms(Camera* viewer, bool)
{
    // SharedDraw has already checked transform. The facing rotation stands on the right, so it
    // acts on the quad before the object's own scale, rotation and translation.
    const glm::mat4 model = transform->worldMatrix * facingRotation;
    const glm::mat4 mv = viewer->view * model;
    const glm::mat4 mvp = viewer->projection * mv;
    glUniformMatrix4fv(mvpLoc, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniformMatrix4fv(mvLoc, 1, GL_FALSE, glm::value_ptr(mv));
    Texture* t = texture;
    if (!t && ResourcesManager::Get())
        t = static_cast<Texture*>(ResourcesManager::Get()->GetDefaultAsset(TextureAsset));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? t->GetGLName() : 0);
    glUniform1i(textureDataLoc, 0);
}

