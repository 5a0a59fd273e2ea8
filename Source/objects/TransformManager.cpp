#include "objects/TransformManager.h"

#include "objects/ComponentCreator.h"
#include "objects/Factory.h"
#include "objects/Transform.h"

#include <algorithm>

TransformManager* TransformManager::instance = nullptr;

TransformManager::TransformManager()
{
    instance = this;
    if (Factory::Get())
        Factory::Get()->AddComponentCreator("Transform", new ComponentCreatorType<Transform>());
}

TransformManager::~TransformManager()
{
    if (instance == this)
        instance = nullptr;
}

void TransformManager::Update(float dt)
{
    for (Transform* transform : transforms)
        transform->Update(dt);
}

void TransformManager::Add(Transform* transform)
{
    transforms.push_back(transform);
}

void TransformManager::Remove(Transform* transform)
{
    auto found = std::find(transforms.begin(), transforms.end(), transform);
    if (found != transforms.end())
        transforms.erase(found);
}
