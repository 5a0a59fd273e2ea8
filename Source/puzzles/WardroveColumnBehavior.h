#pragma once

#include "objects/PooledBehavior.h"

/// A column of the final room: the first time it rises (the player's rising shot, or a raise from elsewhere
/// that completes) it sends "WardroveActivate" with its ID, once.
class WardroveColumnBehavior : public PooledBehavior<WardroveColumnBehavior>
{
public:
    static constexpr const char* TypeName = "WardroveColumnBehavior";
    static constexpr const char* EventName = "WardroveActivate";

    /// "ID" in the level file.
    static void DeclareFields(FieldTable& fields) { fields.Int("ID", &WardroveColumnBehavior::ID, 0); }

    /// Joins the game logic, takes the name the shot looks for ("ColumnW") outside the editor, not activated.
    void Init() override;
    void Update(float) override {}

    /// The player's rising shot: raises the column and sends the event, the first time only.
    void Activate();
    /// The column's position tween finished a raise: sends the event unless the column was activated already.
    void OnRaiseCompleted();

    /// Sends "WardroveActivate" with the ID.
    static void Send(int id);

    int ID = 0;
    bool activated = false;
};
