#pragma once

/// The registry of per-class object pools. Stand-in until its owner's version lands: it holds no pools.
class ObjectAllocatorRegistry
{
public:
    ObjectAllocatorRegistry();
    ObjectAllocatorRegistry(const ObjectAllocatorRegistry&) = delete;
    ObjectAllocatorRegistry& operator=(const ObjectAllocatorRegistry&) = delete;
    ~ObjectAllocatorRegistry();
};

/// The process-wide registry, null outside the Engine's lifetime.
extern ObjectAllocatorRegistry* gObjectAllocatorRegistry;
