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
#include "physics/SpheretoOBB.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>

CollisionManager* CollisionManager::instance = nullptr;

CollisionManager::CollisionManager()
{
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
    if (instance == this)
        instance = nullptr;
}

void CollisionManager::Init()
{
    std::unique_ptr<ICollider> boxes = std::make_unique<OBBtoOBB>();
    std::unique_ptr<ICollider> sphereBox = std::make_unique<SpheretoOBB>();
    colliders[boxes->GetType()] = std::move(boxes);
    colliders[sphereBox->GetType()] = std::move(sphereBox);
}

void CollisionManager::Update(float)
{
    Detect();
    if (debugDraw)
        for (IShape* shape : shapes)
            shape->DebugDraw(!shape->contacts.empty());
    Resolve();
}

void CollisionManager::Shutdown()
{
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
}

void CollisionManager::RemoveShape(IShape* shape)
{
    auto found = std::find(shapes.begin(), shapes.end(), shape);
    if (found != shapes.end())
        shapes.erase(found);
}

ICollider* CollisionManager::FindCollider(int key) const
{
    auto found = colliders.find(key);
    return found == colliders.end() ? nullptr : found->second.get();
}

bool CollisionManager::StartsTests(const IShape* shape) const
{
    if (!shape->body)
        return false;
    GameObject* owner = shape->Owner();
    if (owner && owner->has("TweenCmp"))
        return false;
    return shape->body->sleepTimer >= 0.00001f || !shape->body->CanSleep;
}

void CollisionManager::Detect()
{
    for (IShape* shape : shapes)
    {
        for (CollisionResult* record : shape->contacts)
            delete record;
        shape->contacts.clear();
        shape->UpdateWorldMatrices();
    }
    for (IShape* shape : shapes)
        if (StartsTests(shape))
            DetectFrom(shape);
}

void CollisionManager::DetectFrom(IShape* shape)
{
    GameObject* owner = shape->Owner();
    auto* space = owner ? static_cast<Space*>(owner->has("Space")) : nullptr;
    if (!space)
        return;
    static const std::string collisionKey = "CollisionCmp";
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
            CollisionResult* shallower = std::fabs(q->depth) <= std::fabs(p->depth) ? q : p;
            shallower->resolved = true;
            shallower->mirror->resolved = true;
        }
    }
}

void CollisionManager::Resolve()
{
    std::set<std::pair<IShape*, IShape*>> resolvedPairs;
    for (IShape* shape : shapes)
    {
        // Stable, so contacts of equal depth keep the order in which they were found.
        std::stable_sort(shape->contacts.begin(), shape->contacts.end(),
                         [](const CollisionResult* a, const CollisionResult* b)
                         { return std::fabs(a->depth) > std::fabs(b->depth); });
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
            r->mirror->resolved = true;
            resolvedPairs.insert({r->shapeA, r->shapeB});
            resolvedPairs.insert({r->shapeB, r->shapeA});
        }
    }
}
