/*
 * Sets a column up, settles its move flags once a frame, answers whether it is raised and how it
 * is turned, and writes it to the level file. Init looks up the sibling components first;
 * geometry, glow and particles then work from those pointers and skip their part when the one they
 * need is null. Requests to grow or shrink leave marks in the frame flags, which Update turns into
 * growing and shrinking and then clears. columnState decides where the mesh and the wall point lie
 * and whether the glow starts lit.
 */
#include "puzzles/ColumnBehavior.h"

#include "audio/AudioCmp.h"
#include "core/InputManager.h"
#include "core/KeyCodes.h"
#include "objects/ComponentWriter.h"
#include "graphics/RenderableColumn.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "particles/ParticleSysRenderable.h"
#include "particles/ParticleSystem.h"
#include "physics/CollisionCmp.h"
#include "physics/PhysicsCmp.h"
#include "puzzles/ColumnAxis.h"
#include "puzzles/ColumnLog.h"
#include "puzzles/MirrorTutorialBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"
#include "tweens/Tween.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cctype>
#include <iostream>
#include <string>

void ColumnBehavior::Init()
{
    Behavior::Init();
    // Has to precede the steps below, which read transform and renderable.
    FindSiblings();
    positionTween = nullptr;
    scaleTween = nullptr;
    returnScaleTween = nullptr;
    // Must run before StartInitialGlow: it nulls the loop slots that a raised column fills there,
    // and in the other order StopOpacityLoops could no longer reach those loops.
    ResetMoveState();
    UpdateGeometry();
    StartInitialGlow();
    // Only x and z come from the Transform; y is the height of the kind, which KindHeight looks up
    // by the x scale.
    drawScale = transform ? glm::vec3(transform->scale.x, KindHeight(), transform->scale.z) : glm::vec3(0.0f);
    BuildInitialParticles();
}

void ColumnBehavior::FindSiblings()
{
    if (!owner)
        return;
    transform = owner->Get<Transform>();
    physics = static_cast<PhysicsCmp*>(owner->has("PhysicsCmp"));
    collision = static_cast<CollisionCmp*>(owner->has("CollisionCmp"));
    audio = owner->Get<AudioCmp>();
    renderable = static_cast<RenderableColumn*>(owner->has("RenderableColumn"));
    particleSystem = static_cast<ParticleSystem*>(owner->has("ParticleSystem"));
    mirrorTutorial = owner->Get<MirrorTutorialBehavior>();
    specialColumn = owner->Get<SpecialColumnBehavior>();
    puzzleSpecialColumn = owner->Get<PuzzleSpecialColumnBehavior>();
    if (!transform)
        ColumnLog::Once("a column without a Transform stays where it is");
    if (!renderable)
        ColumnLog::Once("a column without a RenderableColumn does not glow");
}

void ColumnBehavior::ResetMoveState()
{
    growing = shrinking = false;
    grownThisFrame = shrunkThisFrame = grownLastFrame = shrunkLastFrame = false;
    for (Tween** slot : {&opacityLoop2Tween, &opacityLoop3Tween, &opacity2UpUpTween, &opacity3UpUpTween,
                         &opacity2UpSettleTween, &opacity3UpSettleTween, &opacity2DownUpTween, &opacity3DownUpTween,
                         &opacity2DownDownTween, &opacity3DownDownTween})
        *slot = nullptr;
}

void ColumnBehavior::StartInitialGlow()
{
    if (!renderable)
        return;
    if (columnState != 0)
    {
        // The same levels on which the settles after a raise end, so a column loaded raised glows
        // like one that has grown.
        renderable->alphaText2 = 0.6f;
        renderable->alphaText3 = 0.0f;
        OpacityLoop2();
        OpacityLoop3();
        return;
    }
    renderable->alphaText2 = 0.0f;
    renderable->alphaText3 = 0.0f;
}

void ColumnBehavior::BuildInitialParticles()
{
    const int orientation = Orientation();
    if (orientation == ColumnAxis::None || !owner)
        return;
    // A particle system the level file gave the column is its own; building another would orphan it.
    if (owner->has("ParticleSystem"))
        return;
    if (ColumnKind::IsCrystal(owner->Name))
    {
        CreateParticles(orientation, 10, true);
        return;
    }
    // Size 5 needs both code 0 and a z scale of exactly 5; a sideways column with z scale 5 still
    // gets 10.
    const bool small = orientation == 0 && transform && transform->scale.z == 5.0f;
    CreateParticles(orientation, small ? 5 : 10, false);
}

void ColumnBehavior::Terminate()
{
    // Comes before ResetMoveState, which only nulls the slots; the loops must be removed while
    // their pointers are still known.
    StopOpacityLoops();
    positionTween = scaleTween = meshTween = returnScaleTween = nullptr;
    ResetMoveState();
    Behavior::Terminate();
}

bool ColumnBehavior::HasOrientation(int code) const
{
    return transform && ColumnAxis::Matches(transform->rotation, code);
}

int ColumnBehavior::Orientation() const
{
    return transform ? ColumnAxis::Of(transform->rotation) : ColumnAxis::None;
}

float ColumnBehavior::KindHeight() const
{
    if (!owner || !transform)
        return 0.0f;
    return ColumnKind::Height(owner->Name, transform->scale.x);
}

