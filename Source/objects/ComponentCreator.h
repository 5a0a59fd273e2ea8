#pragma once

class Component;

/// Makes the instances of one component class.
class ComponentCreator
{
public:
    virtual ~ComponentCreator() = default;
    /// A new component without owner, not initialised.
    virtual Component* Create() = 0;
};

/// The creator of component class T.
template <class T>
class ComponentCreatorType : public ComponentCreator
{
public:
    Component* Create() override { return new T(); }
};
