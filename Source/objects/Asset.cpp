/*
 * Maps asset types to folders and records each file's modification time at construction, so that a
 * later CurrentFileTime can be compared with it. Sounds skip the file and keep 0.
 */
#include "objects/Asset.h"

#include "objects/ResourcesManager.h"
#include "platform/Paths.h"

namespace
{
bool EditorMode()
{
    const ResourcesManager* resources = ResourcesManager::Get();
    // Without a resources manager the game folders apply.
    return resources && resources->IsEditorMode();
}

// In editor mode ".\Assets\Meshes\" gains a dot and becomes "..\Assets\Meshes\".
std::string ModeFolder(const std::string& gameFolder)
{
    // Editor mode runs one level down, so its folders start with "..".
    return NativePath(EditorMode() ? "." + gameFolder : gameFolder);
}
}

Asset::Asset(int type, const std::string& name) : type(type), name(name)
{
    if (type != SoundAsset)
        fileTime = CurrentFileTime();
}

long long Asset::CurrentFileTime() const
{
    if (type == SoundAsset)
        return 0;
    return FileModificationTime(AssetFolder(type) + name);
}

std::string AssetFolder(int type)
{
    switch (type)
    {
    case TextureAsset: return ModeFolder(".\\Assets\\Textures\\");
    case MeshAsset: return ModeFolder(".\\Assets\\Meshes\\");
    case ShaderAsset: return ModeFolder(".\\Assets\\Shaders\\");
    case SoundAsset: return ModeFolder(".\\Assets\\Sounds\\");
    // An unknown type gives an empty folder, leaving the bare name as the path.
    default: return {};
    }
}

std::string ShaderDataFolder()
{
    return ModeFolder(".\\Assets\\ShaderData\\");
}
