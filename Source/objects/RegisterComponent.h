#pragma once

#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"

/// Registers the creator of component class T with the Factory under T::TypeName; a name that already
/// has a creator keeps it.
template <class T>
void RegisterComponent(Factory& factory)
{
    auto* creator = new ComponentCreatorType<T>();
    if (!factory.AddComponentCreator(T::TypeName, creator))
        delete creator;
}
