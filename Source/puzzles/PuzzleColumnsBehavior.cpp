/*
 * Runs a ring puzzle on a 5 by 5 field. Init sorts the children into ring columns and mirrors, and
 * columns then ask OnColumnGrow for leave to rise. Each Update works out the closed cells from the
 * columns' steps, compares them with the stored pattern and switches the door when the result
 * changes. The puzzles share a registry, through which most of them add a partner's cells to their
 * own.
 */
#include "puzzles/PuzzleColumnsBehavior.h"

#include "objects/GameObject.h"
#include "player/LaserDoorBehavior.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/ColumnLog.h"
#include "puzzles/PuzzleSpecialColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"

#include <algorithm>
#include <cstdio>

namespace
{
std::vector<PuzzleColumnsBehavior*> puzzleRegistry;

// The second addition handles negative indices, for which % gives a negative remainder: -1 becomes
// 19, and 23 becomes 3.
int Wrap(int ringIndex) { return ((ringIndex % PuzzleColumnsBehavior::RingSize) + PuzzleColumnsBehavior::RingSize) % PuzzleColumnsBehavior::RingSize; }

// The text must hold at least 25 characters, row after row, where '1' marks a closed cell.
PuzzleColumnsBehavior::Cells FromRows(const char* rows)
{
    PuzzleColumnsBehavior::Cells cells{};
    for (int c = 0; c < PuzzleColumnsBehavior::CellCount; ++c)
        cells[c] = rows[c] == '1';
    return cells;
}
}

const std::vector<PuzzleColumnsBehavior*>& PuzzleColumnsBehavior::Registry() { return puzzleRegistry; }

PuzzleColumnsBehavior::Cells PuzzleColumnsBehavior::Pattern(int puzzleID)
{
    switch (puzzleID)
    {
    case 0: return FromRows("1111110001100011000110001");
    case 1: return FromRows("1111110000100001010011111");
    case 2: return FromRows("0000100001000010010111111");
    case 3: return FromRows("0010110100000011010000101");
    default: return Cells{};
    }
}

// Sides are five columns each, and depth counts from the column into the field. Ring index 7 at
// depth 1 is side 1 with p = 2, so the cell is 5 * 2 + 4 - 1 = 13: row 2, column 3.
int PuzzleColumnsBehavior::CellAt(int ringIndex, int depth)
{
    const int side = Wrap(ringIndex) / 5, p = Wrap(ringIndex) % 5;
    switch (side)
    {
    case 0: return 5 * (4 - depth) + p;
    case 1: return 5 * (4 - p) + 4 - depth;
    case 2: return 5 * depth + 4 - p;
    default: return 5 * p + depth;
    }
}

void PuzzleColumnsBehavior::Init()
{
    Behavior::Init();
    puzzleRegistry.push_back(this);
    solvedLastFrame = solvedThisFrame = false;
    ringColumns.clear();
    mirrorColumns.clear();
    if (owner)
    {
        for (GameObject* child : owner->Children)
        {
            if (!child)
                continue;
            ColumnEntry entry{child, child->Get<ColumnBehavior>(), child->Get<SpecialColumnBehavior>(),
                              child->Get<PuzzleSpecialColumnBehavior>()};
            if (entry.puzzleSpecial)
                entry.puzzleSpecial->puzzle = this;
            // Blocked is read only here, so a mirror must be locked before this Init runs. The
            // child order matters too: ring column i is paired with mirror i.
            if (entry.column && entry.column->Blocked)
                mirrorColumns.push_back(entry);
            else
                ringColumns.push_back(entry);
            if (!inEditor)
                child->Parent = nullptr;
        }
        if (!inEditor)
            owner->Children.clear();
    }
    if (!RingComplete())
        ColumnLog::Once("a ring puzzle needs exactly 20 ring columns; it judges nothing without them");
    ownCells.fill(false);
    comparedCells.fill(false);
}

// Clears only the back links that still point here, so a column since claimed by another puzzle
// keeps its link.
void PuzzleColumnsBehavior::Terminate()
{
    // Only this puzzle leaves: the others stay paired while scenes stream.
    puzzleRegistry.erase(std::remove(puzzleRegistry.begin(), puzzleRegistry.end(), this), puzzleRegistry.end());
    for (ColumnEntry& entry : ringColumns)
        if (entry.puzzleSpecial && entry.puzzleSpecial->puzzle == this)
            entry.puzzleSpecial->puzzle = nullptr;
    for (ColumnEntry& entry : mirrorColumns)
        if (entry.puzzleSpecial && entry.puzzleSpecial->puzzle == this)
            entry.puzzleSpecial->puzzle = nullptr;
    Behavior::Terminate();
}

int PuzzleColumnsBehavior::RingIndexOf(const ColumnBehavior* column) const
{
    for (size_t i = 0; i < ringColumns.size(); ++i)
        if (ringColumns[i].column == column)
            return static_cast<int>(i);
    return -1;
}

int PuzzleColumnsBehavior::StepOf(int ringIndex) const
{
    const ColumnEntry& entry = ringColumns[Wrap(ringIndex)];
    return entry.puzzleSpecial ? entry.puzzleSpecial->step : 0;
}

