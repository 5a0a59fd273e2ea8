#pragma once

#include "objects/Asset.h"

#include <string>
#include <vector>

/// A 2D texture read from the texture folder and uploaded on the main thread.
class Texture : public Asset
{
public:
    explicit Texture(const std::string& fileName);
    ~Texture() override;
    /// Creates the GL texture from the file bytes (main thread).
    void Upload();

    unsigned int glName = 0;
    bool read = false;
    bool uploaded = false;
    std::vector<unsigned char> bytes;
};
