#pragma once

#include "core/ISystem.h"
#include "physics/ShapeTree.h"
#include "physics/SweepAndPrune.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CollisionCmp;
class GameObject;
class ICollider;
class Octree;
class Space;
struct IShape;

/// Finds the contacts between moving shapes and their octree neighbours once a frame, pushes resolving
/// objects apart at a fixed step, and answers ray casts against the boxes.
class CollisionManager : public ISystem
{
public:
    /// The fixed step of every collision test and resolution.
    static constexpr float Step = 1.0f / 60.0f;

    CollisionManager();
    ~CollisionManager() override;
    static CollisionManager* Get() { return instance; }

    /// Registers the box-box and sphere-box colliders.
    void Init() override;
    /// Detect, draw the shapes when debug drawing is on, resolve; the frame time is not used.
    void Update(float dt) override;
    /// Terminates every component still registered and drops the colliders.
    void Shutdown() override;
    std::string GetName() const override { return "CollisionManager"; }

    /// Deletes last pass's records and finds the new contacts. A sweep over the shapes' bounds picks the
    /// candidates; they are tested in the order of the octree walk, so the records come out as the walk's.
    void Detect();
    /// Detect by walking every object of the moving shapes' octree leaves: the answer the broad phase
    /// must give, also taken when a shape's bounds are not finite.
    void DetectWithoutBroadPhase();
    /// Pushes each touching resolving pair apart once, deepest contacts first.
    void Resolve();

    bool RegisterComponent(CollisionCmp* component);
    void UnregisterComponent(CollisionCmp* component);
    void AddShape(IShape* shape);
    void RemoveShape(IShape* shape);

    /// The nearest box along the ray within distance; distance, hit point and face normal describe the hit.
    IShape* RayCast(const glm::vec3& direction, const glm::vec3& origin, float& distance, glm::vec3& hitPoint,
                    glm::vec4& faceNormal, bool onlyResolving);
    /// RayCast that skips the excluded component and a fixed list of object names (when one is given).
    static IShape* RayCastFiltered(const glm::vec3& direction, const glm::vec3& origin, float& distance,
                                   glm::vec3& hitPoint, glm::vec4& faceNormal, CollisionCmp* excluded,
                                   bool onlyResolving);

    /// The collider registered under the product of the two shape types, or null.
    ICollider* FindCollider(int key) const;

    /// When set, every shape draws itself each frame.
    bool debugDraw = true;
    std::vector<CollisionCmp*> components;
    std::list<IShape*> shapes;

private:
    /// What the pass knows of a shape: its place in the list, whether it starts tests, its object's Space.
    struct PassShape
    {
        IShape* shape = nullptr;
        Space* space = nullptr;
        bool starts = false;
    };
    /// A candidate of one moving shape, with its place in the octree walk.
    struct RankedCandidate
    {
        int node = 0;
        int object = 0;
        int shape = 0;
        IShape* candidate = nullptr;
        ICollider* collider = nullptr;
    };

    bool StartsTests(const IShape* shape) const;
    /// Deletes the records, refreshes the matrices and fills the pass shapes and the sweep's boxes;
    /// false when some bounds are not finite (the sweep cannot order them).
    bool PrepareShapes();
    bool AddSweepBox(int index);
    void CollectCandidates();
    void DetectFromCandidates(int index);
    void RankInWalkOrder(const std::vector<Octree*>& nodes);
    int PlaceInNode(const Octree* node, const GameObject* object);
    void DetectFrom(IShape* shape);
    void TestPair(IShape* shape, IShape* candidate);
    IShape* CastThrough(const glm::vec3& direction, const glm::vec3& origin, float& distance, glm::vec3& hitPoint,
                        glm::vec4& faceNormal, bool onlyResolving, const CollisionCmp* excluded);
    /// Whether the ray clips the box and passes the cast's filters; on a hit lowers distance as the clip does.
    static bool CastHits(IShape* shape, const glm::vec3& origin, const glm::vec3& d, float& distance,
                         glm::vec4& faceNormal, bool onlyResolving, const CollisionCmp* excluded);
    /// Brings the ray tree up to the shape list and the shapes' bounds.
    void RefreshRayTree();
    void BuildRayTree();

    static CollisionManager* instance;
    std::map<int, std::unique_ptr<ICollider>> colliders;

    // Storage of the detection pass, kept so that a pass allocates nothing once the world has settled.
    SweepAndPrune sweep;
    std::vector<PassShape> passShapes;
    std::vector<SweepAndPrune::Box> sweepBoxes;
    std::vector<std::pair<int, int>> touchingPairs;
    std::vector<int> candidateStart;
    std::vector<int> candidates;
    std::vector<int> fillPositions;
    std::vector<RankedCandidate> ranked;
    std::unordered_map<const Octree*, std::unordered_map<const GameObject*, int>> placesInNodes;

    // The ray casts' tree over the boxes, rebuilt when the shape list changes and refitted when bounds do.
    ShapeTree rayTree;
    std::vector<IShape*> listedShapes;     // the shape list as the tree knows it, by list position
    std::vector<int> unboundedBoxes;       // boxes without finite bounds, clipped by every cast
    std::vector<int> rayCandidates;
    unsigned long long shapeListChanges = 0;
    unsigned long long treeShapeListChanges = ~0ull;
    unsigned long long treeBoundsChanges = 0;
    int refitsSinceBuild = 0;
};
