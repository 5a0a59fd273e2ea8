#include "graphics/RenderableSpecNorm.h"

#include "graphics/Camera.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"

#include <GL/glew.h>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

const char* const RenderableSpecNorm::UniformNames[UniformCount] = {
    "outputMode", "MV", "P", "NormalMatrix3x3", "Ka", "Kd", "Ks", "Shininess", "multiplyWidthUV",
    "multiplyHeightUV", "textureData", "specTextureData", "specColTextureData", "normTextureData"};

float RenderableSpecNorm::UVMultiplier(float reference, float scaleX)
{
    return reference == 0.0f ? 1.0f : scaleX / reference;
}

void RenderableSpecNorm::ComputeMultipliers(bool width, bool height)
{
    // Without a Transform there is no scale to measure: the texture is not stretched.
    const float scaleX = transform ? transform->scale.x : 0.0f;
    if (width)
        widthMultiplier = transform ? UVMultiplier(DefaultWidth, scaleX) : 1.0f;
    if (height)
        heightMultiplier = transform ? UVMultiplier(DefaultHeight, scaleX) : 1.0f;
}

void RenderableSpecNorm::Init()
{
    CommonInit(false);
    ComputeMultipliers(true, true);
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
    const glm::mat4 mv = camera->view * transform->worldMatrix;
    // The inverse of MV, not transposed: shaders multiply normals from the left.
    const glm::mat3 normalMatrix = glm::mat3(glm::inverse(mv));
    UploadMatrix(locations[P], camera->projection);
    UploadMatrix(locations[MV], mv);
    UploadMatrix(locations[NormalMatrix3x3], normalMatrix);
    glUniform1f(locations[MultiplyWidthUV], widthMultiplier);
    glUniform1f(locations[MultiplyHeightUV], heightMultiplier);
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    UploadColours(&locations[Ka]);
    BindBaseTexture(locations[TextureData]);
    BindMaps(locations[SpecTextureData], locations[SpecColTextureData], locations[NormTextureData]);
}

void RenderableSpecNorm::Serialize(Deserializer& writer)
{
    const std::string name = owner ? owner->Name : "";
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
        static_cast<R&>(c).ComputeMultipliers(true, false);
    });
    fields.Float<R>("DefaultHeight", &R::DefaultHeight).EditorKey("defaultheight").OnEditorChange([](Component& c) {
        static_cast<R&>(c).ComputeMultipliers(false, true);
    });
    fields.Bool<R>("CastShadow", &R::CastShadow).NotInEditor();
    fields.EditorOrder({"mesh", "texture", "spectexture", "scolortexture", "normmap"});
}
