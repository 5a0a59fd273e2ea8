/*
 * Feeds a layered, normal-mapped surface to its shader program: transform matrices, material
 * colours, texture-coordinate multipliers, two blend weights and six texture layers. Init computes
 * the multipliers from the transform, so it has to come before SetUniforms, which also reads that
 * transform on each call. The depth pass takes the same route but leaves before the textures are
 * bound.
 */
#include "graphics/RenderableSpecNormMultiTex.h"

#include "graphics/Camera.h"
#include "objects/Transform.h"

// Parallel to the Uniform enum: entry i is the name whose location sits in locations[i], so index
// 4 is "Ka" in both. A new uniform goes into both at the same position.
const char* const RenderableSpecNormMultiTex::UniformNames[UniformCount] = {
    "outputMode", "MV", "P", "NormalMatrix3x3", "Ka", "Kd", "Ks", "Shininess", "multiplyWidthUV",
    "multiplyHeightUV", "textureData", "specTextureData", "specColTextureData", "normTextureData",
    "alphaText2", "alphaText3", "texture2Data", "texture3Data"};

void RenderableSpecNormMultiTex::Init()
{
    CommonInit(false);
    ComputeMultipliers(transform, true, true);
}

void RenderableSpecNormMultiTex::Terminate()
{
    // These are the slots besides the base texture; Update passes the same five, so a slot added
    // to one list belongs in the other.
    TerminateWith({&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNormMultiTex::Update(float)
{
    UpdateWith({&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNormMultiTex::SetUniforms(Camera* camera, bool depthPass)
{
    UploadSurfaceMatrices(*camera, transform->worldMatrix, locations[P], locations[MV], locations[NormalMatrix3x3]);
    // Unlike the column, the colours and weights reach the depth pass too.
    UploadColours(&locations[Ka]);
    UploadMultipliers(locations[MultiplyWidthUV], locations[MultiplyHeightUV]);
    UploadWeights(locations[AlphaText2], locations[AlphaText3]);
    // True ends the upload here, so anything a depth pass needs must be set above this line.
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    BindBaseTexture(locations[TextureData]);
    BindMapsAndLayers<RenderableSpecNormMultiTex>(locations);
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
