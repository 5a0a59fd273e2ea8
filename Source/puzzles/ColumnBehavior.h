#pragma once

#include "audio/VoiceHandle.h"
#include "objects/PooledBehavior.h"
#include "puzzles/ColumnKind.h"

#include <glm/vec3.hpp>

class AudioCmp;
class CollisionCmp;
class MirrorTutorialBehavior;
class ParticleSysRenderable;
class ParticleSystem;
class PhysicsCmp;
class PuzzleSpecialColumnBehavior;
class RenderableColumn;
class SpecialColumnBehavior;
class Transform;
class Tween;

/// The shootable column. Its kind is its object's exact name; its growth axis comes from the exact
/// rotation of its Transform. It moves only through Grow and Shrink: each move is a scale, a position
/// and a mesh tween started together, with a glow flash, a loop and hit sound and particles at its foot.
class ColumnBehavior : public PooledBehavior<ColumnBehavior>
{
public:
    static constexpr const char* TypeName = "ColumnBehavior";

    /// Finds the siblings, places the mesh and the wall point, sets the glow and builds the particles.
    void Init() override;
    /// Stops the glow loops and clears every tween slot, so a pooled column holds no stale tween.
    void Terminate() override;
    /// The laser latch, the N and M debug keys and the move flags of the frame.
    void Update(float dt) override;
    /// "columnState", "Blocked" and "ColumnNum" in the level file (read through the table; written below).
    static void DeclareFields(FieldTable& fields)
    {
        fields.Int("columnState", &ColumnBehavior::columnState, 0);
        fields.Bool("Blocked", &ColumnBehavior::Blocked, false);
        fields.Int("ColumnNum", &ColumnBehavior::ColumnNum, -1);
    }
    /// Turns a name with a trailing column number into kind and number, then writes the element.
    void Serialize(Deserializer& writer) override;

    /// Raises the column by one move, or confirms that it is rising or up; startDelay delays the tweens.
    void Grow(float startDelay);
    /// Lowers the column by one move, or confirms that it is sinking or down.
    void Shrink(float startDelay);
    /// The column is up or on its way up.
    bool IsRaised() const;
    /// True when the Transform's rotation turns local +y into the axis of the code:
    /// 0 +y, 1 -y, 2 +x, 3 -x, 4 +z, 5 -z. No side effects.
    bool HasOrientation(int code) const;
    /// The growth axis code, or -1 when the rotation matches none.
    int Orientation() const;
    /// Recomputes the mesh position, the wall point and the particle renderable's place from the Transform.
    void UpdateGeometry();
    /// The column's height for its kind at the Transform's x scale (5 or 10), 0 otherwise.
    float KindHeight() const;

    // Glow on texture layers 2 and 3 of the RenderableColumn.
    void OpacityLoop2();
    void OpacityLoop3();
    void Opacity2UpUp();
    void Opacity3UpUp();
    void Opacity2UpSettle();
    void Opacity3UpSettle();
    void Opacity2DownUp();
    void Opacity3DownUp();
    void Opacity2DownDown();
    void Opacity3DownDown();
    /// Removes the two glow loops (flashes and settles run on).
    void StopOpacityLoops();

    /// Builds the particle system at the column's foot and its renderable (once, from Init).
    void CreateParticles(int orientation, int size, bool crystal);
    /// Switches every particle record of the object's "ParticleSystem" on or off.
    void SetParticlesEmitting(bool emitting);
    /// Starts the move loop sound unless it still plays from the previous move.
    void StartMoveLoop();
    /// Stops the move loop and plays the hit sound.
    void EndMoveSounds();
    /// Runs the scale of the finished scale tween back over the seconds an automatic column takes to return.
    void ReturnScale(float amount, float duration);

    Tween* positionTween = nullptr;
    Tween* scaleTween = nullptr;
    Tween* meshTween = nullptr;
    /// Brings the scale of an automatic column back while its position runs back (see OnMoveScaleComplete).
    Tween* returnScaleTween = nullptr;
    glm::vec3 meshPosition{0.0f, 0.0f, 0.0f};
    glm::vec3 wallPoint{0.0f, 0.0f, 0.0f};
    glm::vec3 drawScale{0.0f, 0.0f, 0.0f};

    Tween* opacityLoop2Tween = nullptr;
    Tween* opacityLoop3Tween = nullptr;
    Tween* opacity2UpUpTween = nullptr;
    Tween* opacity3UpUpTween = nullptr;
    Tween* opacity2UpSettleTween = nullptr;
    Tween* opacity3UpSettleTween = nullptr;
    Tween* opacity2DownUpTween = nullptr;
    Tween* opacity3DownUpTween = nullptr;
    Tween* opacity2DownDownTween = nullptr;
    Tween* opacity3DownDownTween = nullptr;

    bool laserLatch = false;
    bool laserHit = false;
    AudioCmp* audio = nullptr;
    /// The voice of the move loop started last; a weak handle, stale once the voice has ended.
    VoiceHandle loopVoice;
    bool Blocked = false;
    bool growing = false;
    bool shrinking = false;
    int ColumnNum = -1;
    int columnState = 0;
    Transform* transform = nullptr;
    PhysicsCmp* physics = nullptr;
    CollisionCmp* collision = nullptr;
    ParticleSystem* particleSystem = nullptr;
    RenderableColumn* renderable = nullptr;
    SpecialColumnBehavior* specialColumn = nullptr;
    PuzzleSpecialColumnBehavior* puzzleSpecialColumn = nullptr;
    MirrorTutorialBehavior* mirrorTutorial = nullptr;
    bool grownThisFrame = false;
    bool shrunkThisFrame = false;
    bool grownLastFrame = false;
    bool shrunkLastFrame = false;
    ParticleSystem* builtParticleSystem = nullptr;
    ParticleSysRenderable* builtParticleRenderable = nullptr;

private:
    void FindSiblings();
    void ResetMoveState();
    void StartInitialGlow();
    void BuildInitialParticles();
    /// The parent's position, which the column's own position is relative to.
    glm::vec3 ParentPosition() const;
    glm::vec3 WallPointFor(const glm::vec3& base) const;
    bool IsPuzzleColumn() const { return puzzleSpecialColumn != nullptr; }
    int PuzzleStep() const;
    void AddPuzzleStep(int delta);
    /// The move of the kind, shrunk to one step for a puzzle column; starts the loop sound.
    ColumnMove PrepareMove(bool grow);
    void StartMoveTweens(const ColumnMove& move, bool grow, float startDelay);
    void ToggleMoveTweens();
    bool HasAllMoveTweens() const { return positionTween && scaleTween && meshTween; }
    Tween* StartGlow(Tween*& slot, const char* name, float* layer, float target, int loopType, float duration,
                     void (*onComplete)(GameObject*));
    float* GlowLayer(int layer) const;
};
