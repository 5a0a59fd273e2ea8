#include "graphics/RenderableMultiTex.h"

#include "graphics/Camera.h"
#include "objects/Transform.h"

#include <glm/matrix.hpp>

const char* const RenderableMultiTex::UniformNames[UniformCount] = {
    "MVP", "textureData", "texture1Data", "texture2Data"};

void RenderableMultiTex::Terminate()
{
    TerminateWith({&secondTexture, &thirdTexture});
}

void RenderableMultiTex::Update(float)
{
    UpdateWith({&secondTexture, &thirdTexture});
}

void RenderableMultiTex::SetUniforms(Camera* camera, bool)
{
    // The depth pass draws with the same uniforms: the shaders have no depth-only mode.
    const glm::mat4 mvp = camera->projection * camera->view * transform->worldMatrix;
    UploadMatrix(locations[MVP], mvp);
    BindBaseTexture(locations[TextureData]);
    secondTexture.Bind(1, locations[Texture1Data]);
    thirdTexture.Bind(2, locations[Texture2Data]);
}

void RenderableMultiTex::DeclareFields(FieldTable& fields)
{
    using R = RenderableMultiTex;
    fields.EditorKind("RenderableMultiText");
    DeclareMeshAndTexture<R>(fields, "texture1");
    DeclareSlot<R>(fields, "Texture2", "texture2", &R::secondTexture);
    DeclareSlot<R>(fields, "Texture3", "texture3", &R::thirdTexture);
    DeclareShaders<R>(fields);
}
