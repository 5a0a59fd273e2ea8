/*
 * Draws a column that takes its place from the game's columnPlacement hook during play and from
 * its Transform in the editor. Init settles which of the two applies, Update turns the placement's
 * orientation flags into resizeDir, and SetUniforms gets the matrix and the wall point from
 * CurrentModelMatrix and uploads them with that axis. The hook is asked again in Update and at
 * each draw, so no placement is stored; only the axis carries over from frame to frame.
 */
#include "graphics/RenderableColumn.h"

#include "graphics/Camera.h"
#include "graphics/GraphicsManager.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "core/GameHooks.h"

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

// The order must follow enum Uniform, whose values index locations: WallPos is 5, and "wallPos" is
// the sixth name here.
const char* const RenderableColumn::UniformNames[UniformCount] = {
    "outputMode", "P", "V", "M", "NormalMatrix3x3", "wallPos", "resizeDir", "alphaText2", "alphaText3", "Ka",
    "Kd", "Ks", "Shininess", "textureData", "specTextureData", "specColTextureData", "normTextureData",
    "texture2Data", "texture3Data"};

glm::vec3 RenderableColumn::GrowthAxis(const ColumnPlacement& c, const glm::vec3& previous)
{
    // Orientation codes of the behaviour (0 +y, 1 -y, 2 +x, 3 -x, 4 +z, 5 -z) in the order they are tried.
    struct Axis
    {
        int code;
        glm::vec3 direction;
    };
    // The first set flag in this order wins, so a placement with both code 0 and code 1 set grows
    // along -y.
    static const Axis axes[] = {{1, {0, -1, 0}}, {0, {0, 1, 0}}, {2, {1, 0, 0}},
                                {5, {0, 0, -1}}, {3, {-1, 0, 0}}, {4, {0, 0, 1}}};
    for (const Axis& a : axes)
        if (c.orientation[a.code])
            return a.direction;
    // Until some orientation has been confirmed this is the zero vector that resizeDir starts
    // with.
    return previous;
}

glm::mat4 RenderableColumn::ModelMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale)
{
    // Read from the right: scale, then rotate, then move. With scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

void RenderableColumn::Init()
{
    CommonInit(false);
    const GraphicsManager* graphics = GraphicsManager::Get();
    placedAsInEditor = graphics && graphics->IsEditorMode();
    ColumnPlacement placement;
    const auto& query = GameHooks::Get().columnPlacement;
    // Only the yes or no is kept and the placement itself is dropped. After a no, ColumnNow stays
    // false until Init runs again, even if the hook could answer later.
    hasColumn = owner && query && query(*owner, placement);
}

bool RenderableColumn::ColumnNow(ColumnPlacement& placement) const
{
    const auto& query = GameHooks::Get().columnPlacement;
    return hasColumn && owner && query && query(*owner, placement);
}

void RenderableColumn::Terminate()
{
    TerminateWith({&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap});
}

void RenderableColumn::Update(float)
{
    UpdateWith({&secondTexture, &thirdTexture, &specularMap, &specularColourMap, &normalMap});
    ColumnPlacement column;
    if (ColumnNow(column))
        resizeDir = GrowthAxis(column, resizeDir);
}

glm::mat4 RenderableColumn::CurrentModelMatrix(glm::vec3& wallPos) const
{
    // The owner's Transform is preferred and the cached one is the fallback. One of them must
    // exist, because t is read below without another check.
    auto* t = owner ? owner->Get<Transform>() : transform;
    if (!t)
        t = transform;
    // A column without its behaviour has no mesh values of its own: it is placed like in the editor.
    ColumnPlacement column;
    if (placedAsInEditor || !ColumnNow(column))
    {
        wallPos = t->position;
        return ModelMatrix(t->position, t->rotation, t->scale);
    }
    // Position and scale come from the placement, but the rotation is still the Transform's.
    wallPos = column.wallPoint;
    return ModelMatrix(column.meshPosition, t->rotation, column.drawScale);
}

void RenderableColumn::SetUniforms(Camera* camera, bool depthPass)
{
    glm::vec3 wallPos(0.0f);
    const glm::mat4 model = CurrentModelMatrix(wallPos);
    UploadMatrix(locations[P], camera->projection);
    UploadMatrix(locations[V], camera->view);
    UploadMatrix(locations[M], model);
    // Built from view times model, so it takes normals to view space.
    UploadMatrix(locations[NormalMatrix3x3], NormalMatrixOf(camera->view * model));
    glUniform3fv(locations[WallPos], 1, glm::value_ptr(wallPos));
    glUniform3fv(locations[ResizeDir], 1, glm::value_ptr(resizeDir));
    // Everything that shapes or places the column is uploaded above this point, so the depth pass
    // gets it too; a true result skips the weights, colours and textures.
    if (SetOutputMode(locations[OutputMode], depthPass))
        return;
    UploadWeights(locations[AlphaText2], locations[AlphaText3]);
    UploadColours(&locations[Ka]);
    BindBaseTexture(locations[TextureData]);
    BindMapsAndLayers<RenderableColumn>(locations);
}

void RenderableColumn::DeclareFields(FieldTable& fields)
{
    fields.EditorKind("RenderableColumn");
    DeclareLayeredSurface<RenderableColumn>(fields);
}
