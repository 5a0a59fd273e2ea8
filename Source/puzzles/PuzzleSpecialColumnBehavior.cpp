#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"

void PuzzleSpecialColumnBehavior::Init()
{
    Behavior::Init();
    column = owner ? owner->Get<ColumnBehavior>() : nullptr;
    step = column && column->columnState != 0 ? 5 : 0;
}

bool PuzzleSpecialColumnBehavior::AskPuzzleGrow(ColumnBehavior*)
{
    // The ring puzzle answers through here once it keeps its pattern; without one the column may rise.
    return true;
}

void PuzzleSpecialColumnBehavior::TellPuzzleShrink(ColumnBehavior*)
{
}
