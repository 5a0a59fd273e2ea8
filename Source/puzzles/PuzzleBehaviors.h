#pragma once

class ColumnBehavior;
class Factory;
class GameObject;
struct ColumnPlacement;

/// Registers the creators of the puzzles folder's behaviours with the Factory.
void RegisterPuzzleBehaviors(Factory& factory);
/// Copies a column behaviour's placement (mesh position, tip point, scale, recognised orientations).
void FillColumnPlacement(const ColumnBehavior& column, ColumnPlacement& placement);
/// The engine's column query: the placement of the object's "ColumnBehavior"; false when it has none.
bool ColumnPlacementOf(const GameObject& object, ColumnPlacement& placement);
