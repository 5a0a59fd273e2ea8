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
    UploadMaterial(&locations[Ka], Ambient, Diffuse, Specular, Shininess);
    glUniform1f(locations[MultiplyWidthUV], widthMultiplier);
    glUniform1f(locations[MultiplyHeightUV], heightMultiplier);
    glUniform1f(locations[AlphaText2], alphaText2);
    glUniform1f(locations[AlphaText3], alphaText3);
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    BindBaseTexture(locations[TextureData]);
    specularMap.Bind(1, locations[SpecTextureData]);
    specularColourMap.Bind(2, locations[SpecColTextureData]);
    normalMap.Bind(3, locations[NormTextureData]);
    secondTexture.Bind(4, locations[Texture2Data]);
    thirdTexture.Bind(5, locations[Texture3Data]);
}

void RenderableSpecNormMultiTex::DeclareFields(FieldTable& fields)
{
    using R = RenderableSpecNormMultiTex;
    fields.EditorKind("RenderableSpecNormMultiTex");
    DeclareMeshAndTexture<R>(fields, "texture1");
    DeclareSlot<R>(fields, "Texture2", "texture2", &R::secondTexture);
    DeclareSlot<R>(fields, "Texture3", "texture3", &R::thirdTexture);
    DeclareShaders<R>(fields);
    DeclareColours<R>(fields);
    DeclareSlot<R>(fields, "SpecularTex", "spectexture", &R::specularMap);
    DeclareSlot<R>(fields, "SpecularColTex", "scolortexture", &R::specularColourMap);
    DeclareSlot<R>(fields, "NormalMap", "normmap", &R::normalMap);
    DeclareShininess<R>(fields);
    fields.Float<R>("DefaultWidth", &R::DefaultWidth).EditorKey("defaultwidth");
    fields.Float<R>("DefaultHeight", &R::DefaultHeight).EditorKey("defaultheight");
    fields.Float<R>("AlphaText2", &R::alphaText2).EditorKey("alphatext2");
    fields.Float<R>("AlphaText3", &R::alphaText3).EditorKey("alphatext3");
    fields.EditorOrder({"mesh", "texture1", "texture2", "texture3", "spectexture", "scolortexture", "normmap"});
}
