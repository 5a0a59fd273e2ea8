/*
 * Turns OBJ text into indexed triangles with tangents and hands them to OpenGL. The constructor
 * runs LoadObj, where AddFace expands accepted faces into three parallel corner lists,
 * BuildIndices merges equal corners, and ComputeTangents then works on the merged arrays. None of
 * these steps makes a GL call. Upload comes later, creates the GL objects once and copies the
 * arrays, which stay in memory, so it can run again after ReleaseGpuObjects.
 */
#include "graphics/Mesh.h"

#include "platform/MessageBox.h"

#include <GL/glew.h>
#include <glm/geometric.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

// Tallies for one LoadObj call, which Report turns into at most one message per kind. A short-form
// face with a bad index counts in both shortForms and outOfRange.
struct Mesh::FaceReport
{
    int shortForms = 0;   // faces without all of position, uv and normal
    int unreadable = 0;   // face lines in none of the forms
    int outOfRange = 0;   // faces whose indices point outside the lists read so far
};

namespace
{
// Reads up to count floats from the text in the "C" number format whatever the locale.
template <size_t N>
void ReadFloats(const std::string& text, std::array<float, N>& values)
{
    // from_chars leaves its target untouched on failure, so these zeros stand in for missing
    // numbers: "1.5 2" read into three floats gives 1.5, 2 and 0.
    values.fill(0.0f);
    const char* at = text.c_str();
    const char* end = at + text.size();
    for (size_t i = 0; i < N; ++i)
    {
        // from_chars accepts neither leading blanks nor a plus sign, so both are stepped over by
        // hand.
        while (at < end && (*at == ' ' || *at == '\t'))
            ++at;
        if (at < end && *at == '+')
            ++at;
        auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc())
            return;
        at = next;
    }
}

bool InRange(int index, size_t size)
{
    return index >= 0 && size_t(index) < size;
}

// The corner record that decides merging: all eight floats compared bit for bit.
using CornerKey = std::array<std::uint32_t, 8>;

CornerKey KeyOf(const glm::vec3& p, const glm::vec2& t, const glm::vec3& n)
{
    const float values[8] = {p.x, p.y, p.z, t.x, t.y, n.x, n.y, n.z};
    CornerKey key;
    std::memcpy(key.data(), values, sizeof values);
    return key;
}
}

Mesh::Mesh(const std::string& name) : Asset(MeshAsset, name)
{
    LoadObj(AssetFolder(MeshAsset) + name);
}

Mesh::~Mesh()
{
    ReleaseGpuObjects();
}

void Mesh::ReleaseGpuObjects()
{
    if (!created)
        return;
    const GLuint buffers[] = {positionBuffer, normalBuffer, indexBuffer, uvBuffer, tangentBuffer};
    glDeleteBuffers(5, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    // The zeroed names and the cleared flag make a second release do nothing and let a later
    // Upload generate new objects.
    vertexArray = positionBuffer = normalBuffer = indexBuffer = uvBuffer = tangentBuffer = 0;
    created = false;
}

bool Mesh::LoadObj(const std::string& path)
{
    std::ifstream file(path);
    // This return comes before anything is cleared, so a failed open leaves the arrays as they
    // were.
    if (!file)
    {
        ShowMessageBox(" Mesh Loading Error", name + ": Impossible to open the file :(");
        return false;
    }
    filePositions.clear();
    fileUvs.clear();
    fileNormals.clear();
    std::vector<glm::vec3> cornerPositions, cornerNormals;
    std::vector<glm::vec2> cornerUvs;
    FaceReport report;
    std::string line;
    while (std::getline(file, line))
    {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word))
            continue;
        std::string rest;
        std::getline(words, rest);
        if (word == "v" || word == "vn")
        {
            std::array<float, 3> v;
            ReadFloats(rest, v);
            (word == "v" ? filePositions : fileNormals).emplace_back(v[0], v[1], v[2]);
        }
        else if (word == "vt")
        {
            std::array<float, 2> t;
            ReadFloats(rest, t);
            fileUvs.emplace_back(t[0], t[1]);
        }
        else if (word == "f")
            AddFace(rest, report, cornerPositions, cornerUvs, cornerNormals);
    }
    Report(report);
    BuildIndices(cornerPositions, cornerUvs, cornerNormals);
    ComputeTangents();
    filePositions.clear();
    fileUvs.clear();
    fileNormals.clear();
    return true;
}

