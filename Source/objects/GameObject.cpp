#include "objects/GameObject.h"

Component* GameObject::has(const std::string& className) const
{
    auto found = Components.find(className);
    return found == Components.end() ? nullptr : found->second;
}
