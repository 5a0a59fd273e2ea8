#include "objects/Octree.h"

#include "graphics/GraphicsManager.h"
#include "graphics/Light.h"
#include "graphics/RenderableBase.h"
#include "objects/GameObject.h"

void Octree::MarkVisible(OctreeNode* node, const glm::vec4*, Light* light)
{
    if (!node)
        return;
    if (!light)
    {
        node->visibleBefore = node->visible;
        node->visible = true;
        return;
    }
    // Until the real octree sorts objects into leaves, the one node holds every renderable with an owner.
    light->shadowNodes.insert(node);
    if (GraphicsManager* gm = GraphicsManager::Instance())
        for (RenderableBase* r : gm->renderList)
            if (r->GetOwner())
                light->shadowCasters.insert(r);
}
