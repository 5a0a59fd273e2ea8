#include "puzzles/ColumnBehavior.h"

#include "objects/ObjectAllocatorRegistry.h"

void ColumnBehavior::Destroy()
{
    ReturnToPool(this);
}