// Tries the full form first, then position//normal, position/uv and bare positions; a form matches
// only when sscanf fills all its fields. For "1//2 3//2 4//2" the second form matches and idx
// becomes 1 -1 2 3 -1 2 4 -1 2. When it returns false, idx may hold leftovers of the last attempt.
bool Mesh::ParseFace(const std::string& line, int idx[9], bool& wasFullForm)
{
    for (int i = 0; i < 9; ++i)
        idx[i] = -1;
    const char* text = line.c_str();
    wasFullForm = std::sscanf(text, "%d/%d/%d %d/%d/%d %d/%d/%d", &idx[0], &idx[1], &idx[2], &idx[3], &idx[4],
                              &idx[5], &idx[6], &idx[7], &idx[8]) == 9;
    if (wasFullForm)
        return true;
    // A failed attempt may already have written some entries, so they are reset before the next
    // one to keep missing indices at -1.
    for (int i = 0; i < 9; ++i)
        idx[i] = -1;
    if (std::sscanf(text, "%d//%d %d//%d %d//%d", &idx[0], &idx[2], &idx[3], &idx[5], &idx[6], &idx[8]) == 6)
        return true;
    for (int i = 0; i < 9; ++i)
        idx[i] = -1;
    if (std::sscanf(text, "%d/%d %d/%d %d/%d", &idx[0], &idx[1], &idx[3], &idx[4], &idx[6], &idx[7]) == 6)
        return true;
    for (int i = 0; i < 9; ++i)
        idx[i] = -1;
    return std::sscanf(text, "%d %d %d", &idx[0], &idx[3], &idx[6]) == 3;
}

// Appends three corners to each list or nothing at all, so the lists keep equal lengths divisible
// by three, as BuildIndices requires.
void Mesh::AddFace(const std::string& rest, FaceReport& report, std::vector<glm::vec3>& cornerPositions,
                   std::vector<glm::vec2>& cornerUvs, std::vector<glm::vec3>& cornerNormals) const
{
    int idx[9];
    bool fullForm = false;
    if (!ParseFace(rest, idx, fullForm))
    {
        ++report.unreadable;
        return;
    }
    if (!fullForm)
        ++report.shortForms;
    // A missing index goes from -1 to -2 and a written 0 becomes -1; on the first corner either
    // one marks the attribute as absent.
    for (int& i : idx)
        --i; // 1-based in the file
    // An attribute whose first corner has no index is zero for the whole face; otherwise every
    // corner's index must name an element already read.
    const size_t sizes[3] = {filePositions.size(), fileUvs.size(), fileNormals.size()};
    bool present[3];
    for (int a = 0; a < 3; ++a)
    {
        present[a] = idx[a] >= 0;
        if (present[a] && !(InRange(idx[a], sizes[a]) && InRange(idx[3 + a], sizes[a]) && InRange(idx[6 + a], sizes[a])))
        {
            ++report.outOfRange;
            return;
        }
    }
    for (int c = 0; c < 3; ++c)
    {
        cornerPositions.push_back(present[0] ? filePositions[idx[3 * c]] : glm::vec3(0.0f));
        cornerUvs.push_back(present[1] ? fileUvs[idx[3 * c + 1]] : glm::vec2(0.0f));
        cornerNormals.push_back(present[2] ? fileNormals[idx[3 * c + 2]] : glm::vec3(0.0f));
    }
}

void Mesh::Report(const FaceReport& report) const
{
    // One message of each kind per file: a large export would otherwise raise one box per line.
    if (report.shortForms > 0)
        ShowMessageBox("Mesh Loading Warning", name + ": File would be loaded but probably the .obj is not the correct format");
    if (report.unreadable > 0)
        ShowMessageBox(" Mesh Loading Error", name + ": File can't be read by our simple parser :(");
    if (report.outOfRange > 0)
        ShowMessageBox(" Mesh Loading Error", name + ": " + std::to_string(report.outOfRange) +
                                                  " faces refer to elements the file does not have and were skipped");
}

void Mesh::Clear()
{
    positions.clear();
    normals.clear();
    uvs.clear();
    indices.clear();
    tangents.clear();
}

// Gives each distinct corner one vertex, in the order first seen. Two triangles sharing an edge
// with equal attributes have six corners but yield four vertices and, for example, the indices 0 1
// 2 0 2 3.
void Mesh::BuildIndices(const std::vector<glm::vec3>& cornerPositions, const std::vector<glm::vec2>& cornerUvs,
                        const std::vector<glm::vec3>& cornerNormals)
{
    Clear();
    tooManyVertices = false;
    std::map<CornerKey, std::uint16_t> known;
    for (size_t first = 0; first + 2 < cornerPositions.size(); first += 3)
    {
        CornerKey keys[3];
        size_t newCorners = 0;
        for (size_t c = 0; c < 3; ++c)
        {
            keys[c] = KeyOf(cornerPositions[first + c], cornerUvs[first + c], cornerNormals[first + c]);
            // The triangle's own earlier corners are not in the map yet, so they are compared
            // directly; otherwise a new corner used twice would be counted twice.
            const bool repeated = known.count(keys[c]) != 0 || (c > 0 && keys[c] == keys[0]) || (c > 1 && keys[c] == keys[1]);
            newCorners += repeated ? 0 : 1;
        }
        // A whole triangle stays out rather than pointing at a wrapped index.
        if (positions.size() + newCorners > MaxVertices)
        {
            // With 65535 vertices stored, a triangle adding one still fits, at index 65535. One
            // adding two ends the loop, and the triangles after it are left out as well.
            tooManyVertices = true;
            break;
        }
        for (size_t c = 0; c < 3; ++c)
        {
            auto found = known.find(keys[c]);
            if (found == known.end())
            {
                const size_t i = first + c;
                positions.push_back(cornerPositions[i]);
                uvs.push_back(cornerUvs[i]);
                normals.push_back(cornerNormals[i]);
                found = known.emplace(keys[c], std::uint16_t(positions.size() - 1)).first;
            }
            indices.push_back(found->second);
        }
    }
    if (tooManyVertices)
        ShowMessageBox(" Mesh Loading Error", name + ": the mesh has more than 65536 vertices; the faces past the limit are left out");
}

