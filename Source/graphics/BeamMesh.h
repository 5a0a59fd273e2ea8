#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

/// The strip of a beam, built on the CPU: straight, or a Catmull-Rom curve through randomly displaced
/// control points that Regenerate swings with a wave. Build and Regenerate touch no GL; Upload does
/// (main thread), and creates the GL objects on its first call.
class BeamMesh
{
public:
    /// Points a curved ray aims for.
    static constexpr int CurvePoints = 200;
    /// Entries 16-bit indices can address; a build stops adding points there.
    static constexpr std::size_t MaxEntries = 65536;

    BeamMesh() = default;
    ~BeamMesh();
    BeamMesh(const BeamMesh&) = delete;
    BeamMesh& operator=(const BeamMesh&) = delete;

    /// New strips between the points with fresh random displacements (mode 0 straight, 1 and 2 curved).
    void Build(const glm::vec3& start, const glm::vec3& end, float segmentLength, float deviation);
    /// The curved strips again through the stored displacements scaled by the wave; nothing random.
    void Regenerate(const glm::vec3& start, const glm::vec3& end, float wave);
    /// Empties positions, texture coordinates and indices.
    void Clear();
    /// Sends the non-empty arrays to the GL buffers; main thread.
    void Upload();

    int mode = 0;
    int rays = 1;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> texCoords;
    std::vector<std::uint16_t> indices;
    std::vector<std::vector<glm::vec3>> displacements;
    float segmentCount = 0.0f;
    float segmentLength = 0.0f;
    float length = 0.0f;
    unsigned vertexArray = 0;
    unsigned positionBuffer = 0;
    unsigned indexBuffer = 0;
    unsigned texCoordBuffer = 0;

private:
    /// Adds the two ribbon entries of a point and, after a ray's first point, its two triangles.
    void AddPoint(const glm::vec3& point, float u, bool firstOfRay);
    void BuildStraight(const glm::vec3& start, const glm::vec3& end, float deviation, std::vector<glm::vec3>& list);
    void BuildCurved(const glm::vec3& start, const glm::vec3& end, float deviation, std::vector<glm::vec3>& list);
    /// The spline points through the control points; u moves by du before each point.
    void AddSpline(const std::vector<glm::vec3>& c, int pointsPerSpan, float u, float du);
    void CreateGLObjects();
};

/// A random unit vector perpendicular to the direction; (0, 1, 0) for a zero direction.
glm::vec3 RandomPerpendicular(const glm::vec3& direction);
/// Segments of a curved build for a beam of that length: length / segment length (1 when the segment
/// length is 0), at least 4.
float CurvedSegmentCount(float length, float segmentLength);
/// Spline points per span for that segment count: 200 / (segments - 1), at least 1.
int PointsPerSpan(float segmentCount);
