#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/PuzzleColumnsBehavior.h"

void PuzzleSpecialColumnBehavior::Init()
{
    Behavior::Init();
    column = owner ? owner->Get<ColumnBehavior>() : nullptr;
    step = column && column->columnState != 0 ? 5 : 0;
}

bool PuzzleSpecialColumnBehavior::AskPuzzleGrow(ColumnBehavior* asking)
{
    // Without a puzzle (one that ended, or none) the column may rise.
    return !puzzle || puzzle->OnColumnGrow(asking);
}

void PuzzleSpecialColumnBehavior::TellPuzzleShrink(ColumnBehavior* asking)
{
    if (puzzle)
        puzzle->OnColumnShrink(asking);
}
