#include "objects/TransformManager.h"

TransformManager* gTransformManager = nullptr;

TransformManager::TransformManager()
{
    gTransformManager = this;
}

TransformManager::~TransformManager()
{
    if (gTransformManager == this)
        gTransformManager = nullptr;
}
