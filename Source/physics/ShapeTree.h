#pragma once

#include <glm/vec3.hpp>

#include <vector>

/// A bounding-volume tree over axis-aligned boxes for segment queries: the ray casts ask it which boxes
/// a segment may cross and clip only those. Boxes are known by the caller's index.
class ShapeTree
{
public:
    struct Item
    {
        glm::vec3 lo{0.0f, 0.0f, 0.0f};
        glm::vec3 hi{0.0f, 0.0f, 0.0f};
        int id = 0;
    };

    /// Builds the tree over the items, whose bounds must be finite.
    void Build(const std::vector<Item>& items);
    /// The items in tree order, to be given new bounds before Refit.
    std::vector<Item>& Items() { return items; }
    /// Recomputes every node's bounds from its items' after they moved; the tree's shape stays.
    void Refit();
    /// Appends the id of every item whose bounds the segment origin .. origin + segment meets or touches.
    void Crossed(const glm::vec3& origin, const glm::vec3& segment, std::vector<int>& ids) const;

private:
    struct Node
    {
        glm::vec3 lo{0.0f, 0.0f, 0.0f};
        glm::vec3 hi{0.0f, 0.0f, 0.0f};
        int first = 0;   // a leaf's first item, an inner node's second child
        int count = 0;   // items of a leaf; 0 for an inner node, whose first child follows it
    };

    int BuildRange(int first, int count);
    void BoundRange(Node& node, int first, int count) const;
    static bool SegmentMeets(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& origin,
                             const glm::vec3& segment);

    std::vector<Item> items;
    std::vector<Node> nodes;
    mutable std::vector<int> stack;
};
