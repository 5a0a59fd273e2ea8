#include "puzzles/PuzzleSpecialColumnBehavior.h"

#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"

void PuzzleSpecialColumnBehavior::Init()
{
    Behavior::Init();
    column = owner ? static_cast<ColumnBehavior*>(owner->has(ColumnBehavior::TypeName)) : nullptr;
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

void PuzzleSpecialColumnBehavior::Serialize(Deserializer& writer)
{
    writer.BeginElement(TypeName);
    writer.BeginElement("ID");
    writer.WriteInt(ID);
    writer.EndElement();
    writer.EndElement();
}
