#include "objects/ResourcesManager.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Mesh.h"
#include "graphics/Texture.h"

ResourcesManager::ResourcesManager()
{
    instance = this;
    defaults[ASSET_TEXTURE] = new Texture("DefaultTex.dds");
    defaults[ASSET_MESH] = new Mesh("DefaultCube.obj");
    for (auto& [type, asset] : defaults)
        asset->isDefault = true;
    static_cast<Texture*>(defaults[ASSET_TEXTURE])->Upload();
    static_cast<Mesh*>(defaults[ASSET_MESH])->Upload();
}

ResourcesManager::~ResourcesManager()
{
    for (auto& [name, entry] : assets)
        delete entry.asset;
    for (auto& [type, asset] : defaults)
        delete asset;
    instance = nullptr;
}

Asset* ResourcesManager::GetAsset(int type, const std::string& name)
{
    auto it = assets.find(name);
    if (it != assets.end())
    {
        ++it->second.count;
        return it->second.asset;
    }
    Asset* asset = nullptr;
    if (type == ASSET_TEXTURE)
        asset = new Texture(name);
    else if (type == ASSET_MESH)
        asset = new Mesh(name);
    if (!asset)
        return nullptr;
    assets[name] = {asset, 1};
    if (GraphicsManager::instance)
        GraphicsManager::instance->AddTask({type, name});
    return GetDefaultAsset(type);
}

Asset* ResourcesManager::FindAsset(const std::string& name)
{
    auto it = assets.find(name);
    return it == assets.end() ? nullptr : it->second.asset;
}

void ResourcesManager::ReleaseAsset(const std::string& name)
{
    auto it = assets.find(name);
    if (it != assets.end())
        --it->second.count;
}

Asset* ResourcesManager::GetDefaultAsset(int type)
{
    auto it = defaults.find(type);
    return it == defaults.end() ? nullptr : it->second;
}
