/*
 * Draws a mesh with a single combined matrix and three texture samplers, leaving the texture
 * binding and the field declarations to its base.
 */
#include "graphics/RenderableMultiTex.h"

#include "graphics/Camera.h"
#include "objects/Transform.h"

#include <glm/matrix.hpp>

// Must stay in the order of enum Uniform, whose values index locations.
const char* const RenderableMultiTex::UniformNames[UniformCount] = {
    "MVP", "textureData", "texture1Data", "texture2Data"};

void RenderableMultiTex::SetUniforms(Camera* camera, bool)
{
    // The depth pass draws with the same uniforms: the shaders have no depth-only mode.
    const glm::mat4 mvp = camera->projection * camera->view * transform->worldMatrix;
    UploadMatrix(locations[MVP], mvp);
    BindTextures(locations[TextureData], locations[Texture1Data], locations[Texture2Data]);
}

void RenderableMultiTex::DeclareFields(FieldTable& fields)
{
    using R = RenderableMultiTex;
    // Spelled with a final "Text", unlike TypeName; the two strings are not interchangeable.
    fields.EditorKind("RenderableMultiText");
    DeclareLayeredTextures<R>(fields);
}
