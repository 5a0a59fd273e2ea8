#pragma once

#include <glm/vec4.hpp>

class Light;

/// One cell of the world octree.
struct OctreeNode
{
    bool visible = false;
    bool visibleBefore = false;
};

/// The world octree.
class Octree
{
public:
    /// Marks the nodes inside the six planes visible.
    void MarkVisible(OctreeNode* node, const glm::vec4* planes, Light* light);
    OctreeNode root;
};
