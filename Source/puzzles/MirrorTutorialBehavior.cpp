/*
 * Finds the owner's column and its first child's column, blocks the child's and, outside the
 * editor, unlinks that child. Without a child column it logs the lack and leaves the hierarchy as
 * it was.
 */
#include "puzzles/MirrorTutorialBehavior.h"

#include "objects/GameObject.h"
#include "puzzles/ColumnBehavior.h"
#include "puzzles/ColumnLog.h"

void MirrorTutorialBehavior::Init()
{
    Behavior::Init();
    if (!owner)
        return;
    ownColumn = owner->Get<ColumnBehavior>();
    GameObject* child = owner->Children.empty() ? nullptr : owner->Children.front();
    childColumn = child ? child->Get<ColumnBehavior>() : nullptr;
    if (!childColumn)
    {
        ColumnLog::Once("a tutorial column needs a first child with a ColumnBehavior");
        return;
    }
    childColumn->Blocked = true;
    if (inEditor)
        return;
    // The child keeps its Transform values, which from now on are world values.
    owner->Children.clear();
    child->Parent = nullptr;
}
