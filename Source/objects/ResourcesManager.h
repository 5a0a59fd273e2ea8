#pragma once

#include "core/ISystem.h"

#include <map>
#include <string>

class Asset;

/// Holds every asset by file name, with one default asset per type.
class ResourcesManager : public ISystem
{
public:
    ResourcesManager();
    ~ResourcesManager() override;
    void Update(float) override {}
    std::string GetName() const override { return "ResourcesManager"; }

    /// The asset of that name, loaded on first request (textures and meshes queue their upload).
    Asset* GetAsset(int type, const std::string& name);
    /// The held asset, or null when the name is not held.
    Asset* FindAsset(const std::string& name);
    /// Gives back one reference.
    void ReleaseAsset(const std::string& name);
    /// The default asset of a type, or null.
    Asset* GetDefaultAsset(int type);

    static inline ResourcesManager* instance = nullptr;

    struct Entry
    {
        Asset* asset = nullptr;
        int count = 0;
    };
    std::map<int, Asset*> defaults;
    std::map<std::string, Entry> assets;
};
