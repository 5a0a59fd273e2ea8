#pragma once

#include "objects/Component.h"

#include <vector>

struct OctreeNode;

/// Keeps an object in the octree nodes it overlaps.
class Space : public Component
{
public:
    void Init() override {}
    void Terminate() override {}
    void Destroy() override { delete this; }
    void Update(float) override {}
    void Deserialize(Serializer&) override {}
    void Serialize(Deserializer&) override {}
    Component* NewInstance() override { return new Space(); }
    const char* GetTypeName() override { return "Space"; }

    std::vector<OctreeNode*> nodes;
};
