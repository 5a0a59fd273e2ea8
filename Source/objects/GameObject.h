#pragma once

#include <map>
#include <string>

class Component;

/// A named object holding its components by class name. Stand-in until its owner's version lands.
class GameObject
{
public:
    /// The component registered under the class name, or null.
    Component* has(const std::string& className) const;
    /// The object's name.
    const std::string& GetName() const { return Name; }

    std::string Name;
    std::map<std::string, Component*> Components;
};
