#pragma once

#include "core/ObjectAllocatorRegistry.h"
#include "objects/ComponentCreator.h"
#include "objects/FieldTable.h"

#include <new>

/// The creator of class T: the only code that makes a pooled T.
template <class T>
class ComponentCreatorType : public ComponentCreator
{
public:
    Component* Create() override
    {
        ObjectAllocator* pool = PoolOf<T>();
        if (!pool)
            return nullptr;
        T* made = new (pool->Allocate()) T();
        if constexpr (DeclaresFields<T>)
            FieldsOf<T>().ApplyDefaults(*made);
        return made;
    }
};
