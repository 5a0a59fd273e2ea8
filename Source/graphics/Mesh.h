#pragma once

#include "objects/Asset.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

/// A mesh asset read from the OBJ subset (positions, uvs, normals, triangles): the constructor parses
/// and indexes it on any thread; Upload fills the GL buffers on the main thread.
class Mesh : public Asset
{
public:
    /// Distinct vertices a mesh can address with 16-bit indices.
    static constexpr size_t MaxVertices = 65536;

    explicit Mesh(const std::string& name);
    ~Mesh() override;

    /// Reads an OBJ file; false when it cannot be opened.
    bool LoadObj(const std::string& path);
    /// Reads the nine 1-based indices of a face line's corners (position/uv/normal); a missing one is -1.
    /// Sets wasFullForm when all nine were written.
    static bool ParseFace(const std::string& line, int indices[9], bool& wasFullForm);
    /// Merges identical corners into indexed vertices.
    void BuildIndices(const std::vector<glm::vec3>& cornerPositions, const std::vector<glm::vec2>& cornerUvs,
                      const std::vector<glm::vec3>& cornerNormals);
    /// Per-vertex tangents with handedness in w.
    void ComputeTangents();
    /// Empties the five arrays.
    void Clear();
    /// Creates the vertex array and buffers on the first call and fills them; main thread.
    void Upload();
    void ReleaseGpuObjects() override;

    const std::vector<glm::vec3>& GetPositions() const { return positions; }
    const std::vector<glm::vec3>& GetNormals() const { return normals; }
    const std::vector<glm::vec2>& GetUvs() const { return uvs; }
    const std::vector<glm::vec4>& GetTangents() const { return tangents; }
    const std::vector<std::uint16_t>& GetIndices() const { return indices; }
    size_t GetIndexCount() const { return indices.size(); }
    unsigned GetVertexArray() const { return vertexArray; }
    bool IsCreated() const { return created; }

private:
    struct FaceReport;
    void AddFace(const std::string& rest, FaceReport& report, std::vector<glm::vec3>& cornerPositions,
                 std::vector<glm::vec2>& cornerUvs, std::vector<glm::vec3>& cornerNormals) const;
    void Report(const FaceReport& report) const;
    void UploadArray(unsigned buffer, unsigned attribute, int components, const void* data, size_t bytes);

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint16_t> indices;
    std::vector<glm::vec4> tangents;
    unsigned vertexArray = 0;
    unsigned positionBuffer = 0, normalBuffer = 0, indexBuffer = 0, uvBuffer = 0, tangentBuffer = 0;
    bool created = false;
    // Temporary lists while the file is read.
    std::vector<glm::vec3> filePositions;
    std::vector<glm::vec2> fileUvs;
    std::vector<glm::vec3> fileNormals;
    bool tooManyVertices = false;
};
