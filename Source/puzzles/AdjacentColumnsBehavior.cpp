/*
 * Makes a shot at one column of a square grid toggle the columns beside it. Init splits the
 * owner's children into free grid columns and blocked mirror columns, sorts both lists by the same
 * rule so that equal positions pair up, and numbers the grid cells. The SpecialColumnActivate
 * event later brings back family and ID, from which OnSpecialColumnActivate finds the cell.
 * Sorting must precede numbering, because an ID is FirstCellID plus the sorted position.
 */
#include "puzzles/AdjacentColumnsBehavior.h"

#include "core/Event.h"
#include "core/EventHandler.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Transform.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/SpecialColumnBehavior.h"

#include <algorithm>
#include <cmath>

namespace
{
// Process-wide on purpose: grids initialised one after the other, across levels, never share a family.
int gridFamilyCounter = 0;

// An entry without object or transform sorts as if it stood at the origin.
glm::vec3 PositionOf(const ColumnEntry& entry)
{
    const Transform* transform = entry.object ? entry.object->Get<Transform>() : nullptr;
    return transform ? transform->position : glm::vec3(0.0f);
}
}

void AdjacentColumnsBehavior::Init()
{
    Behavior::Init();
    family = gridFamilyCounter++;
    gridColumns.clear();
    mirrorColumns.clear();
    TakeChildren();
    // The side is rounded down: 9 columns give 3, and 10 also give 3, leaving one cell past the
    // square.
    gridSize = static_cast<int>(std::sqrt(static_cast<double>(gridColumns.size())));
    SortColumns(gridColumns);
    SortColumns(mirrorColumns);
    for (size_t cell = 0; cell < gridColumns.size(); ++cell)
        if (SpecialColumnBehavior* special = gridColumns[cell].special)
        {
            special->ID = FirstCellID + static_cast<int>(cell);
            special->Family = family;
        }
    // A second Init would otherwise leave the old handler registered beside the new one, and two
    // toggles per event cancel out.
    Unsubscribe();
    if (EventManager* events = EventManager::Get())
    {
        handler = new EventHandlerType<AdjacentColumnsBehavior>(this, &AdjacentColumnsBehavior::OnSpecialColumnActivate);
        events->Register("SpecialColumnActivate", handler);
    }
}

void AdjacentColumnsBehavior::TakeChildren()
{
    if (!owner)
        return;
    for (GameObject* child : owner->Children)
    {
        if (!child)
            continue;
        ColumnEntry entry;
        entry.object = child;
        entry.column = child->Get<ColumnBehavior>();
        entry.special = child->Get<SpecialColumnBehavior>();
        if (!entry.special)
            if (Factory* factory = Factory::Get())
                if (auto* made = dynamic_cast<SpecialColumnBehavior*>(factory->CreateComponent(SpecialColumnBehavior::TypeName)))
                {
                    // Initialised with the child, which comes after its parent.
                    made->owner = child;
                    if (child->AddComponent(SpecialColumnBehavior::TypeName, made))
                        entry.special = made;
                    else
                        made->Destroy();
                }
        if (entry.column && entry.column->Blocked)
            mirrorColumns.push_back(entry);
        else
            gridColumns.push_back(entry);
        if (!inEditor)
            child->Parent = nullptr;
    }
    // Cleared only after the loop, which walks this very list.
    if (!inEditor)
        owner->Children.clear();
}

void AdjacentColumnsBehavior::SortColumns(std::vector<ColumnEntry>& columns) const
{
    const bool byYZ = SortByYZ;
    std::sort(columns.begin(), columns.end(), [byYZ](const ColumnEntry& a, const ColumnEntry& b) {
        const glm::vec3 pa = PositionOf(a), pb = PositionOf(b);
        const float majorA = byYZ ? pa.z : pa.x, majorB = byYZ ? pb.z : pb.x;
        // Compared exactly, so columns of one line must share the same x or z to the last bit; a
        // tiny difference would break the line up and shift the cell numbers.
        if (majorA != majorB)
            return majorA < majorB;
        return pa.y < pb.y;
    });
}

void AdjacentColumnsBehavior::Unsubscribe()
{
    // The event deletes the handler it is given back; forget it so it is never handed back twice.
    if (handler)
        if (EventManager* events = EventManager::Get())
            events->GetEvent("SpecialColumnActivate").Unregister(handler);
    handler = nullptr;
}

void AdjacentColumnsBehavior::Terminate()
{
    Unsubscribe();
    Behavior::Terminate();
}

void AdjacentColumnsBehavior::Update(float)
{
    // Set again in each Update, so a reset elsewhere lasts no longer than until the next one.
    for (ColumnEntry& entry : gridColumns)
        if (entry.special)
            entry.special->reportEveryShot = true;
}

void AdjacentColumnsBehavior::OnSpecialColumnActivate(const std::string&, EventParams& params)
{
    if (params["Family"].intValue != family)
        return;
    // Family 0 is also every other special column's default: only IDs of this grid's cells count.
    const int cell = params["ID"].intValue - FirstCellID;
    if (cell < 0 || cell >= static_cast<int>(gridColumns.size()))
        return;
    const bool mirrors = MirrorsUsable();
    // The shot itself moves the column that was hit, so only its mirror is toggled here; the
    // neighbours need both.
    if (mirrors)
        ToggleColumn(mirrorColumns[cell].column);
    for (int neighbour : GetNeighbours(cell))
    {
        ToggleColumn(gridColumns[neighbour].column);
        if (mirrors)
            ToggleColumn(mirrorColumns[neighbour].column);
    }
}

// Gives the cells one step away along either axis, without wrapping round an edge. In a 3 by 3
// grid cell 4 gives 1, 3, 5, 7, while cell 2 gives 1 and 5, since (2 + 1) % 3 is 0 and 2 - 3 is
// negative.
std::vector<int> AdjacentColumnsBehavior::GetNeighbours(int cell) const
{
    std::vector<int> neighbours;
    const int n = gridSize;
    if (n <= 0)
        return neighbours;
    const int cells = n * n;
    if (cell - n >= 0)
        neighbours.push_back(cell - n);
    if (cell % n != 0 && cell - 1 >= 0)
        neighbours.push_back(cell - 1);
    if ((cell + 1) % n != 0 && cell + 1 < cells)
        neighbours.push_back(cell + 1);
    if (cell + n < cells)
        neighbours.push_back(cell + n);
    // A cell past the square (a grid that is not a full square) reaches only cells that exist.
    neighbours.erase(std::remove_if(neighbours.begin(), neighbours.end(),
                                    [this](int c) { return c >= static_cast<int>(gridColumns.size()); }),
                     neighbours.end());
    return neighbours;
}

// A moving column turns round, so the movement flags are asked before the resting state. A column
// at rest grows from state 0 and shrinks from state 1; in another state it is left alone.
void AdjacentColumnsBehavior::ToggleColumn(ColumnBehavior* column)
{
    if (!column)
        return;
    if (column->shrinking)
        column->Grow(0.0f);
    else if (column->growing)
        column->Shrink(0.0f);
    else if (column->columnState == 0)
        column->Grow(0.0f);
    else if (column->columnState == 1)
        column->Shrink(0.0f);
}
