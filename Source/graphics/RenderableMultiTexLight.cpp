/*
 * Draws a lit mesh with three textures, uploading its matrices in both passes and its material
 * only in the colour pass.
 */
#include "graphics/RenderableMultiTexLight.h"

#include "graphics/Camera.h"
#include "objects/Transform.h"

#include <glm/matrix.hpp>

// Must stay in the order of enum Uniform, whose values index locations.
const char* const RenderableMultiTexLight::UniformNames[UniformCount] = {
    "outputMode", "MVP", "MV", "NormalMatrix", "Ka", "Kd", "Ks", "Shininess", "textureData", "texture1Data",
    "texture2Data"};

void RenderableMultiTexLight::SetUniforms(Camera* camera, bool depthPass)
{
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    const glm::mat4 mvp = camera->projection * mv;
    // The whole inverse of MV, not transposed: shaders multiply normals from the left.
    const glm::mat4 normalMatrix = glm::inverse(mv);
    UploadMatrix(locations[MVP], mvp);
    UploadMatrix(locations[MV], mv);
    UploadMatrix(locations[NormalMatrix], normalMatrix);
    // The matrices are uploaded before this return because the depth pass needs them as well.
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    // Only the address of the Ka location is passed, so Kd, Ks and ShininessLoc should stay right
    // behind Ka in the enum.
    UploadColours(&locations[Ka]);
    BindTextures(locations[TextureData], locations[Texture1Data], locations[Texture2Data]);
}

void RenderableMultiTexLight::DeclareFields(FieldTable& fields)
{
    using R = RenderableMultiTexLight;
    fields.EditorKind("RenderableMultiTextLight");
    DeclareLayeredTextures<R>(fields);
    DeclareColours<R>(fields);
    DeclareShininess<R>(fields);
}
