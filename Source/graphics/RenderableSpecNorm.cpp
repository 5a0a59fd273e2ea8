/*
 * Draws a lit mesh with specular, specular colour and normal maps, its texture stretched by
 * multipliers worked out from the Transform and the reference size. The multipliers are computed
 * in Init and again when the editor changes DefaultWidth or DefaultHeight; SetUniforms only
 * uploads them. A change of scale elsewhere in the code must therefore call ComputeMultipliers
 * itself.
 */
#include "graphics/RenderableSpecNorm.h"

#include "graphics/Camera.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"


// Must stay in the order of enum Uniform, whose values index locations.
const char* const RenderableSpecNorm::UniformNames[UniformCount] = {
    "outputMode", "MV", "P", "NormalMatrix3x3", "Ka", "Kd", "Ks", "Shininess", "multiplyWidthUV",
    "multiplyHeightUV", "textureData", "specTextureData", "specColTextureData", "normTextureData"};

void RenderableSpecNorm::Init()
{
    CommonInit(false);
    // Has to follow CommonInit, which finds the transform passed here; the two flags ask for both
    // width and height.
    ComputeMultipliers(transform, true, true);
}

void RenderableSpecNorm::Terminate()
{
    TerminateWith({&specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNorm::Update(float)
{
    UpdateWith({&specularMap, &specularColourMap, &normalMap});
}

void RenderableSpecNorm::SetUniforms(Camera* camera, bool depthPass)
{
    UploadSurfaceMatrices(*camera, transform->worldMatrix, locations[P], locations[MV], locations[NormalMatrix3x3]);
    UploadMultipliers(locations[MultiplyWidthUV], locations[MultiplyHeightUV]);
    // The depth pass stops here with matrices and multipliers set, and skips the colours and maps.
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    UploadColours(&locations[Ka]);
    BindBaseTexture(locations[TextureData]);
    BindMaps(locations[SpecTextureData], locations[SpecColTextureData], locations[NormTextureData]);
}

void RenderableSpecNorm::Serialize(Deserializer& writer)
{
    // Without an owner the name is empty, so the rule below does not apply.
    const std::string name = owner ? owner->Name : "";
    // Saving changes the live object too: it stops casting shadows from now on, and this must
    // happen before Write so that the file holds the new value. The match is case-sensitive:
    // "RockWall" is affected, "RockShadow" and "rock" are not.
    if (name.find("Rock") != std::string::npos && name.find("Shadow") == std::string::npos)
        CastShadow = false;
    FieldsOf<RenderableSpecNorm>().Write(*this, writer, TypeName);
}

void RenderableSpecNorm::DeclareFields(FieldTable& fields)
{
    using R = RenderableSpecNorm;
    fields.EditorKind("RenderableSpecNorm");
    DeclareMeshAndTexture<R>(fields, "texture");
    DeclareShaders<R>(fields);
    DeclareColours<R>(fields);
    DeclareSurfaceMaps<R>(fields);
    DeclareShininess<R>(fields);
    // A new reference size stretches the texture again at once.
    fields.Float<R>("DefaultWidth", &R::DefaultWidth).EditorKey("defaultwidth").OnEditorChange([](Component& c) {
        auto& r = static_cast<R&>(c);
        // Only the width flag is set, so the height multiplier is left alone; DefaultHeight does
        // the reverse.
        r.ComputeMultipliers(r.transform, true, false);
    });
    fields.Float<R>("DefaultHeight", &R::DefaultHeight).EditorKey("defaultheight").OnEditorChange([](Component& c) {
        auto& r = static_cast<R&>(c);
        r.ComputeMultipliers(r.transform, false, true);
    });
    fields.Bool<R>("CastShadow", &R::CastShadow).NotInEditor();
    fields.EditorOrder({"mesh", "texture", "spectexture", "scolortexture", "normmap"});
}
