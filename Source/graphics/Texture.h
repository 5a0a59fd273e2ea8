#pragma once

#include "objects/Asset.h"

#include <cstdint>
#include <string>
#include <vector>

/// A texture asset: the constructor reads the file's bytes on any thread; Upload makes the GL texture
/// on the main thread (DDS with its own mip chain, other images decoded and given mipmaps).
class Texture : public Asset
{
public:
    explicit Texture(const std::string& name);
    ~Texture() override;

    /// Reads the whole file into memory; a missing file is left unread without a message.
    void ReadFile(const std::string& path);
    /// Creates the GL texture from the bytes; main thread. A second call replaces the first texture.
    void Upload();
    void ReleaseGpuObjects() override;

    unsigned GetGLName() const { return glName; }
    bool IsRead() const { return isRead; }
    bool IsUploaded() const { return isUploaded; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    /// Mip levels of the uploaded texture.
    int GetLevelCount() const { return levelCount; }
    const std::vector<std::uint8_t>& GetBytes() const { return bytes; }

private:
    bool UploadDds();
    bool UploadImage();
    void ReportFailure() const;

    unsigned glName = 0;
    bool isRead = false;
    bool isUploaded = false;
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    int levelCount = 0;
};
