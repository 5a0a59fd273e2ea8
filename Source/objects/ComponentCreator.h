#pragma once

class Component;

/// Makes the components of one class; registered with the Factory under the class name.
class ComponentCreator
{
public:
    virtual ~ComponentCreator() = default;
    /// A new component from the class's pool, without owner and not initialised; null when it has no pool.
    virtual Component* Create() = 0;
};
