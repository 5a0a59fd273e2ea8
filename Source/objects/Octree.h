#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

class GameObject;
class Light;

/// One node of the fixed world octree. Only leaves hold objects; one object may stand in many leaves.
class Octree
{
public:
    /// Builds the node and, above the maximum depth, its eight children.
    Octree(const glm::vec3& centre, float halfSize, Octree* parent, int depth, int maximumDepth);
    ~Octree();
    Octree(const Octree&) = delete;
    Octree& operator=(const Octree&) = delete;

    /// Puts the object into every leaf below this node that its shapes overlap; false when this node is missed.
    bool Insert(GameObject* object, bool hasRigidBody);
    /// Removes one entry of the object from the first node below that holds it.
    bool Remove(GameObject* object);
    /// Whether the object's shapes overlap this node's cube (enlarged by a third for rigid colliders).
    bool Overlaps(GameObject* object, bool hasRigidBody) const;
    /// The frustum walk: without a light, marks visible nodes; with one, collects its leaves and shadow casters.
    void MarkVisible(const glm::vec4 planes[6], Light* light);
    /// Clears the visible flags of this node and every node below.
    void ClearVisible();
    /// Empties the object lists and frees the children.
    void Destroy();

    bool IsLeaf() const { return children[0] == nullptr; }

    glm::vec3 centre{0.0f, 0.0f, 0.0f};
    float halfSize = 0.0f;
    Octree* children[8] = {};
    Octree* parent = nullptr;
    std::vector<GameObject*> objects;
    int depth = 0;
    bool visible = false;
    bool visibleBefore = false;

private:
    bool CubeInsidePlanes(const glm::vec4 planes[6]) const;
    void CollectForLight(Light& light);
};
