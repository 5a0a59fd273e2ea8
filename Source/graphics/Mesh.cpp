#include "graphics/Mesh.h"

#include "platform/Paths.h"

#include <GL/glew.h>

#include <cstdio>
#include <fstream>
#include <sstream>

Mesh::Mesh(const std::string& fileName) : Asset(ASSET_MESH, fileName)
{
    LoadObj(NativePath(".\\Assets\\Meshes\\" + fileName));
}

Mesh::~Mesh()
{
    if (created)
    {
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &vao);
    }
}

bool Mesh::LoadObj(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::vector<float> v, vt, vn;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream s(line);
        std::string tag;
        s >> tag;
        float a = 0, b = 0, c = 0;
        if (tag == "v" && (s >> a >> b >> c))
            v.insert(v.end(), {a, b, c});
        else if (tag == "vt" && (s >> a >> b))
            vt.insert(vt.end(), {a, b});
        else if (tag == "vn" && (s >> a >> b >> c))
            vn.insert(vn.end(), {a, b, c});
        else if (tag == "f")
        {
            std::string corner;
            while (s >> corner)
            {
                unsigned p = 0, t = 0, n = 0;
                if (std::sscanf(corner.c_str(), "%u/%u/%u", &p, &t, &n) != 3 || p * 3 > v.size() || t * 2 > vt.size() ||
                    n * 3 > vn.size() || p == 0 || t == 0 || n == 0)
                    continue;
                positions.insert(positions.end(), v.begin() + (p - 1) * 3, v.begin() + p * 3);
                uvs.insert(uvs.end(), vt.begin() + (t - 1) * 2, vt.begin() + t * 2);
                normals.insert(normals.end(), vn.begin() + (n - 1) * 3, vn.begin() + n * 3);
                tangents.insert(tangents.end(), {1, 0, 0, 1});
                indices.push_back(static_cast<unsigned short>(indices.size()));
            }
        }
    }
    return true;
}

void Mesh::Upload()
{
    if (!created)
    {
        glGenVertexArrays(1, &vao);
        glGenBuffers(5, buffers);
        created = true;
    }
    glBindVertexArray(vao);
    const std::vector<float>* arrays[4] = {&positions, &uvs, &normals, &tangents};
    const int sizes[4] = {3, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
    {
        glBindBuffer(GL_ARRAY_BUFFER, buffers[i]);
        glBufferData(GL_ARRAY_BUFFER, arrays[i]->size() * sizeof(float), arrays[i]->data(), GL_STATIC_DRAW);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(i);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[4]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(unsigned short), indices.data(), GL_STATIC_DRAW);
}
