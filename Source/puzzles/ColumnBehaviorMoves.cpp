// Grow, Shrink and the three move tweens of a column, with their completion callbacks.
#include "puzzles/ColumnBehavior.h"

#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "puzzles/ColumnAxis.h"
#include "puzzles/MirrorTutorialBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "tweens/Tween.h"

namespace
{
ColumnBehavior* ColumnOf(GameObject* object)
{
    return object ? object->Get<ColumnBehavior>() : nullptr;
}

/// A completion clears its slot only when the slot still holds a tween that has ended, so the callback
/// of an older tween never forgets a newer one.
void ClearIfFinished(Tween*& slot)
{
    if (slot && slot->Finished)
        slot = nullptr;
}

void OnMoveScaleStart(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
        column->SetParticlesEmitting(true);
}

/// The automatic columns turn back when their scale tween ends: "ColumnAS" sinks, "ColumnAG" rises.
/// The return runs the position and mesh tweens back; the scale is brought back with them so that the
/// collision box does not drift from cycle to cycle.
void ReturnAutomaticColumn(ColumnBehavior& column, const std::string& kind)
{
    const float scaleChange = column.scaleTween ? column.scaleTween->Amounts["y"] : 0.0f;
    const bool wasReversed = column.positionTween && column.positionTween->Reversed;
    if (kind == "ColumnAS")
        column.Shrink(0.0f);
    else
        column.Grow(0.0f);
    Tween* position = column.positionTween;
    if (position && position->Reversed && !wasReversed && column.meshTween)
        column.ReturnScale(-scaleChange, position->Elapsed);
}

void OnMoveScaleComplete(GameObject* object)
{
    ColumnBehavior* column = ColumnOf(object);
    if (!column)
        return;
    const std::string& kind = object->Name;
    if (kind == "ColumnAS" || kind == "ColumnAG")
        ReturnAutomaticColumn(*column, kind);
    ClearIfFinished(column->scaleTween);
    column->EndMoveSounds();
}

void OnMovePositionComplete(GameObject* object)
{
    ColumnBehavior* column = ColumnOf(object);
    if (!column)
        return;
    ClearIfFinished(column->positionTween);
    column->growing = false;
    column->shrinking = false;
    column->SetParticlesEmitting(false);
    // Only a finished raise counts as a wardrobe activation, and the wardrobe column counts it once.
    if (column->columnState == 1)
        if (auto* wardrobe = object->Get<WardroveColumnBehavior>())
            wardrobe->OnRaiseCompleted();
}

void OnMoveMeshComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
        ClearIfFinished(column->meshTween);
}

void OnReturnScaleComplete(GameObject* object)
{
    if (ColumnBehavior* column = ColumnOf(object))
        ClearIfFinished(column->returnScaleTween);
}

Tween* StartMoveTween(GameObject* object, const char* name, int type, const char* channel, float amount,
                      float duration, float startDelay)
{
    Tween* tween = CreateTween(object);
    if (!tween)
        return nullptr;   // no tween engine: the column only changes state
    tween->Name = name;
    tween->TweenType = type;
    tween->Amounts[channel] = amount;
    tween->LoopType = LoopType::Once;
    tween->EaseType = EaseType::QuadInOut;
    tween->Duration = duration;
    tween->Delay = startDelay;
    tween->OnStartObject = tween->OnCompleteObject = tween->OnUpdateObject = object;
    return tween;
}
}

int ColumnBehavior::PuzzleStep() const { return puzzleSpecialColumn ? puzzleSpecialColumn->step : 0; }

void ColumnBehavior::AddPuzzleStep(int delta)
{
    if (puzzleSpecialColumn)
        puzzleSpecialColumn->step += delta;
}

void ColumnBehavior::Grow(float startDelay)
{
    if (mirrorTutorial && mirrorTutorial->childColumn)
        mirrorTutorial->childColumn->Grow(0.0f);
    if (puzzleSpecialColumn && !Blocked && !puzzleSpecialColumn->AskPuzzleGrow(this))
        return;
    if (shrinking)
    {
        if (owner && owner->Name == "ColumnAS")
            return;
        if (HasAllMoveTweens())
        {
            AddPuzzleStep(1);
            ToggleMoveTweens();
            Opacity2UpUp();
            Opacity3UpUp();
        }
        growing = true;
        shrinking = false;
    }
    else if (!growing && !(columnState != 0 && (!IsPuzzleColumn() || PuzzleStep() >= 5)))
    {
        if (!IsPuzzleColumn() || PuzzleStep() == 0)
        {
            Opacity2UpUp();
            Opacity3UpUp();
        }
        AddPuzzleStep(1);
        StartMoveTweens(PrepareMove(true), true, startDelay);
    }
    grownThisFrame = true;
    columnState = 1;
}

