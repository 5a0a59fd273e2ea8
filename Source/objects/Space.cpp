/*
 * Ties an object to the octree leaves that hold it. Init registers with the SpaceManager, makes a
 * default box if the object has no collision component, and inserts the object last, so that the
 * box already exists by then. LeaveNodes and MoveToEndsOfLeaves work from the nodes list, and
 * Terminate undoes what Init did.
 */
#include "objects/Space.h"

#include "core/ObjectAllocatorRegistry.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Octree.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"
#include "physics/OBBShape.h"

#include <algorithm>

Space::~Space() { delete defaultShape; }

void Space::Init()
{
    SpaceManager* manager = SpaceManager::Get();
    if (manager)
        manager->AddSpace(this);
    if (owner && !owner->has("CollisionCmp"))
        MakeDefaultShape();
    if (manager && owner)
        manager->InsertObject(owner);
}

void Space::MakeDefaultShape()
{
    // Without a Transform there is nothing to place a box by: the object stays in no leaf.
    auto* transform = owner->Get<Transform>();
    if (!transform)
        return;
    auto* box = new OBBShape();
    box->transform = transform;
    // Any one of the four letters counts, each on its own.
    const bool large = owner->Name.find_first_of("Rock") != std::string::npos;
    box->LocalSca = large ? glm::vec3(3.0f) : glm::vec3(1.0f);
    // A repeated Init replaces the earlier box instead of leaking it.
    delete defaultShape;
    defaultShape = box;
}

void Space::LeaveNodes()
{
    for (Octree* node : nodes)
        node->Remove(owner);
    nodes.clear();
    // The recorded cube tests describe the leaves just left, so they must not be reused.
    stay.valid = false;
}

void Space::MoveToEndsOfLeaves()
{
    for (Octree* node : nodes)
    {
        std::vector<GameObject*>& listed = node->objects;
        const auto found = std::find(listed.begin(), listed.end(), owner);
        if (found == listed.end())
            listed.push_back(owner);
        else
            std::rotate(found, found + 1, listed.end());
    }
}

void Space::Terminate()
{
    if (SpaceManager* manager = SpaceManager::Get())
        manager->RemoveSpace(this);
    LeaveNodes();
    delete defaultShape;
    // Cleared because the destructor deletes the pointer again.
    defaultShape = nullptr;
}

void Space::Destroy() { ReturnToPool(this); }

void Space::Serialize(Deserializer& writer)
{
    writer.BeginElement("Space");
    writer.EndElement();
}

void Space::Reinsert()
{
    LeaveNodes();
    if (SpaceManager* manager = SpaceManager::Get())
        manager->InsertObject(owner);
}

void Space::Reinsert(CollisionCmp* collision, const Transform* fresh)
{
    SpaceManager* manager = SpaceManager::Get();
    if (!manager || !owner)
    {
        LeaveNodes();
        return;
    }
    manager->ReinsertObject(owner, *this, collision, fresh);
}