// Tests the line from the column up to depth a against the side after it, the column opposite and
// the side before it. For ring index 2 those are columns 5 to 9, 12 and 15 to 19.
bool PuzzleColumnsBehavior::CanExtend(int i, int a) const
{
    if (!RingComplete())
        return false;
    const int p = Wrap(i) % 5;
    for (int m = 0; m <= std::min(a, 4); ++m)
        if (StepOf(i - p + 5 + m) > 4 - p)
            return false;   // a column of the next side crosses this line at depth m
    // With the opposite column at step 2, depths 3 and 4 are taken: 2 + 3 >= 5 refuses, while
    // depth 2 is still free.
    if (StepOf(i + 14 - 2 * p) + a >= 5)
        return false;       // the bars would meet
    for (int q = std::max(4 - a, 0); q <= 4; ++q)
        if (StepOf(i - p + 15 + q) > p)
            return false;   // a column of the previous side crosses this line at depth 4 - q
    // Depths below the column's own step are already filled by its bar.
    return a >= StepOf(i);
}

// The next cell lies at a depth equal to the current step. At step 5 the opposite-column test
// always refuses, which caps the bar at five cells.
bool PuzzleColumnsBehavior::OnColumnGrow(ColumnBehavior* column)
{
    const int i = RingIndexOf(column);
    if (i < 0 || !CanExtend(i, StepOf(i)))
        return false;
    // A line for scripted play-throughs to wait on: the puzzle, the ring index, the cells it reached before.
    std::printf("PUZZLE_COLUMN_GROW %d %d %d\n", PuzzleID, i, StepOf(i));
    if (i < static_cast<int>(mirrorColumns.size()) && mirrorColumns[i].column)
        mirrorColumns[i].column->Grow(0.0f);
    return true;
}

void PuzzleColumnsBehavior::OnColumnShrink(ColumnBehavior* column)
{
    const int i = RingIndexOf(column);
    if (i >= 0 && i < static_cast<int>(mirrorColumns.size()) && mirrorColumns[i].column)
        mirrorColumns[i].column->Shrink(0.0f);
}

void PuzzleColumnsBehavior::Update(float)
{
    UpdateCells();
    solvedThisFrame = IsSolved();
    UpdateDoor();
}

const PuzzleColumnsBehavior* PuzzleColumnsBehavior::FindPartner() const
{
    if (PuzzleID == 3)
        return nullptr;
    // The partners form a cycle: 0 uses 2, 1 uses 0 and 2 uses 1. Puzzle 3 stands alone.
    const int partnerID = PuzzleID == 0 ? 2 : PuzzleID - 1;
    for (const PuzzleColumnsBehavior* other : puzzleRegistry)
        if (other != this && other->PuzzleID == partnerID)
            return other;
    return nullptr;
}

void PuzzleColumnsBehavior::UpdateCells()
{
    // Returning here keeps the cells from the last evaluation. Puzzles other than 3 wait until at
    // least three are registered.
    if (!RingComplete() || (puzzleRegistry.size() < 3 && PuzzleID != 3))
        return;
    const PuzzleColumnsBehavior* partner = FindPartner();
    ownCells.fill(false);
    comparedCells.fill(false);
    for (int c = 0; c < CellCount; ++c)
    {
        const int x = c % 5, y = c / 5;
        // The four calls reach the same cell from each side, the inverse of CellAt. Cell 13 is x =
        // 3, y = 2, and its second call is CanExtend(7, 1). A cell under a bar is closed, and so
        // is an empty one that no column can reach.
        ownCells[c] = !CanExtend(x, 4 - y) && !CanExtend(5 + 4 - y, 4 - x) && !CanExtend(10 + 4 - x, y) &&
                      !CanExtend(15 + y, x);
    }
    if (PuzzleID == 3)
        comparedCells = ownCells;
    else if (partner)
        for (int c = 0; c < CellCount; ++c)
            comparedCells[c] = ownCells[c] || partner->ownCells[c];
}

bool PuzzleColumnsBehavior::IsSolved() const
{
    // Pattern gives all-open cells for other numbers, which would equal comparedCells while
    // nothing is closed and count as solved.
    if (PuzzleID < 0 || PuzzleID > 3)
        return false;   // no pattern to match
    return comparedCells == Pattern(PuzzleID);
}

void PuzzleColumnsBehavior::UpdateDoor()
{
    const int trigger = PuzzleID + FirstDoorTrigger;
    if (solvedThisFrame && !solvedLastFrame)
        std::printf("PUZZLE_SOLVED %d\n", PuzzleID);
    // The door is touched only in a frame where the result changes; puzzle 2 switches trigger 102.
    if (solvedThisFrame != solvedLastFrame)
        if (LaserDoorBehavior* door = LaserDoorBehavior::FindByTriggerID(trigger))
            LaserDoorBehavior::SetTriggerState(door, trigger, solvedThisFrame);
    solvedLastFrame = solvedThisFrame;
}
