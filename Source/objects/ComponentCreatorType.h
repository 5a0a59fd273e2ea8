#pragma once

#include "objects/ComponentCreator.h"
#include "objects/ObjectAllocatorRegistry.h"

/// The creator of class T: the only code that makes a pooled T.
template <typename T>
class ComponentCreatorType : public ComponentCreator
{
public:
    Component* Create() override { return AllocateFromPool<T>(); }
};
