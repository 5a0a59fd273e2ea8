#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

class CollisionCmp;
class GameObject;
class LeafStay;
class Light;
class Space;
class Transform;
struct IShape;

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
    /// Space::Reinsert of a moved object from this (root) node, with its Space and "CollisionCmp" looked
    /// up: out of its leaves and in again. Shapes placed by the fresh transform are not refreshed again:
    /// its hierarchy has just been recomputed. An object of one shape whose new bounds give every cube test
    /// of its last such insertion the same result would land in the same leaves: it stays in them and
    /// only moves to the end of each leaf's list, where taking it out and putting it back would put it.
    bool Reinsert(GameObject* object, Space& space, CollisionCmp* collision, bool hasRigidBody, const Transform* fresh);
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
    /// An object's shapes during one insertion: each is refreshed the first time a cube test reaches it
    /// (as the shape-against-cube query would) and its bounds are kept for the nodes that follow.
    struct Insertion
    {
        GameObject* object = nullptr;
        Space* space = nullptr;
        bool enlarged = false;
        const Transform* fresh = nullptr;
        bool allRefreshed = false;
        LeafStay* stay = nullptr;   // records the cube tests when set
        const std::vector<IShape*>* shapes = nullptr;
        IShape* defaultShape = nullptr;
        // One flag a shape, in place for the usual few shapes.
        std::vector<char> moreRefreshed;
        char refreshed[8] = {};
        char& Refreshed(std::size_t i) { return i < 8 ? refreshed[i] : moreRefreshed[i - 8]; }
        std::size_t Count() const { return shapes ? shapes->size() : (defaultShape ? 1 : 0); }
        IShape* Shape(std::size_t i) const { return shapes ? (*shapes)[i] : defaultShape; }
    };

    bool InsertInto(Insertion& insertion);
    void InsertBelow(Insertion& insertion);
    static bool AllRefreshed(Insertion& insertion);
    unsigned ChildrenHit(Insertion& insertion) const;
    unsigned ChildrenHitByBounds(const Insertion& insertion) const;
    bool Overlaps(Insertion& insertion) const;
    static bool CubeOverlaps(Insertion& insertion, const glm::vec3& cubeCentre, float cubeHalfSize);
    static bool CubeOverlapsRecorded(Insertion& insertion, const glm::vec3& cubeCentre, float cubeHalfSize);
    static void Refresh(Insertion& insertion, std::size_t shape);
    static void Prepare(Insertion& insertion, GameObject* object, bool hasRigidBody);
    static void Prepare(Insertion& insertion, GameObject* object, Space* space, CollisionCmp* collision, bool hasRigidBody);
    bool CubeInsidePlanes(const glm::vec4 planes[6]) const;
    void Walk(const glm::vec4 planes[6], Light* light);
    void CollectForLight(Light& light);
};
