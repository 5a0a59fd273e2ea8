#pragma once

#include "objects/Component.h"

/// Makes components of one class for the Factory.
class ComponentCreator
{
public:
    virtual ~ComponentCreator() = default;
    virtual Component* Create() = 0;
};

/// The creator of class T.
template <typename T>
class ComponentCreatorType : public ComponentCreator
{
public:
    Component* Create() override { return new T(); }
};
