/*
 * Turns the outcomes of an insertion's edge tests into one interval per axis for the lower bound
 * and one for the upper, then checks new bounds against them. Start opens the intervals, the two
 * recording methods narrow them, and Holds answers false until the caller has set valid.
 */
#include "objects/LeafStay.h"

#include <algorithm>
#include <limits>

void LeafStay::Start(const IShape* recorded, bool enlargedCubes)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Infinite limits mean no constraint, so an axis without tests accepts any finite bound.
    minimumAbove = glm::vec3(-infinity);
    minimumAtMost = glm::vec3(infinity);
    maximumAtLeast = glm::vec3(-infinity);
    maximumBelow = glm::vec3(infinity);
    shape = recorded;
    enlarged = enlargedCubes;
    valid = false;
    rootHit = false;
}

void LeafStay::MinimumAtMost(int axis, float edge, bool result)
{
    // Edge 8 with true and edge 4 with false leave 4 < boundsMin <= 8.
    if (result)
        minimumAtMost[axis] = std::min(minimumAtMost[axis], edge);
    else
        minimumAbove[axis] = std::max(minimumAbove[axis], edge);
}

void LeafStay::MaximumAtLeast(int axis, float edge, bool result)
{
    // Edge 4 with true and edge 8 with false leave 4 <= boundsMax < 8.
    if (result)
        maximumAtLeast[axis] = std::max(maximumAtLeast[axis], edge);
    else
        maximumBelow[axis] = std::min(maximumBelow[axis], edge);
}

bool LeafStay::Holds(const IShape* candidate, bool enlargedCubes, const glm::vec3& boundsMin,
                     const glm::vec3& boundsMax) const
{
    if (!valid || candidate != shape || enlargedCubes != enlarged)
        return false;
    // Written so that a NaN bound fails: its tests cannot be told apart from the recorded ones.
    for (int axis = 0; axis < 3; ++axis)
        if (!(boundsMin[axis] > minimumAbove[axis] && boundsMin[axis] <= minimumAtMost[axis] &&
              boundsMax[axis] >= maximumAtLeast[axis] && boundsMax[axis] < maximumBelow[axis]))
            return false;
    return true;
}
