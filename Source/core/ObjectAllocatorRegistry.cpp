#include "core/ObjectAllocatorRegistry.h"

ObjectAllocatorRegistry* gObjectAllocatorRegistry = nullptr;

ObjectAllocatorRegistry::ObjectAllocatorRegistry()
{
    gObjectAllocatorRegistry = this;
}

ObjectAllocatorRegistry::~ObjectAllocatorRegistry()
{
    if (gObjectAllocatorRegistry == this)
        gObjectAllocatorRegistry = nullptr;
}
