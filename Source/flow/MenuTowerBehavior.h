#pragma once

#include "objects/PooledBehavior.h"

#include <vector>

class ColumnBehavior;
class GameObject;
class Tween;

/// A tower of the main-menu scene that floats slowly up and down, carrying the columns that stand on it: after
/// every step of its float the columns recompute their geometry, so their tips and particles follow it.
class MenuTowerBehavior : public PooledBehavior<MenuTowerBehavior>
{
public:
    static constexpr const char* TypeName = "MenuTowerBehavior";
    static constexpr float Rise = 10.0f;
    static constexpr float RiseSeconds = 8.0f;

    /// Joins the game logic, starts "TowerFloat" and collects the columns.
    void Init() override;
    /// Stops the float (the tower's tween calls back into this behaviour) and leaves the game logic.
    void Terminate() override;

    /// The column behaviours of the tower's children, in child order.
    void CollectColumns();
    /// After each update of "TowerFloat": every collected column recomputes its geometry.
    static void OnTowerFloatUpdate(GameObject* tower);

    std::vector<ColumnBehavior*> columns;
    Tween* towerFloat = nullptr;
};
