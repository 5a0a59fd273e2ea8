#pragma once

#include "objects/PooledBehavior.h"
#include "puzzles/ColumnEntry.h"

#include <array>
#include <vector>

class ColumnBehavior;

/// One ring puzzle: twenty columns around a 5 by 5 field push bars into it, one cell per raised step. A cell
/// is closed when none of the four lines through it can still reach it; when the closed cells match the
/// puzzle's pattern, the laser door trigger 100 + PuzzleID is switched on (and off again when unsolved).
class PuzzleColumnsBehavior : public PooledBehavior<PuzzleColumnsBehavior>
{
public:
    static constexpr const char* TypeName = "PuzzleColumnsBehavior";
    static constexpr int RingSize = 20;
    static constexpr int CellCount = 25;
    static constexpr int FirstDoorTrigger = 100;
    using Cells = std::array<bool, CellCount>;

    static void DeclareFields(FieldTable& fields) { fields.Int("PuzzleID", &PuzzleColumnsBehavior::PuzzleID, 0); }

    void Init() override;
    void Terminate() override;
    void Update(float dt) override;

    /// Whether the ring column may rise one step; passes the request on to its mirror first.
    bool OnColumnGrow(ColumnBehavior* column);
    /// A ring column sinks one step: its mirror follows.
    void OnColumnShrink(ColumnBehavior* column);
    /// Whether ring column i could still reach the cell at that depth of its line.
    bool CanExtend(int ringIndex, int depth) const;
    void UpdateCells();
    bool IsSolved() const;
    void UpdateDoor();

    /// The stored pattern of a puzzle number (all open for a number without one).
    static Cells Pattern(int puzzleID);
    /// The cell at the depth of ring column i's line.
    static int CellAt(int ringIndex, int depth);
    /// The puzzles initialised and not yet ended, in the order of their Init.
    static const std::vector<PuzzleColumnsBehavior*>& Registry();

    int PuzzleID = 0;
    std::vector<ColumnEntry> ringColumns;
    std::vector<ColumnEntry> mirrorColumns;
    Cells ownCells{};
    Cells comparedCells{};
    bool solvedLastFrame = false;
    bool solvedThisFrame = false;

private:
    int RingIndexOf(const ColumnBehavior* column) const;
    int StepOf(int ringIndex) const;
    const PuzzleColumnsBehavior* FindPartner() const;
    bool RingComplete() const { return ringColumns.size() == RingSize; }
};
