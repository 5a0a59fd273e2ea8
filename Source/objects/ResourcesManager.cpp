#include "objects/ResourcesManager.h"

#include "graphics/Texture.h"

ResourcesManager* ResourcesManager::instance = nullptr;

ResourcesManager::ResourcesManager() : defaultTexture(std::make_unique<Texture>("DefaultTex.dds"))
{
    defaultTexture->defaultFlag = true;
    instance = this;
}

ResourcesManager::~ResourcesManager()
{
    for (auto& entry : assets)
        if (entry.second.asset != defaultTexture.get())
            delete entry.second.asset;
    if (instance == this)
        instance = nullptr;
}

ResourcesManager* ResourcesManager::Get()
{
    return instance;
}

Asset* ResourcesManager::GetAsset(int, const std::string& name)
{
    Entry& entry = assets[name];
    if (!entry.asset)
        entry.asset = defaultTexture.get();
    ++entry.count;
    return defaultTexture.get();
}

Asset* ResourcesManager::FindAsset(const std::string& name)
{
    auto found = assets.find(name);
    return found == assets.end() ? nullptr : found->second.asset;
}

void ResourcesManager::ReleaseAsset(const std::string& name)
{
    auto found = assets.find(name);
    if (found != assets.end())
        --found->second.count;
}

void ResourcesManager::ReloadAsset(const std::string& name)
{
    auto found = assets.find(name);
    if (found == assets.end())
        return;
    auto* fresh = new Texture(name);
    fresh->uploadedFlag = true;
    fresh->replacedFlag = true;
    if (found->second.asset != defaultTexture.get())
        delete found->second.asset;
    found->second.asset = fresh;
}
