#pragma once

#include "objects/AssetType.h"

#include <atomic>
#include <string>

/// Base of every file-backed asset the ResourcesManager holds by name and counts by reference.
/// Each derived class loads its file in its constructor.
class Asset
{
public:
    Asset(int type, const std::string& name);
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    /// Frees GL objects while the context still exists; the destructor then frees only memory.
    virtual void ReleaseGpuObjects() {}

    int GetType() const { return type; }
    const std::string& GetName() const { return name; }
    /// The file's modification time when the asset was loaded, 0 when missing (always 0 for sounds).
    long long GetFileTime() const { return fileTime; }
    /// Reads the file's modification time now, for the hot-reload check.
    long long CurrentFileTime() const;

    /// Set when holders must look their asset up again by name.
    std::atomic<bool> replaced{false};
    /// Set on the default assets only.
    std::atomic<bool> isDefault{false};
    /// Frames left before an unreferenced asset is unloaded; changed under the "Assets" lock.
    int unloadCountdown = 10;

    static constexpr int UnloadFrames = 10;

protected:
    int type;
    std::string name;
    long long fileTime = 0;
};

/// The folder an asset type loads from, in "/" form, taking editor mode into account.
std::string AssetFolder(int type);
/// The folder of the ShaderData files, in "/" form.
std::string ShaderDataFolder();
