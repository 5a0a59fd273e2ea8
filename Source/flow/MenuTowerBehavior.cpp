#include "flow/MenuTowerBehavior.h"

#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"
#include "tweens/Tween.h"
#include "tweens/TweenCmp.h"

void MenuTowerBehavior::Init()
{
    Behavior::Init();
    // A tower saved with its float running (from the editor) brings that tween back from the file: it floats once.
    if (auto* tweens = owner->Get<TweenCmp>())
        if (Tween* saved = tweens->FindTween("TowerFloat"))
            saved->Remove();
    Tween* tween = CreateTween(owner);
    tween->Name = "TowerFloat";
    tween->TweenType = TweenType::MoveBy;
    tween->Amounts["y"] = Rise;
    tween->Duration = RiseSeconds;
    tween->LoopType = LoopType::PingPong;
    tween->EaseType = EaseType::QuadInOut;
    tween->OnUpdate = OnTowerFloatUpdate;
    tween->OnUpdateObject = owner;
    tween->Start();
    towerFloat = tween;
    CollectColumns();
}

void MenuTowerBehavior::Terminate()
{
    // The tween lives with the tower's object; one going on without the tower would call back into a freed list.
    if (towerFloat && owner && !owner->MarkedForDestruction)
        towerFloat->Remove();
    towerFloat = nullptr;
    columns.clear();
    Behavior::Terminate();
}

void MenuTowerBehavior::CollectColumns()
{
    columns.clear();
    for (GameObject* child : owner->Children)
        if (auto* column = child->Get<ColumnBehavior>())
            columns.push_back(column);
}

void MenuTowerBehavior::OnTowerFloatUpdate(GameObject* tower)
{
    auto* self = tower ? tower->Get<MenuTowerBehavior>() : nullptr;
    if (!self)
        return;
    for (ColumnBehavior* column : self->columns)
        column->UpdateGeometry();
}
