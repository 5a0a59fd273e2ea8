#pragma once

#include "objects/PooledBehavior.h"

class ColumnBehavior;

/// Couples the column of the object's first child to the object's own column: the child is locked
/// (Blocked) and moves first whenever the owner column moves.
class MirrorTutorialBehavior : public PooledBehavior<MirrorTutorialBehavior>
{
public:
    static constexpr const char* TypeName = "MirrorTutorialBehavior";

    /// Finds both columns and locks the child's; outside editor mode the child stands on its own.
    void Init() override;

    ColumnBehavior* ownColumn = nullptr;
    ColumnBehavior* childColumn = nullptr;
};
