#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "objects/Behavior.h"

/// The shared base of the game behaviours: pool return, heap copy and type name of class T,
/// whose static TypeName is its registered name.
template <class T>
class PooledBehavior : public Behavior
{
public:
    void Destroy() override { ReturnToPool(static_cast<T*>(this)); }
    Component* NewInstance() override { return new T(); }
    const char* GetTypeName() const override { return T::TypeName; }
};
