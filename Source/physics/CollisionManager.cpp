/*
 * Runs the collision pass over all registered shapes. Detect deletes the old records, refreshes
 * the shapes, sweeps their bounds for overlapping pairs, and passes the pairs that share an octree
 * leaf to the collider for their types. Resolve then sorts the records left on the shapes and
 * pushes pairs apart. The vectors filled by PrepareShapes and CollectCandidates are shared by the
 * steps of one pass and refer to shapes by their index in passShapes, so the steps must run in
 * that order. Init has to come first, since without colliders no pair is tested.
 */
#include "physics/CollisionManager.h"

#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Octree.h"
#include "objects/Space.h"
#include "physics/CollisionCmp.h"
#include "physics/CollisionResult.h"
#include "physics/ContactRecords.h"
#include "physics/ICollider.h"
#include "physics/IShape.h"
#include "physics/OBBtoOBB.h"
#include "physics/PhysicsCmp.h"
#include "physics/SphereShape.h"
#include "physics/SpheretoOBB.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

CollisionManager* CollisionManager::instance = nullptr;

static const std::string collisionKey = "CollisionCmp";

CollisionManager::CollisionManager()
{
    // The first manager stays the current one; a second returns here without registering a
    // creator.
    if (instance)
    {
        std::cerr << "Collision manager already created\n";
        return;
    }
    debugDraw = true;
    std::cout << "CollisionManager created\n";
    instance = this;
    // A refused creator stays ours: a second world in one process finds the name taken.
    if (Factory* factory = Factory::Get())
    {
        auto* creator = new ComponentCreatorType<CollisionCmp>();
        if (!factory->AddComponentCreator("CollisionCmp", creator))
            delete creator;
    }
}

CollisionManager::~CollisionManager()
{
    std::cout << "CollisionManager destroyed" << std::endl;
    // A second manager that goes away must not clear the pointer to the first.
    if (instance == this)
        instance = nullptr;
}

void CollisionManager::Init()
{
    std::unique_ptr<ICollider> boxes = std::make_unique<OBBtoOBB>();
    std::unique_ptr<ICollider> sphereBox = std::make_unique<SpheretoOBB>();
    // std::move is just a cast here, so the key can still be read through the pointer before the
    // assignment takes it over.
    colliders[boxes->GetType()] = std::move(boxes);
    colliders[sphereBox->GetType()] = std::move(sphereBox);
}

void CollisionManager::Update(float)
{
    // Drawing sits between the two steps, so the contact flag it shows reflects what detection
    // found. Resolve marks records without deleting them, which lets game code query them until
    // the next pass.
    Detect();
    if (debugDraw)
        for (IShape* shape : shapes)
            shape->DebugDraw(!shape->contacts.empty());
    Resolve();
}

void CollisionManager::Shutdown()
{
    // Terminate takes the component out of this vector, which would upset an iterator, so the loop
    // takes the front element again each time.
    while (!components.empty())
    {
        CollisionCmp* component = components.front();
        component->Terminate();
        // A component that failed to leave must not hold the loop forever.
        if (!components.empty() && components.front() == component)
            components.erase(components.begin());
    }
    colliders.clear();
    shapes.clear();
    // The ray tree keeps raw shape pointers; the raised counter makes the next cast rebuild it
    // from the emptied list.
    ++shapeListChanges;
}

bool CollisionManager::RegisterComponent(CollisionCmp* component)
{
    components.push_back(component);
    return true;
}

void CollisionManager::UnregisterComponent(CollisionCmp* component)
{
    auto found = std::find(components.begin(), components.end(), component);
    if (found != components.end())
        components.erase(found);
}

void CollisionManager::AddShape(IShape* shape)
{
    shapes.push_back(shape);
    // RefreshRayTree compares this counter with its value at the last build, so any change to the
    // list has to raise it.
    ++shapeListChanges;
}

void CollisionManager::RemoveShape(IShape* shape)
{
    auto found = std::find(shapes.begin(), shapes.end(), shape);
    if (found != shapes.end())
        shapes.erase(found);
    ++shapeListChanges;
}

ICollider* CollisionManager::FindCollider(int key) const
{
    // Callers pass the product of the two types, which is the same in either order: two boxes ask
    // for 1, a sphere and a box for 2, two spheres for 4.
    auto found = colliders.find(key);
    return found == colliders.end() ? nullptr : found->second.get();
}

