#pragma once

#include "core/EventManager.h"
#include "objects/PooledBehavior.h"
#include "puzzles/ColumnEntry.h"

#include <string>
#include <vector>

class ColumnBehavior;
class EventHandler;

/// A lights-out wall: its non-Blocked children form a square grid, and a shot on one grid column flips its four
/// direct neighbours; the Blocked children mirror the grid cell by cell.
class AdjacentColumnsBehavior : public PooledBehavior<AdjacentColumnsBehavior>
{
public:
    static constexpr const char* TypeName = "AdjacentColumnsBehavior";
    static constexpr int FirstCellID = 5000;

    static void DeclareFields(FieldTable& fields)
    {
        fields.Bool("SortByYZ", &AdjacentColumnsBehavior::SortByYZ, true);
    }

    /// Takes the children as grid and mirror columns, sorts them and points their reports back here.
    void Init() override;
    void Terminate() override;
    /// Asks every grid column to report each shot, not only its first.
    void Update(float dt) override;

    void OnSpecialColumnActivate(const std::string& name, EventParams& params);
    /// The cells next to the cell: above, left, right, below (only those inside the grid).
    std::vector<int> GetNeighbours(int cell) const;
    /// Flips one column: reverses a running move, else raises a lowered column or lowers a raised one.
    static void ToggleColumn(ColumnBehavior* column);

    bool SortByYZ = true;
    std::vector<ColumnEntry> gridColumns;
    std::vector<ColumnEntry> mirrorColumns;
    int gridSize = 0;
    int family = 0;

private:
    void TakeChildren();
    void SortColumns(std::vector<ColumnEntry>& columns) const;
    bool MirrorsUsable() const { return !mirrorColumns.empty() && mirrorColumns.size() >= gridColumns.size(); }
    void Unsubscribe();

    EventHandler* handler = nullptr;
};
