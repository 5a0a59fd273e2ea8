#pragma once

#include <string>

/// A named object of the world, owned by the Factory.
class GameObject
{
public:
    virtual ~GameObject() = default;

    GameObject* Parent = nullptr;
    int Id = 0;
    int SceneId = -1;        // -1: the level file, archetypes and objects made in code
    std::string Name;
};
