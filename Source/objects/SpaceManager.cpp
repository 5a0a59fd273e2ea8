/*
 * Owns the octree root and lists the registered Spaces without owning them. The constructor
 * registers the "Space" creator only if a Factory already exists, so the Factory has to come
 * first. Both insertion paths look up the object's physics component and pass its presence to the
 * tree as a flag.
 */
#include "objects/SpaceManager.h"

#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Octree.h"
#include "objects/Space.h"

#include <algorithm>

SpaceManager* SpaceManager::instance = nullptr;

SpaceManager::SpaceManager()
{
    instance = this;
    root = std::make_unique<Octree>(glm::vec3(10.863f, 100.356f, -60.0315f), 2500.0f, nullptr, 0, MaximumDepth);
    if (Factory* factory = Factory::Get())
    {
        auto* creator = new ComponentCreatorType<Space>();
        // A refused creator still belongs to this code and is deleted; an accepted one is left
        // with the factory.
        if (!factory->AddComponentCreator("Space", creator))
            delete creator;
    }
}

SpaceManager::~SpaceManager()
{
    root->Destroy();
    root.reset();
    spaces.clear();
    if (instance == this)
        instance = nullptr;
}

SpaceManager* SpaceManager::Get() { return instance; }

void SpaceManager::AddSpace(Space* space) { spaces.push_back(space); }

void SpaceManager::RemoveSpace(Space* space)
{
    // An unregistered Space is ignored; erasing keeps the others in order.
    const auto found = std::find(spaces.begin(), spaces.end(), space);
    if (found != spaces.end())
        spaces.erase(found);
}

namespace
{
const std::string BodyKey = "PhysicsCmp";
}

bool SpaceManager::InsertObject(GameObject* object)
{
    return root->Insert(object, object->has(BodyKey) != nullptr);
}

bool SpaceManager::ReinsertObject(GameObject* object, Space& space, CollisionCmp* collision, const Transform* fresh)
{
    const bool rigid = object->hasEachFrame(GameObject::FrameLookup::PhysicsCmp) != nullptr;
    return root->Reinsert(object, space, collision, rigid, fresh);
}
