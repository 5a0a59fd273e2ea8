#include "physics/CollisionCmp.h"

#include "core/ObjectAllocatorRegistry.h"

void CollisionCmp::Destroy() { ReturnToPool(this); }