bool CollisionManager::StartsTests(const IShape* shape) const
{
    // Shapes refused here can still be found as candidates of a shape that does start tests.
    if (!shape->body)
        return false;
    GameObject* owner = shape->Owner();
    if (owner && owner->has("TweenCmp"))
        return false;
    // A body at rest stops starting tests once its timer runs down, unless it may not sleep: a
    // timer of 0 passes when CanSleep is false.
    return shape->body->sleepTimer >= 0.00001f || !shape->body->CanSleep;
}

void CollisionManager::Detect()
{
    // One shape without finite bounds sends the whole pass down the octree walk, since the sweep's
    // boxes are then incomplete.
    if (!PrepareShapes())
    {
        for (IShape* shape : shapes)
            if (StartsTests(shape))
                DetectFrom(shape);
        return;
    }
    CollectCandidates();
    // passShapes keeps the order of the shape list, so shapes start their tests in the same order
    // as in the walk above.
    for (std::size_t i = 0; i < passShapes.size(); ++i)
        if (passShapes[i].starts)
            DetectFromCandidates(static_cast<int>(i));
}

void CollisionManager::DetectWithoutBroadPhase()
{
    // The result can be ignored, because this path does not use the sweep's boxes.
    PrepareShapes();
    for (IShape* shape : shapes)
        if (StartsTests(shape))
            DetectFrom(shape);
}

bool CollisionManager::PrepareShapes()
{
    passShapes.clear();
    sweepBoxes.clear();
    // The leaves' object lists may change between passes, so places cached from them hold for one
    // pass only.
    placesInNodes.clear();
    bool finite = true;
    for (IShape* shape : shapes)
    {
        // Each shape owns the records in its own list, and a mirror is a separate record in the
        // other shape's list, so nothing is deleted twice. Record pointers kept from the last pass
        // dangle after this.
        for (CollisionResult* record : shape->contacts)
            delete record;
        shape->contacts.clear();
        shape->UpdateWorldMatrices();
        PassShape entry;
        entry.shape = shape;
        entry.starts = StartsTests(shape);
        GameObject* owner = shape->Owner();
        // The walk reaches a shape only through its object's leaves, which its object's Space lists.
        if (owner && owner->has(collisionKey) == shape->collisionComponent)
            entry.space = static_cast<Space*>(owner->has("Space"));
        passShapes.push_back(entry);
        // The entry is already in the vector, so its index is the size minus one. A shape without
        // a Space here gets no box and so never becomes a candidate.
        if (entry.space && !AddSweepBox(static_cast<int>(passShapes.size()) - 1))
            finite = false;
    }
    return finite;
}

static bool Finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool CollisionManager::AddSweepBox(int index)
{
    IShape* shape = passShapes[index].shape;
    SweepAndPrune::Box box;
    box.id = index;
    box.seeks = passShapes[index].starts;
    if (shape->GetType() == 2)
    {
        // A sphere touches only what comes within its radius of its centre; the margin covers rounding
        // in the closest-point arithmetic.
        auto* sphere = static_cast<SphereShape*>(shape);
        glm::vec3 centre = sphere->Centre();
        float reach = std::fabs(sphere->radius);
        // With radius 2 and centre (10, 0, 0) the margin is 0.001 + 0.0001 * 12 = 0.0022, so the
        // box runs from 7.9978 to 12.0022 in x.
        float margin = 1e-3f + 1e-4f * (reach + std::max({std::fabs(centre.x), std::fabs(centre.y), std::fabs(centre.z)}));
        box.lo = centre - glm::vec3(reach + margin);
        box.hi = centre + glm::vec3(reach + margin);
    }
    else
    {
        // The pre-test's bounds: where the box is and where it was a step ago.
        glm::vec3 back = Step * MeasuredVelocity(shape);
        // A velocity of 60 along x gives a step back of 1, so bounds from 3 to 5 become 2 to 5.
        box.lo = glm::min(shape->boundsMin, shape->boundsMin - back);
        box.hi = glm::max(shape->boundsMax, shape->boundsMax - back);
    }
    if (!Finite(box.lo) || !Finite(box.hi))
        return false;
    sweepBoxes.push_back(box);
    return true;
}

