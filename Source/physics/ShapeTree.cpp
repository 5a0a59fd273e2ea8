/*
 * Finds the boxes a segment may cross without testing them all. Build copies the items, reorders
 * them and lays the nodes out depth first in one array; Refit renews the bounds in that layout
 * after items moved, and Crossed walks it from node 0. Since the items are reordered, callers know
 * them by id and not by place. Crossed works on a stack shared by all queries of a tree, so two
 * threads must not query one tree at once.
 */
#include "physics/ShapeTree.h"

#include <glm/common.hpp>

#include <algorithm>

namespace
{
constexpr int LeafSize = 4;
}

void ShapeTree::Build(const std::vector<Item>& given)
{
    items = given;
    nodes.clear();
    if (!items.empty())
        BuildRange(0, static_cast<int>(items.size()));
}

void ShapeTree::BoundRange(Node& node, int first, int count) const
{
    // Starts from the first item, so count must be at least 1.
    node.lo = items[first].lo;
    node.hi = items[first].hi;
    for (int i = first + 1; i < first + count; ++i)
    {
        node.lo = glm::min(node.lo, items[i].lo);
        node.hi = glm::max(node.hi, items[i].hi);
    }
}

int ShapeTree::BuildRange(int first, int count)
{
    // The node is addressed by index throughout, because the recursive calls grow the vector and
    // would leave a reference dangling. Ten items split into 5 and 5, then each 5 into leaves of 2
    // and 3: the root is node 0, its first child node 1 and its second node 4.
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    BoundRange(nodes[index], first, count);
    if (count <= LeafSize)
    {
        nodes[index].first = first;
        nodes[index].count = count;
        return index;
    }
    // Split at the median of the centres along the axis on which they spread most.
    glm::vec3 lo = items[first].lo + items[first].hi, hi = lo;
    for (int i = first + 1; i < first + count; ++i)
    {
        // This is twice the centre; the halving is left out since only comparisons follow.
        glm::vec3 centre = items[i].lo + items[i].hi;
        lo = glm::min(lo, centre);
        hi = glm::max(hi, centre);
    }
    glm::vec3 extent = hi - lo;
    int axis = extent.y > extent.x ? 1 : 0;
    if (extent.z > extent[axis])
        axis = 2;
    const int half = count / 2;
    // Splitting by count and not by position leaves both halves non-empty even when all centres
    // coincide, so the recursion ends.
    std::nth_element(items.begin() + first, items.begin() + first + half, items.begin() + first + count,
                     [axis](const Item& a, const Item& b) { return a.lo[axis] + a.hi[axis] < b.lo[axis] + b.hi[axis]; });
    BuildRange(first, half);
    const int second = BuildRange(first + half, count - half);
    nodes[index].first = second;
    nodes[index].count = 0;
    return index;
}

void ShapeTree::Refit()
{
    // Children come after their parent, so walking backwards finds them refitted.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i)
    {
        Node& node = nodes[i];
        if (node.count > 0)
        {
            BoundRange(node, node.first, node.count);
            continue;
        }
        const Node& left = nodes[i + 1];
        const Node& right = nodes[node.first];
        node.lo = glm::min(left.lo, right.lo);
        node.hi = glm::max(left.hi, right.hi);
    }
}

bool ShapeTree::SegmentMeets(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& origin,
                             const glm::vec3& segment)
{
    // The part of the segment inside all slabs so far, as fractions of its length. On an axis with
    // origin 0, segment 8 and a box from 2 to 4 it shrinks to 0.25 .. 0.5.
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        // A segment parallel to the slab would divide by zero, so its origin alone decides.
        if (segment[i] == 0.0f)
        {
            if (origin[i] < lo[i] || origin[i] > hi[i])
                return false;
            continue;
        }
        float t1 = (lo[i] - origin[i]) / segment[i];
        float t2 = (hi[i] - origin[i]) / segment[i];
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
        if (enter > leave)
            return false;
    }
    return true;
}

void ShapeTree::Crossed(const glm::vec3& origin, const glm::vec3& segment, std::vector<int>& ids) const
{
    if (nodes.empty())
        return;
    stack.clear();
    stack.push_back(0);
    while (!stack.empty())
    {
        const int index = stack.back();
        stack.pop_back();
        const Node& node = nodes[index];
        if (!SegmentMeets(node.lo, node.hi, origin, segment))
            continue;
        if (node.count > 0)
        {
            for (int i = node.first; i < node.first + node.count; ++i)
                if (SegmentMeets(items[i].lo, items[i].hi, origin, segment))
                    ids.push_back(items[i].id);
            continue;
        }
        // The second child goes on first, so the first is taken next and the ids come out in item
        // order.
        stack.push_back(node.first);
        stack.push_back(index + 1);
    }
}
