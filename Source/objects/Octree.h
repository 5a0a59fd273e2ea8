#pragma once

#include <glm/vec3.hpp>

#include <list>

class GameObject;

/// One node of the fixed world octree; only leaves hold objects.
class Octree
{
public:
    Octree(const glm::vec3& centre, float halfSize, Octree* parent, int depth, int maxDepth);
    ~Octree();

    /// Puts the object into every leaf its shapes touch.
    bool Insert(GameObject* object, bool hasRigidBody);
    /// Removes the first entry of the object from this node's list.
    bool Remove(GameObject* object);
    /// Whether the object's shapes overlap this node's cube (enlarged by a third for rigid bodies).
    bool Overlaps(GameObject* object, bool hasRigidBody);

    glm::vec3 centre{0.0f, 0.0f, 0.0f};
    float halfSize = 0.0f;
    Octree* children[8] = {};
    Octree* parent = nullptr;
    std::list<GameObject*> objects;
    int depth = 0;
};
