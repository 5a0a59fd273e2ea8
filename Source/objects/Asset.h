#pragma once

#include <string>

enum AssetType { ASSET_TEXTURE = 0, ASSET_MESH = 1, ASSET_SHADER = 2, ASSET_SOUND = 3 };

/// A named, reference-counted file the ResourcesManager holds.
class Asset
{
public:
    Asset(int type, const std::string& name) : type(type), name(name) {}
    virtual ~Asset() = default;
    int GetType() const { return type; }
    const std::string& GetName() const { return name; }

    int type = 0;
    std::string name;
    bool replaced = false;
    bool isDefault = false;
};
