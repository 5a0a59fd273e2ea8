#pragma once

#include <string>

/// A named, reference-counted file-backed asset held by the ResourcesManager.
class Asset
{
public:
    Asset(int type, const std::string& name) : type(type), name(name) {}
    virtual ~Asset() = default;

    int type = 0;              // 0 texture, 1 mesh, 2 shader, 3 sound
    std::string name;
    bool replacedFlag = false; // holders look the asset up again by name
    bool defaultFlag = false;  // set on the default assets only
};
