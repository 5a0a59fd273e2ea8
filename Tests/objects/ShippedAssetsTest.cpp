/*
 * Checks the textures and sounds that stay loaded for a whole run against the real game folder.
 * One table drives one loop: each entry is resolved to a path, checked for presence and size,
 * created through the resources manager, then cast by its table type and inspected. The type in
 * the table must be right, because static_cast does not check what the object really is.
 */
#include "MessageRecorder.h"

#include "audio/FMODSound.h"
#include "graphics/DdsImage.h"
#include "graphics/Texture.h"
#include "objects/Asset.h"
#include "objects/ResourcesManager.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
/// Runs with Game/ as the working directory, as the game does.
struct InGameFolder
{
    // Member initialisers run before the constructor body, so this captures the folder before the
    // change.
    std::filesystem::path previous = std::filesystem::current_path();
    InGameFolder() { std::filesystem::current_path(OSTREL_GAME_DIR); }
    ~InGameFolder() { std::filesystem::current_path(previous); }
};

struct ShippedAsset
{
    int type;
    const char* name;
};

// The defaults, the loading screen's pictures and the ambience loops the resources manager holds for the whole run.
const ShippedAsset runAssets[] = {
    {TextureAsset, "DefaultTex.dds"},
    {TextureAsset, "Loading_LogoGlow.DDS"},
    {TextureAsset, "Loading_LogoSolid.DDS"},
    {TextureAsset, "Loading_Black.DDS"},
    {TextureAsset, "Loading01.DDS"},
    {TextureAsset, "Loading02.DDS"},
    {TextureAsset, "Loading03.DDS"},
    {TextureAsset, "Loading04.DDS"},
    {SoundAsset, "DefaultEmpty.wav"},
    {SoundAsset, "ambience_indoors_generic_01.ogg"},
    {SoundAsset, "ambience_indoors_generic_02.ogg"},
    {SoundAsset, "wind_outside_1.ogg"},
    {SoundAsset, "laserworld_loop.ogg"},
    {SoundAsset, "shadows_loop.ogg"},
    {SoundAsset, "maze_loop.ogg"},
};
}

TEST(ShippedAssets, EveryRunLongAssetIsShippedReadableAndSmall)
{
    InGameFolder game;
    MessageRecorder messages;
    for (const ShippedAsset& shipped : runAssets)
    {
        SCOPED_TRACE(shipped.name);
        const std::string path = NativePath(AssetFolder(shipped.type) + shipped.name);
        // ASSERT_ leaves the whole test at the first missing asset, so later entries go unchecked.
        // It also guards the next line, as file_size throws for a missing file.
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "exact case matters";
        EXPECT_LT(std::filesystem::file_size(path), 100u * 1024u);
        std::unique_ptr<Asset> asset(ResourcesManager::CreateAsset(shipped.type, shipped.name));
        ASSERT_NE(asset, nullptr);
        if (shipped.type == TextureAsset)
        {
            const auto& bytes = static_cast<Texture*>(asset.get())->GetBytes();
            DdsImage image;
            ASSERT_TRUE(ReadDds(bytes.data(), bytes.size(), image));
            EXPECT_GT(image.Width(), 0);
            EXPECT_GT(image.levels.size(), 1u) << "a mip chain";
        }
        else
        {
            const auto* sound = static_cast<FMODSound*>(asset.get());
            ASSERT_TRUE(sound->IsLoaded());
            EXPECT_GT(sound->GetFrameCount(), 0u);
        }
    }
    // The streamed caption is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().caption;
}
