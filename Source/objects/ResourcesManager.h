#pragma once

#include "core/ISystem.h"

#include <map>
#include <memory>
#include <string>

class Asset;

/// Holds every asset by file name, counted by reference, with a default asset per type.
class ResourcesManager : public ISystem
{
public:
    ResourcesManager();
    ~ResourcesManager() override;
    /// The one manager, or null.
    static ResourcesManager* Get();

    void Update(float) override {}
    std::string GetName() const override { return "ResourcesManager"; }

    /// Counts a reference to the named asset and answers with the type's default asset until it is loaded.
    Asset* GetAsset(int type, const std::string& name);
    /// The asset held under the name (the default while loading), or null.
    Asset* FindAsset(const std::string& name);
    /// Gives back one reference.
    void ReleaseAsset(const std::string& name);
    /// Replaces the named asset with a fresh one and flags it as replaced (main thread).
    void ReloadAsset(const std::string& name);

private:
    struct Entry
    {
        Asset* asset = nullptr;
        int count = 0;
    };
    std::unique_ptr<Asset> defaultTexture;
    std::map<std::string, Entry> assets;
    static ResourcesManager* instance;
};