glm::vec3 ColumnBehavior::ParentPosition() const
{
    if (!owner || !owner->Parent)
        return glm::vec3(0.0f);
    // Only the position of the direct parent counts: its rotation, its scale and its own parent do
    // not enter the sum.
    auto* parent = owner->Parent->Get<Transform>();
    return parent ? parent->position : glm::vec3(0.0f);
}

glm::vec3 ColumnBehavior::WallPointFor(const glm::vec3& base) const
{
    // The foot of a raised column lies a height and a lip below its centre; a lowered one shows only its top.
    const int axis = Orientation();
    // With a height of 40, a +y column centred at y = 100 gets its wall point at 100 - 47.5 = 52.5
    // when raised and at 102.5 when lowered. Without a matching axis the base itself is returned.
    if (columnState != 0)
        return ColumnAxis::Along(base, axis, -(KindHeight() + 7.5f));
    return ColumnAxis::Along(base, axis, 2.5f);
}

void ColumnBehavior::UpdateGeometry()
{
    if (!transform)
        return;
    const glm::vec3 base = transform->position + ParentPosition();
    meshPosition = base;
    // A lowered column is drawn back along its growth axis by the offset of its kind, while the
    // Transform keeps its place. A raised one is drawn at the base.
    if (columnState == 0 && owner)
        meshPosition = ColumnAxis::Along(base, Orientation(), -ColumnKind::DownOffset(owner->Name, transform->scale.x));
    meshTween = nullptr;
    wallPoint = WallPointFor(base);
    if (auto* particles = owner ? static_cast<ParticleSysRenderable*>(owner->has("ParticleSysRenderable")) : nullptr)
        particles->modelMatrix = glm::translate(glm::mat4(1.0f), wallPoint);
}

void ColumnBehavior::Update(float)
{
    // laserHit is cleared at the end of each Update, so the latch holds only while something sets
    // the hit again before the next one.
    if (!laserHit && laserLatch)
        laserLatch = false;
    // Handled before the flags below, so a key press is settled in the same frame. N wins when
    // both keys are triggered.
    if (InputManager* input = InputManager::Get(); input && input->InputEnabled())
    {
        if (input->KeyIsTriggered(DIK_N))
            Grow(0.0f);
        else if (input->KeyIsTriggered(DIK_M))
            Shrink(0.0f);
    }
    // A request that another one reversed in the same frame does not set its flag again.
    if (grownThisFrame && !grownLastFrame && !shrinking)
        growing = true;
    if (shrunkThisFrame && !shrunkLastFrame && !growing)
        shrinking = true;
    // Without a scale or position tween nothing moves. Grow on a column already up only sets
    // grownThisFrame; growing then becomes true above and is dropped again here.
    if (!scaleTween && !positionTween)
        growing = shrinking = false;
    // Remembering the last frame makes the tests above react to the first frame of a request only:
    // one repeated every frame does not set growing or shrinking again.
    grownLastFrame = grownThisFrame;
    shrunkLastFrame = shrunkThisFrame;
    grownThisFrame = shrunkThisFrame = laserHit = false;
}

bool ColumnBehavior::IsRaised() const
{
    // A rise counts only while its scale, position and mesh tweens are all held.
    if (growing && HasAllMoveTweens())
        return true;
    if (!growing && !shrinking && columnState == 1)
        return true;
    // A puzzle column moves in steps, and one step down already sets columnState to 0. Lowered
    // from step 3 to 2 and at rest, it still counts as raised here.
    return !shrinking && IsPuzzleColumn() && PuzzleStep() > 0;
}

namespace
{
/// "ColumnS12" becomes "ColumnS" with number 12; what follows the kind is printed either way.
void SplitColumnNumber(GameObject& object, const std::string& kind, int& number)
{
    // The caller has checked that the name starts with kind. The rest is copied out before the
    // name is cut below.
    const std::string rest = object.Name.substr(kind.size());
    std::cout << kind << std::endl;
    object.Name = kind;
    if (rest.empty())
        return;
    // std::stoi throws on text without a leading number, so only a digit, or a sign followed by a
    // digit, gets through. "12b" gives 12; "B7" leaves number as it was.
    if (std::isdigit(static_cast<unsigned char>(rest[0])) || ((rest[0] == '-' || rest[0] == '+') && rest.size() > 1 &&
                                                               std::isdigit(static_cast<unsigned char>(rest[1]))))
        number = std::stoi(rest);
    std::cout << "number " << rest << std::endl;
}
}

void ColumnBehavior::Serialize(Deserializer& writer)
{
    if (owner && ColumnNum == -1)
    {
        // The longer prefix is tested first: "ColumnSB7" also starts with "ColumnS" and would
        // otherwise lose its B and its number.
        if (owner->Name.rfind("ColumnSB", 0) == 0)
            SplitColumnNumber(*owner, "ColumnSB", ColumnNum);
        else if (owner->Name.rfind("ColumnS", 0) == 0)
            SplitColumnNumber(*owner, "ColumnS", ColumnNum);
    }
    ComponentWriter element(writer, TypeName);
    element.Int("columnState", columnState);
    element.Bool("Blocked", Blocked);
    // -1 is the default in DeclareFields, so leaving it out reads back the same.
    if (ColumnNum != -1)
        element.Int("ColumnNum", ColumnNum);
}
