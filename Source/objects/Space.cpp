#include "objects/Space.h"

#include "core/ObjectAllocator.h"
#include "objects/Deserializer.h"
#include "objects/GameObject.h"
#include "objects/Octree.h"
#include "objects/SpaceManager.h"
#include "objects/Transform.h"
#include "physics/OBBShape.h"
#include "physics/PhysicsCmp.h"

Space::~Space()
{
    delete defaultShape;
}

void Space::Init()
{
    SpaceManager* manager = SpaceManager::Get();
    if (!manager)
        return;
    manager->AddSpace(this);
    auto* transform = static_cast<Transform*>(owner->has("Transform"));
    if (!owner->has("CollisionCmp") && transform)
    {
        auto* box = new OBBShape();
        if (owner->Name.find_first_of("Rock") != std::string::npos)
            box->LocalSca = glm::vec3(3.0f);
        box->transform = transform;
        box->body = static_cast<PhysicsCmp*>(owner->has("PhysicsCmp"));
        defaultShape = box;
    }
    manager->InsertObject(owner);
}

void Space::Terminate()
{
    if (SpaceManager::Get())
        SpaceManager::Get()->RemoveSpace(this);
    for (Octree* node : nodes)
        node->Remove(owner);
    nodes.clear();
    delete defaultShape;
    defaultShape = nullptr;
}

void Space::Destroy()
{
    ReturnToPool(this);
}

void Space::Serialize(Deserializer& writer)
{
    writer.BeginElement("Space");
    writer.EndElement();
}

void Space::Reinsert()
{
    for (Octree* node : nodes)
        node->Remove(owner);
    nodes.clear();
    if (SpaceManager::Get())
        SpaceManager::Get()->InsertObject(owner);
}