void CollisionManager::CollectCandidates()
{
    sweep.FindPairs(sweepBoxes, touchingPairs);
    // Each moving shape's candidates lie together: count, offset, fill.
    candidateStart.assign(passShapes.size() + 1, 0);
    // Counts go one slot to the right, so that the running sum below turns them into start
    // offsets.
    for (const auto& [a, b] : touchingPairs)
    {
        if (passShapes[a].starts)
            ++candidateStart[a + 1];
        if (passShapes[b].starts)
            ++candidateStart[b + 1];
    }
    // Say shapes 0 and 1 of three start tests and the pairs are (0, 1) and (0, 2). The counts 0,
    // 2, 1, 0 become offsets 0, 2, 3, 3: shape 0 owns slots 0 and 1, shape 1 owns slot 2, and
    // shape 2 has none.
    for (std::size_t i = 1; i < candidateStart.size(); ++i)
        candidateStart[i] += candidateStart[i - 1];
    candidates.resize(static_cast<std::size_t>(candidateStart.back()));
    // The fill advances a copy, because DetectFromCandidates still needs the untouched offsets to
    // find where a shape's range begins and ends.
    fillPositions.assign(candidateStart.begin(), candidateStart.end() - 1);
    for (const auto& [a, b] : touchingPairs)
    {
        if (passShapes[a].starts)
            candidates[fillPositions[a]++] = b;
        if (passShapes[b].starts)
            candidates[fillPositions[b]++] = a;
    }
}

/// The index of the first of the moving shape's leaves that also holds the candidate's object, or -1.
static int FirstSharedNode(const std::vector<Octree*>& nodes, const Space* candidateSpace)
{
    if (!candidateSpace)
        return -1;
    // The moving shape's leaves form the outer loop, so the result is the leaf where the walk
    // would meet the candidate first.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const Octree* node : candidateSpace->nodes)
            if (node == nodes[i])
                return static_cast<int>(i);
    return -1;
}

void CollisionManager::DetectFromCandidates(int index)
{
    const PassShape& entry = passShapes[index];
    IShape* shape = entry.shape;
    if (!entry.space || entry.space->nodes.empty())
        return;
    const std::vector<Octree*>& nodes = entry.space->nodes;
    ranked.clear();
    for (int i = candidateStart[index]; i < candidateStart[index + 1]; ++i)
    {
        const PassShape& other = passShapes[candidates[i]];
        IShape* candidate = other.shape;
        if (candidate->collisionComponent == shape->collisionComponent)
            continue;
        ICollider* collider = FindCollider(shape->GetType() * candidate->GetType());
        if (!collider)
            continue;
        // Bounds may overlap although the objects share no leaf; the walk would never meet such a
        // pair, so it is dropped here too.
        int node = FirstSharedNode(nodes, other.space);
        if (node < 0 || !collider->PreTest(shape, candidate, Step))
            continue;
        RankedCandidate c;
        c.node = node;
        c.candidate = candidate;
        c.collider = collider;
        ranked.push_back(c);
    }
    if (ranked.size() > 1)
        RankInWalkOrder(nodes);
    for (const RankedCandidate& c : ranked)
    {
        bool found = false;
        // Contacts are checked just before each test, because an earlier test may already have
        // left a record of this pair on the shape.
        for (CollisionResult* record : shape->contacts)
            if (record->shapeB == c.candidate)
                found = true;
        if (!found)
            c.collider->Collide(shape, c.candidate, Step, nullptr);
    }
}

void CollisionManager::RankInWalkOrder(const std::vector<Octree*>& nodes)
{
    for (RankedCandidate& c : ranked)
    {
        CollisionCmp* component = c.candidate->collisionComponent;
        c.object = PlaceInNode(nodes[c.node], component->owner);
        const auto& own = component->shapes;
        // Shapes of one object are visited in their component's order, so the index there is the
        // last part of the sort key.
        c.shape = static_cast<int>(std::find(own.begin(), own.end(), c.candidate) - own.begin());
    }
    // Leaf decides first, then object, then shape: keys (1, 0, 0), (0, 2, 0) and (0, 1, 1) come
    // out as (0, 1, 1), (0, 2, 0), (1, 0, 0).
    std::sort(ranked.begin(), ranked.end(), [](const RankedCandidate& a, const RankedCandidate& b) {
        if (a.node != b.node)
            return a.node < b.node;
        if (a.object != b.object)
            return a.object < b.object;
        return a.shape < b.shape;
    });
}

int CollisionManager::PlaceInNode(const Octree* node, const GameObject* object)
{
    // A leaf's table is built on the first request in a pass and reused by later shapes. As
    // try_emplace keeps an existing entry, an object listed twice keeps its first place.
    auto [slot, added] = placesInNodes.try_emplace(node);
    std::unordered_map<const GameObject*, int>& places = slot->second;
    if (added)
        for (std::size_t i = 0; i < node->objects.size(); ++i)
            places.try_emplace(node->objects[i], static_cast<int>(i));
    auto found = places.find(object);
    // An object missing from the leaf sorts behind all those listed.
    return found == places.end() ? static_cast<int>(node->objects.size()) : found->second;
}

