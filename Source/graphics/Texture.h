#pragma once

#include "objects/Asset.h"

/// A texture asset: read on a loader thread, uploaded on the main thread.
class Texture : public Asset
{
public:
    explicit Texture(const std::string& name) : Asset(0, name) {}

    unsigned glName = 0;       // texture object; 0 until uploaded
    bool uploadedFlag = false; // the GL texture exists
};
