#pragma once

#include "graphics/LayeredSurface.h"
#include "graphics/PooledRenderable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>

struct ColumnPlacement;

/// The shootable column: drawn during play at its behaviour's mesh position and scale with the rotation
/// of its Transform, told its growth axis and tip point, and glowing with two layers weighted by
/// alphaText2 and alphaText3. In editor mode it is drawn with the Transform like any other object.
class RenderableColumn : public PooledRenderable<RenderableColumn>, public LayeredSurface
{
public:
    static constexpr const char* TypeName = "RenderableColumn";

    /// Joins the render list, takes the program, finds the Transform and the ColumnBehavior.
    void Init() override;
    void Terminate() override;
    /// Swaps in uploaded assets and recomputes the growth axis.
    void Update(float dt) override;

    /// Its fields, in file order; the editor text (from the position of its class token) keeps its own keys.
    static void DeclareFields(FieldTable& fields);

    void SetUniforms(Camera* camera, bool depthPass) override;

    /// The unit growth axis of the first orientation the behaviour confirms (-y, +y, +x, -z, -x, +z),
    /// or the previous axis when none is confirmed.
    static glm::vec3 GrowthAxis(const ColumnPlacement& column, const glm::vec3& previous);
    /// T * R * S, each from the identity.
    static glm::mat4 ModelMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    /// The model matrix and the tip point this frame's draw uses (play or editor mode).
    glm::mat4 CurrentModelMatrix(glm::vec3& wallPos) const;

    const glm::vec3& GetResizeDir() const { return resizeDir; }
    /// True when the object had a column behaviour at Init (the game answers through its hook).
    bool HasColumnBehavior() const { return hasColumn; }
    /// The GraphicsManager's mode at Init: the editor places the column where its Transform is.
    bool placedAsInEditor = false;

    enum Uniform
    {
        OutputMode, P, V, M, NormalMatrix3x3, WallPos, ResizeDir, AlphaText2, AlphaText3, Ka, Kd, Ks, ShininessLoc,
        TextureData, SpecTextureData, SpecColTextureData, NormTextureData, Texture2Data, Texture3Data, UniformCount
    };
    static const char* const UniformNames[UniformCount];

private:
    bool hasColumn = false;
    /// The behaviour's placement, or false when it is gone.
    bool ColumnNow(ColumnPlacement& placement) const;
    glm::vec3 resizeDir{0.0f};
};