void ColumnBehavior::Shrink(float startDelay)
{
    if (mirrorTutorial && mirrorTutorial->childColumn)
        mirrorTutorial->childColumn->Shrink(0.0f);
    if (puzzleSpecialColumn && !Blocked)
        puzzleSpecialColumn->TellPuzzleShrink(this);
    if (growing)
    {
        if (owner && owner->Name == "ColumnAG")
            return;
        if (HasAllMoveTweens())
        {
            AddPuzzleStep(-1);
            ToggleMoveTweens();
            StopOpacityLoops();
            Opacity2DownUp();
            Opacity3DownUp();
        }
        growing = false;
        shrinking = true;
    }
    else if (!shrinking && !(columnState != 1 && (!IsPuzzleColumn() || PuzzleStep() == 0)))
    {
        if (!IsPuzzleColumn() || PuzzleStep() == 1)
        {
            StopOpacityLoops();
            Opacity2DownUp();
            Opacity3DownUp();
        }
        AddPuzzleStep(-1);
        StartMoveTweens(PrepareMove(false), false, startDelay);
    }
    shrunkThisFrame = true;
    columnState = 0;
}

ColumnMove ColumnBehavior::PrepareMove(bool grow)
{
    ColumnMove move;
    if (owner && transform)
        move = ColumnKind::Move(owner->Name, transform->scale.x, grow);
    StartMoveLoop();
    if (IsPuzzleColumn())
    {
        move.scale *= ColumnKind::PuzzleStep;
        move.position *= ColumnKind::PuzzleStep;
        move.mesh *= ColumnKind::PuzzleStep;
        move.duration *= ColumnKind::PuzzleStep;
    }
    return move;
}

void ColumnBehavior::StartMoveTweens(const ColumnMove& move, bool grow, float startDelay)
{
    // The move is under way from this request on: a second request in the same frame confirms or
    // reverses it instead of starting an overlapping set of tweens.
    growing = grow;
    shrinking = !grow;
    const float direction = grow ? 1.0f : -1.0f;
    scaleTween = StartMoveTween(owner, grow ? "GrowColumnScale" : "ShrinkColumnScale", TweenType::ScaleBy, "y",
                                direction * move.scale, move.duration, startDelay);
    if (!scaleTween)
        return;
    scaleTween->OnStart = &OnMoveScaleStart;
    scaleTween->OnComplete = &OnMoveScaleComplete;
    scaleTween->Start();
    const int axis = Orientation();
    if (axis == ColumnAxis::None)
        return;
    const float sign = direction * ColumnAxis::Sign(axis);
    positionTween = StartMoveTween(owner, "GrowColumnPosition", TweenType::MoveBy, ColumnAxis::Channel(axis),
                                   sign * move.position, move.duration, startDelay);
    // The scale tween was made, so the object has its tween component and these are made too.
    positionTween->OnComplete = &OnMovePositionComplete;
    positionTween->Start();
    meshTween = StartMoveTween(owner, "GrowColumnMeshPosition", TweenType::ColumnMeshBy, ColumnAxis::Channel(axis),
                               sign * move.mesh, move.duration, startDelay);
    meshTween->OnComplete = &OnMoveMeshComplete;
    meshTween->Start();
}

void ColumnBehavior::ToggleMoveTweens()
{
    for (Tween* tween : {scaleTween, positionTween, meshTween})
        tween->Reversed = !tween->Reversed;
}

void ColumnBehavior::ReturnScale(float amount, float duration)
{
    if (!owner)
        return;
    returnScaleTween = StartMoveTween(owner, "ReturnColumnScale", TweenType::ScaleBy, "y", amount, duration, 0.0f);
    if (!returnScaleTween)
        return;
    returnScaleTween->OnComplete = &OnReturnScaleComplete;
    returnScaleTween->Start();
}
