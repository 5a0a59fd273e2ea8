#include "graphics/RenderableSpecNormMultiTex.h"

#include "graphics/Camera.h"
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
    UploadColours(&locations[Ka]);
    glUniform1f(locations[MultiplyWidthUV], widthMultiplier);
    glUniform1f(locations[MultiplyHeightUV], heightMultiplier);
    UploadWeights(locations[AlphaText2], locations[AlphaText3]);
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    BindBaseTexture(locations[TextureData]);
    BindMaps(locations[SpecTextureData], locations[SpecColTextureData], locations[NormTextureData]);
    BindLayers(4, locations[Texture2Data], locations[Texture3Data]);
}

void RenderableSpecNormMultiTex::DeclareFields(FieldTable& fields)
{
    using R = RenderableSpecNormMultiTex;
    fields.EditorKind("RenderableSpecNormMultiTex");
    DeclareLayeredSurface<R>(fields);
    fields.Float<R>("DefaultWidth", &R::DefaultWidth).EditorKey("defaultwidth");
    fields.Float<R>("DefaultHeight", &R::DefaultHeight).EditorKey("defaultheight");
    fields.Float<R>("AlphaText2", &R::alphaText2).EditorKey("alphatext2");
    fields.Float<R>("AlphaText3", &R::alphaText3).EditorKey("alphatext3");
}