void CollisionManager::DetectFrom(IShape* shape)
{
    GameObject* owner = shape->Owner();
    // Without a Space there are no leaves to walk, so the shape finds nothing itself.
    auto* space = owner ? static_cast<Space*>(owner->has("Space")) : nullptr;
    if (!space)
        return;
    for (Octree* node : space->nodes)
        for (GameObject* object : node->objects)
        {
            auto* collision = static_cast<CollisionCmp*>(object->has(collisionKey));
            if (!collision)
                continue;
            for (IShape* candidate : collision->shapes)
                TestPair(shape, candidate);
        }
}

void CollisionManager::TestPair(IShape* shape, IShape* candidate)
{
    if (candidate->collisionComponent == shape->collisionComponent)
        return;
    // An object can be listed in several of the leaves; once a record names the candidate, meeting
    // it again adds no second one.
    for (CollisionResult* record : shape->contacts)
        if (record->shapeB == candidate)
            return;
    ICollider* collider = FindCollider(shape->GetType() * candidate->GetType());
    if (collider && collider->PreTest(shape, candidate, Step))
        collider->Collide(shape, candidate, Step, nullptr);
}

static bool BothResolve(const CollisionResult* r)
{
    return r->shapeA->collisionComponent->ResolveCollision && r->shapeB->collisionComponent->ResolveCollision;
}

static bool SameDirection(const CollisionResult* p, const CollisionResult* q)
{
    // Normals (0, 1, 0) and (0.005, 1, 0) count as the same direction, while opposite ones do not.
    // The w component is ignored.
    glm::vec4 d = p->normal - q->normal;
    return std::fabs(d.x) < 0.01f && std::fabs(d.y) < 0.01f && std::fabs(d.z) < 0.01f;
}

/// Of several contacts of one shape pushing the same way only the deepest is resolved.
static void DropShallowDuplicates(std::vector<CollisionResult*>& contacts)
{
    for (size_t i = 0; i < contacts.size(); ++i)
    {
        CollisionResult* p = contacts[i];
        if (!BothResolve(p))
            continue;
        for (size_t j = i + 1; j < contacts.size(); ++j)
        {
            CollisionResult* q = contacts[j];
            if (q->resolved || !BothResolve(q) || !SameDirection(p, q))
                continue;
            // At equal depth the later contact is dropped. Its mirror is marked as well, or the
            // other shape would still resolve the pair on its own turn.
            CollisionResult* shallower = std::fabs(q->depth) <= std::fabs(p->depth) ? q : p;
            shallower->resolved = true;
            shallower->mirror->resolved = true;
        }
    }
}

void CollisionManager::Resolve()
{
    // Lives for one call and holds both orders of a pair, so the pair is recognised from either
    // shape's side.
    std::set<std::pair<IShape*, IShape*>> resolvedPairs;
    for (IShape* shape : shapes)
    {
        // Stable, so contacts of equal depth keep the order in which they were found.
        std::stable_sort(shape->contacts.begin(), shape->contacts.end(),
                         [](const CollisionResult* a, const CollisionResult* b)
                         { return std::fabs(a->depth) > std::fabs(b->depth); });
        // Sorting comes before this check, so a detector's contacts are also left deepest first
        // for later queries.
        if (!shape->collisionComponent->ResolveCollision)
            continue;
        // The drop keeps one shape from being pushed twice the same way; the contacts of an immovable
        // shape each push a different object, so a floor keeps every object that rests on it.
        if (InverseMass(shape) > 0.0f)
            DropShallowDuplicates(shape->contacts);
        for (CollisionResult* r : shape->contacts)
        {
            if (r->resolved || !BothResolve(r))
                continue;
            // A further record of a pair already pushed apart is just marked; resolving it too
            // would push the pair twice.
            if (resolvedPairs.count({r->shapeA, r->shapeB}))
            {
                r->resolved = true;
                r->mirror->resolved = true;
                continue;
            }
            ICollider* collider = FindCollider(r->shapeB->GetType() * shape->GetType());
            if (!collider)
                continue;
            collider->Resolve(shape, r->shapeB, r, Step);
            // The mirror waits in the other shape's list, which may come later in this loop, and
            // has to be skipped there.
            r->mirror->resolved = true;
            resolvedPairs.insert({r->shapeA, r->shapeB});
            resolvedPairs.insert({r->shapeB, r->shapeA});
        }
    }
}
