#include "objects/Transform.h"

#include "objects/ObjectAllocatorRegistry.h"

void Transform::Destroy()
{
    ReturnToPool(this);
}
