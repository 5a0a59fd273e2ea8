#pragma once

#include "objects/Asset.h"

#include <string>
#include <vector>

/// An indexed triangle mesh read from an OBJ file and uploaded on the main thread.
class Mesh : public Asset
{
public:
    explicit Mesh(const std::string& fileName);
    ~Mesh() override;
    /// Reads positions, uvs and normals of a triangulated OBJ file.
    bool LoadObj(const std::string& path);
    /// Creates the vertex array and buffers (main thread).
    void Upload();
    int GetIndexCount() const { return static_cast<int>(indices.size()); }

    std::vector<float> positions, normals, uvs, tangents;
    std::vector<unsigned short> indices;
    unsigned int vao = 0;
    unsigned int buffers[5] = {};
    bool created = false;
};
