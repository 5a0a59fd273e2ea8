#include "objects/TransformManager.h"

#include "objects/ComponentCreatorType.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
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

namespace
{
// How far ahead of the update the list is read: the transforms and their objects lie all over the
// pools, and with many thousands each one would otherwise be a wait on memory.
constexpr std::size_t TransformsAhead = 16;
constexpr std::size_t ObjectsAhead = 8;

void Prefetch(const void* address)
{
    __builtin_prefetch(address);
    __builtin_prefetch(static_cast<const char*>(address) + 64);
    __builtin_prefetch(static_cast<const char*>(address) + 128);
}
}

void TransformManager::Update(float dt)
{
    // The list is walked by index: an Update may not change it, but the walk stays safe if one did.
    for (std::size_t i = 0; i < transforms.size(); ++i)
    {
        if (i + TransformsAhead < transforms.size())
            Prefetch(transforms[i + TransformsAhead]);
        if (i + ObjectsAhead < transforms.size())
            if (const GameObject* owner = transforms[i + ObjectsAhead]->owner)
                Prefetch(owner);
        transforms[i]->Update(dt);
    }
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
