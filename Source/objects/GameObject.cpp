#include "objects/GameObject.h"

Component* GameObject::has(const std::string& className) const
{
    auto found = components.find(className);
    return found == components.end() ? nullptr : found->second;
}
