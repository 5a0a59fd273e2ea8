/*
 * Connects the puzzle behaviours to the rest of the engine. One function registers the behaviour
 * types with the factory; the other two copy a column's placement into a plain struct, so that
 * callers can query a column without knowing its class.
 */
#include "puzzles/PuzzleBehaviors.h"

#include "puzzles/AdjacentColumnsBehavior.h"
#include "puzzles/AutomaticColumnBehavior.h"
#include "puzzles/AxeColumnRoomBehavior.h"
#include "puzzles/CircularDoorBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/CrystalBehavior.h"
#include "puzzles/MirrorTutorialBehavior.h"
#include "puzzles/PuzzleColumnsBehavior.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"
#include "puzzles/SlidingColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"
#include "puzzles/StatueBehavior.h"
#include "puzzles/WardroveBehavior.h"
#include "puzzles/WardroveColumnBehavior.h"
#include "puzzles/WardroveDoorBehavior.h"
#include "puzzles/WardroveLaserBehavior.h"
#include "core/GameHooks.h"
#include "objects/GameObject.h"
#include "objects/RegisterComponent.h"

// Each behaviour type needs its own line here for its creator to reach the factory; a new one also
// needs its header included above.
void RegisterPuzzleBehaviors(Factory& factory)
{
    RegisterComponent<ColumnBehavior>(factory);
    RegisterComponent<WardroveColumnBehavior>(factory);
    RegisterComponent<WardroveBehavior>(factory);
    RegisterComponent<WardroveDoorBehavior>(factory);
    RegisterComponent<AutomaticColumnBehavior>(factory);
    RegisterComponent<StatueBehavior>(factory);
    RegisterComponent<SlidingColumnBehavior>(factory);
    RegisterComponent<CircularDoorBehavior>(factory);
    RegisterComponent<AxeColumnRoomBehavior>(factory);
    RegisterComponent<SpecialColumnBehavior>(factory);
    RegisterComponent<AdjacentColumnsBehavior>(factory);
    RegisterComponent<PuzzleSpecialColumnBehavior>(factory);
    RegisterComponent<PuzzleColumnsBehavior>(factory);
    RegisterComponent<CrystalBehavior>(factory);
    RegisterComponent<MirrorTutorialBehavior>(factory);
    RegisterComponent<WardroveLaserBehavior>(factory);
}

// Overwrites the mesh position, wall point, draw scale and six orientation flags. The flag at
// index n answers HasOrientation(n), with n from 0 to 5.
void FillColumnPlacement(const ColumnBehavior& column, ColumnPlacement& placement)
{
    placement.meshPosition = column.meshPosition;
    placement.wallPoint = column.wallPoint;
    placement.drawScale = column.drawScale;
    for (int code = 0; code < 6; ++code)
        placement.orientation[code] = column.HasOrientation(code);
}

// When the object has no column the placement is left untouched, so callers must check the result
// before reading it.
bool ColumnPlacementOf(const GameObject& object, ColumnPlacement& placement)
{
    const auto* column = object.Get<ColumnBehavior>();
    if (!column)
        return false;
    FillColumnPlacement(*column, placement);
    return true;
}
