#pragma once

#include "objects/PooledBehavior.h"

class ColumnBehavior;
class PuzzleColumnsBehavior;

/// Marks a column of a ring puzzle and counts its raised steps (0 to 5, a fifth of a full move each),
/// which the column's Grow and Shrink change.
class PuzzleSpecialColumnBehavior : public PooledBehavior<PuzzleSpecialColumnBehavior>
{
public:
    static constexpr const char* TypeName = "PuzzleSpecialColumnBehavior";

    /// Finds the column (initialised before, so its "columnState" is read) and starts at step 5 when it is up.
    void Init() override;
    /// "ID" in the level file (kept, never used).
    static void DeclareFields(FieldTable& fields) { fields.Int("ID", &PuzzleSpecialColumnBehavior::ID, 0); }

    /// Whether the puzzle lets the column rise one step; a column outside a puzzle always may.
    bool AskPuzzleGrow(ColumnBehavior* asking);
    /// Tells the puzzle that the column sinks one step (it cannot refuse).
    void TellPuzzleShrink(ColumnBehavior* asking);

    ColumnBehavior* column = nullptr;
    PuzzleColumnsBehavior* puzzle = nullptr;
    int step = 0;
    int ID = 0;
};
