#pragma once

/// The asset kinds; the numbers key the defaults, the load requests and the graphics tasks.
enum AssetType : int
{
    TextureAsset = 0,
    MeshAsset = 1,
    ShaderAsset = 2,
    SoundAsset = 3,
};
