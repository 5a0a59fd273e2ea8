#pragma once

#include <glm/vec3.hpp>

struct IShape;

/// What the last octree insertion of a one-shape object compared: for each cube test it made, the
/// side of the test's edge on which the shape's bounds lay. While new bounds lie on the same sides of
/// every edge, an insertion would take exactly the same path and end in the same leaves.
class LeafStay
{
public:
    /// Starts recording an insertion of the shape (with cubes enlarged or not); no edge is known yet.
    void Start(const IShape* shape, bool enlarged);
    /// The test boundsMin[axis] <= edge came out as result.
    void MinimumAtMost(int axis, float edge, bool result);
    /// The test edge <= boundsMax[axis] came out as result.
    void MaximumAtLeast(int axis, float edge, bool result);
    /// Whether an insertion of the shape with these bounds would make every recorded test come out the same.
    bool Holds(const IShape* shape, bool enlarged, const glm::vec3& boundsMin, const glm::vec3& boundsMax) const;

    bool valid = false;
    bool rootHit = false;   // what the insertion returned

private:
    // minimumAbove < boundsMin <= minimumAtMost and maximumAtLeast <= boundsMax < maximumBelow, per axis.
    glm::vec3 minimumAbove{0.0f};
    glm::vec3 minimumAtMost{0.0f};
    glm::vec3 maximumAtLeast{0.0f};
    glm::vec3 maximumBelow{0.0f};
    const IShape* shape = nullptr;
    bool enlarged = false;
};
