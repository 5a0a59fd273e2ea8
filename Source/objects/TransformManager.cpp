#include "objects/TransformManager.h"

#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "objects/Transform.h"

#include <algorithm>
#include <cstdio>

TransformManager* TransformManager::instance = nullptr;

TransformManager::TransformManager()
{
    if (instance)
    {
        std::fprintf(stderr, "Transform manager already created\n");
        return;
    }
    instance = this;
    registered = true;
    std::printf("Transform manager created\n");
    if (Factory* factory = Factory::Get())
    {
        auto* creator = new ComponentCreatorType<Transform>();
        if (!factory->AddComponentCreator("Transform", creator))
            delete creator;
    }
}

TransformManager::~TransformManager()
{
    if (!registered)
        return;
    std::printf("Transform manager destroyed");
    transforms.clear();
    instance = nullptr;
}

TransformManager* TransformManager::Get() { return instance; }

void TransformManager::Update(float dt)
{
    for (std::size_t i = 0; i < transforms.size(); ++i)
        transforms[i]->Update(dt);
}

void TransformManager::Shutdown()
{
    // Terminate erases from the list, so walk a copy.
    const std::vector<Transform*> listed = transforms;
    for (Transform* transform : listed)
        transform->Terminate();
    transforms.clear();
}

void TransformManager::AddTransform(Transform* transform) { transforms.push_back(transform); }

void TransformManager::RemoveTransform(Transform* transform)
{
    const auto found = std::find(transforms.begin(), transforms.end(), transform);
    if (found != transforms.end())
        transforms.erase(found);
}
