#include "objects/SpaceManager.h"

#include "objects/ComponentCreator.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/Octree.h"
#include "objects/Space.h"

#include <algorithm>

SpaceManager* SpaceManager::instance = nullptr;

SpaceManager::SpaceManager()
{
    instance = this;
    root = std::make_unique<Octree>(glm::vec3(10.863f, 100.356f, -60.0315f), 2500.0f, nullptr, 0, maxDepth);
    if (Factory::Get())
        Factory::Get()->AddComponentCreator("Space", new ComponentCreatorType<Space>());
}

SpaceManager::~SpaceManager()
{
    if (instance == this)
        instance = nullptr;
}

void SpaceManager::AddSpace(Space* space)
{
    spaces.push_back(space);
}

void SpaceManager::RemoveSpace(Space* space)
{
    auto found = std::find(spaces.begin(), spaces.end(), space);
    if (found != spaces.end())
        spaces.erase(found);
}

bool SpaceManager::InsertObject(GameObject* object)
{
    return root->Insert(object, object->has("PhysicsCmp") != nullptr);
}
