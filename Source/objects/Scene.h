#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

/// One box of the world with an object file of its own and the scenes streamed in with it.
class Scene
{
public:
    /// True when the point lies in the box; both bounds count as inside.
    bool Contains(float x, float y, float z) const;
    /// The scene's name: the file name of its object file in the levels folder.
    std::string GetName() const { return Name; }
    /// Queues the twelve edges of the box as debug lines in that colour.
    void DebugDraw(const glm::vec3& colour) const;

    std::vector<std::string> Relatives;      // related scene names, in file order
    glm::vec3 HalfExtents{0.0f};
    int Id = 0;                              // 1 for the first scene of the list, and so on
    glm::vec3 Centre{0.0f};
    glm::vec3 Offset{0.0f};                  // added to the positions of the file's top-level objects
    std::string Name;
};
