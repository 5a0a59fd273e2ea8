#pragma once

class Component;

/// Makes the components of one class; registered with the Factory under the class name.
class ComponentCreator
{
public:
    virtual ~ComponentCreator() = default;
    /// A new component of the class, without owner and not initialised.
    virtual Component* Create() = 0;
};
