/*
 * Finds touching pairs of boxes by sorting them along one axis and comparing each only with those
 * that start before it ends. The axis is chosen anew on every call from the spread of the centres,
 * since a wide spread leaves fewer boxes to compare.
 */
#include "physics/SweepAndPrune.h"

#include <algorithm>

int SweepAndPrune::WidestAxis(const std::vector<Box>& boxes)
{
    glm::vec3 sum(0.0f), sumOfSquares(0.0f);
    for (const Box& box : boxes)
    {
        glm::vec3 centre = 0.5f * (box.lo + box.hi);
        sum += centre;
        sumOfSquares += centre * centre;
    }
    float n = static_cast<float>(boxes.size());
    // The variance times n, which ranks the axes just as well. Centres 0 and 4 give 16 - 16 / 2 =
    // 8. The division needs at least one box, and FindPairs returns early below two.
    glm::vec3 spread = sumOfSquares - sum * sum / n;
    if (spread.y > spread.x && spread.y >= spread.z)
        return 1;
    return spread.z > spread.x ? 2 : 0;
}

void SweepAndPrune::FindPairs(const std::vector<Box>& boxes, std::vector<std::pair<int, int>>& pairs)
{
    pairs.clear();
    if (boxes.size() < 2)
        return;
    const int axis = WidestAxis(boxes);
    const int other1 = (axis + 1) % 3, other2 = (axis + 2) % 3;
    sorted.assign(boxes.begin(), boxes.end());
    std::sort(sorted.begin(), sorted.end(), [axis](const Box& a, const Box& b) { return a.lo[axis] < b.lo[axis]; });
    const std::size_t count = sorted.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Box& a = sorted[i];
        const float end = a.hi[axis];
        // The sort lets the scan stop at the first box that starts beyond the end: for a box from
        // 0 to 3, those starting at 1 and 3 are compared and one at 5 ends it. Looking only at
        // later boxes reports a pair once.
        for (std::size_t j = i + 1; j < count && sorted[j].lo[axis] <= end; ++j)
        {
            const Box& b = sorted[j];
            if (!a.seeks && !b.seeks)
                continue;
            if (b.lo[other1] <= a.hi[other1] && a.lo[other1] <= b.hi[other1] && b.lo[other2] <= a.hi[other2] &&
                a.lo[other2] <= b.hi[other2])
                pairs.emplace_back(a.id, b.id);
        }
    }
}
