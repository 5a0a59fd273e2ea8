#include "objects/Octree.h"

void Octree::MarkVisible(OctreeNode* node, const glm::vec4*, Light*)
{
    if (node)
        node->visible = true;
}