// Solves each triangle's edges for the directions in which u and v grow, sums them per vertex,
// then makes the u direction perpendicular to the normal. That projection is exact only for
// normals of unit length.
void Mesh::ComputeTangents()
{
    std::vector<glm::vec3> s(positions.size(), glm::vec3(0.0f)), t(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const std::uint16_t i1 = indices[i], i2 = indices[i + 1], i3 = indices[i + 2];
        const glm::vec3 x1 = positions[i2] - positions[i1], x2 = positions[i3] - positions[i1];
        const float s1 = uvs[i2].x - uvs[i1].x, t1 = uvs[i2].y - uvs[i1].y;
        const float s2 = uvs[i3].x - uvs[i1].x, t2 = uvs[i3].y - uvs[i1].y;
        const float d = s1 * t2 - s2 * t1;
        // d is twice the signed uv area. It is zero when the uvs coincide or are absent, and a
        // zero r then lets the triangle add nothing instead of dividing by zero.
        const float r = d == 0.0f ? 0.0f : 1.0f / d;
        const glm::vec3 sdir = r * (t2 * x1 - t1 * x2), tdir = r * (s1 * x2 - s2 * x1);
        for (std::uint16_t v : {i1, i2, i3})
        {
            s[v] += sdir;
            t[v] += tdir;
        }
    }
    tangents.clear();
    for (size_t v = 0; v < positions.size(); ++v)
    {
        const glm::vec3& n = normals[v];
        const glm::vec3& acc = s[v];
        glm::vec3 tangent(0.0f);
        if (glm::length(acc) != 0.0f)
        {
            // Removes the part along the normal. If hardly anything is left, the tangent stays
            // zero rather than being divided by a length near zero.
            const glm::vec3 o = acc - n * glm::dot(n, acc);
            const bool tiny = std::fabs(o.x) < 0.0001f && std::fabs(o.y) < 0.0001f && std::fabs(o.z) < 0.0001f;
            const float length = glm::length(o);
            if (!tiny && !(length > -0.0001f && length < 0.0001f))
                tangent = o / length;
        }
        // With normal (0,0,1), u along +x and v along +y, the cross product points along +y and w
        // is 1. With u along -x it points along -y and w is -1, which marks mirrored uvs.
        const float w = glm::dot(glm::cross(n, acc), t[v]) < 0.0f ? -1.0f : 1.0f;
        tangents.emplace_back(tangent, w);
    }
}

void Mesh::Upload()
{
    if (!created)
    {
        glGenVertexArrays(1, &vertexArray);
        GLuint buffers[5];
        glGenBuffers(5, buffers);
        positionBuffer = buffers[0];
        normalBuffer = buffers[1];
        indexBuffer = buffers[2];
        uvBuffer = buffers[3];
        tangentBuffer = buffers[4];
        created = true;
    }
    // The vertex array records the attribute setup and the index buffer binding made below, so it
    // must be bound first. It is still bound on return.
    glBindVertexArray(vertexArray);
    UploadArray(positionBuffer, 0, 3, positions.data(), positions.size() * sizeof(glm::vec3));
    UploadArray(uvBuffer, 1, 2, uvs.data(), uvs.size() * sizeof(glm::vec2));
    UploadArray(normalBuffer, 2, 3, normals.data(), normals.size() * sizeof(glm::vec3));
    UploadArray(tangentBuffer, 3, 4, tangents.data(), tangents.size() * sizeof(glm::vec4));
    if (!indices.empty())
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
}

void Mesh::UploadArray(unsigned buffer, unsigned attribute, int components, const void* data, size_t bytes)
{
    if (bytes == 0)
    {
        glDisableVertexAttribArray(attribute);
        return;
    }
    // glVertexAttribPointer takes the buffer bound here as its source, so the bind must come
    // first; the null pointer then means offset 0 and the zero stride means tightly packed.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}
